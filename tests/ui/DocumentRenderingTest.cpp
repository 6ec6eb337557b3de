/*
 * Renders every document of every case in Cases() into RTF once, in initTestCase, by running
 * brenmoor-calc, and keeps each result as a Rendering holding the RTF text and its parsed
 * RtfDocument. The tests turn those renderings into PDF in two ways: the program's own archive PDF
 * writer, and a single headless LibreOffice conversion. Each PDF is read back through pdftotext
 * twice, word boxes for positions and layout text for lines. PageFaults runs Faults with the
 * case's column rules for that document and adds the page count of the two-year Form 1. All faults
 * are gathered before one verdict, so a single run lists every problem; the font-table check needs
 * only the RTF.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <string>

#include "core/documents/RtfDocument.h"
#include "core/engine/EveryOtherYear.h"
#include "core/model/Maker.h"
#include "ui/forms/ArchivePdf.h"
#include "ui/forms/QtRtfTextDocument.h"

// The paper of every document for a table of cases, as a clerk reads it:
// printed by the preview (its PDF) and converted by LibreOffice, then read
// back with pdftotext. The cases are the realistic long case, the names and
// blanks real files brought, every text field at its longest, and every
// optional field blank. A page must keep every word inside the margins and
// each field's words in the field's column, hold more than the maker's
// footer, show each heading once, keep the signature line on one line, have
// no line of lone punctuation and no label left hanging over nothing; the
// two-year Form 1 must have the pages the question before it announces.

namespace {

using namespace brenmoor;

// All positions from pdftotext are in points, 72 to the inch.
constexpr double kPointsPerInch = 72;
constexpr double kLeftEdge = kPointsPerInch;                // 1-inch margin
// Letter is 8.5 inches, 612 pt wide; less the 72 pt right margin, the text ends at 540 pt.
constexpr double kRightEdge = 8.5 * kPointsPerInch - 72;    // Letter less 1 inch
// A word may stick out by up to 1.5 pt before it counts as outside, giving 70.5 to 541.5 pt for
// the margins.
constexpr double kTolerance = 1.5;                          // rounding of text positions
const QString kLawyer = QStringLiteral("Alexandra Catherine Montgomery-Fitzgerald");  // 40 characters
// Only the long case uses this PIN, so SignatureLine finds a line only in its documents and the
// other cases skip the signature check.
const QString kPin = QStringLiteral("AT0012345");

// A position on the page, in points, of a place given in twips from the
// left margin.
constexpr double AtTwips(double twips) { return kLeftEdge + twips / 20; }

// Where the words of one field may print in one document: from `minTwips`
// to `maxTwips` from the left margin. A word belongs to the field when it
// starts with `stem` (any case), so the generated values use stems that no
// fixed text of the documents has.
struct ColumnRule {
    // Name from Documents() the rule applies to; PageFaults keeps only the rules of the document
    // being checked.
    QString document;
    QString stem;
    // The defaults, 0 and 9360 twips, span the whole text width: 9360 / 20 = 468 pt, plus the 72
    // pt left edge, is kRightEdge.
    double minTwips = 0;
    double maxTwips = 9360;
};

// A document to render: the name used in file names and column rules, and the arguments that
// select it for brenmoor-calc.
struct Document {
    QString name;  // file name without extension
    QStringList options;
};

struct PaperCase {
    QString name;
    QStringList fields;          // brenmoor-calc field=value
    QStringList documents;       // names of Documents() to render
    // Column rules for this case, each naming its own document.
    QList<ColumnRule> columns;
    // The two-year Form 1 has the pages its question announces: with
    // realistic values; fields at their longest may need more.
    bool announcedPages = false;
};

// The realistic long case: the longest names the screens take, every list
// filled with long lines, a firm line longer than its column, the status and
// sworn dates left blank.
QStringList LongCaseFields() {
    // Each entry is one field=value argument for brenmoor-calc.
    QStringList fields = {
        QStringLiteral("noncustodial.name=Bartholomew Alexander Worthington-Smythe"),
        QStringLiteral("custodial.name=Guinevere Anastasia Fairweather-Montague"),
        QStringLiteral("noncustodial.wageIncome=52000"),
        QStringLiteral("custodial.wageIncome=18000"),
        QStringLiteral("noncustodial.filingStatus=Single"),
        QStringLiteral("custodial.filingStatus=Head of House"),
        QStringLiteral("custodial.dependentChildren=2"),
        QStringLiteral("supportChildren=2"),
        QStringLiteral("visitationBand=148 to 166"),
        QStringLiteral("documentInformation.lawyerName=") + kLawyer,
        QStringLiteral("documentInformation.lawyerPin=") + kPin,
        QStringLiteral("documentInformation.firmName=Montgomery-Fitzgerald, Worthington & Associates, P.L.C."),
        QStringLiteral("documentInformation.firmStreet=1234 Grand Avenue, Suite 1500"),
        QStringLiteral("documentInformation.firmCity=West Des Moines"),
        QStringLiteral("documentInformation.firmState=IA"),
        QStringLiteral("documentInformation.firmZip=50265"),
        QStringLiteral("documentInformation.firmPhone=(515) 555-0123"),
        QStringLiteral("documentInformation.firmFax=(515) 555-0124"),
        QStringLiteral("documentInformation.copyTo1=Jonathan Q. Opposing-Counsel, Attorney at Law"),
        QStringLiteral("documentInformation.copyTo2=Child Support Recovery Unit"),
        QStringLiteral("documentInformation.county=Pottawattamie"),
        QStringLiteral("documentInformation.docketNumber=CDCD123456"),
        QStringLiteral("documentInformation.exhibitNumber=12"),
        QStringLiteral("documentInformation.worksheetDate=June 1, 2004"),
        QStringLiteral("documentInformation.deviations=None requested"),
        QStringLiteral("documentInformation.requestedSupport=$731.33"),
        QStringLiteral("affidavit.retainerFeeNoncustodial=2500"),
        QStringLiteral("affidavit.retainerFeeCustodial=1500"),
        QStringLiteral("affidavit.physicalCareOfChildren=The Respondent"),
        QStringLiteral("affidavit.statusDate.month=          "),
        QStringLiteral("affidavit.statusDate.day=    "),
        QStringLiteral("affidavit.statusDate.year=     "),
        QStringLiteral("affidavit.requestedChildSupport=800"),
        QStringLiteral("affidavit.requestedSpousalSupport=300"),
        QStringLiteral("affidavit.requestedAttorneyFees=2500"),
    };
    // Asset lines: description (32), ownership, market value, encumbrance.
    const QStringList assets = {
        QStringLiteral("MOUNTAIN WEST WHOLESALE WAREHOUS W     125000.00    98000.00"),
        QStringLiteral("Homestead at 1234 Grand Avenue   J     185000.00   142000.00"),
    };
    // Each of these nine asset lists gets the same two lines, with its count given first.
    for (const char* list : {"realEstate", "vehicles", "securities", "cashAndBankAccounts", "householdContents",
                             "pensions", "otherAssets", "lessOtherDebts", "lifeInsurance"}) {
        const QString prefix = QStringLiteral("affidavit.assetLists.") + QLatin1String(list);
        fields << prefix + QStringLiteral(".count=2") << prefix + QStringLiteral(".1=") + assets[0]
               << prefix + QStringLiteral(".2=") + assets[1];
    }
    // Four expense lists of two lines each; the first line's description fills its column.
    for (const char* list : {"houseAndResidence", "transportation", "medical", "insurance"}) {
        const QString prefix = QStringLiteral("affidavit.expenseLists.") + QLatin1String(list);
        fields << prefix + QStringLiteral(".count=2")
               << prefix + QStringLiteral(".1=MORTGAGE AND WWWWWW WWWWWWWWW WW      1234.00")
               << prefix + QStringLiteral(".2=Utilities                           345.00");
    }
    // Three installment lines, the last with a description at full width.
    fields << QStringLiteral("affidavit.installments.count=3")
           << QStringLiteral("affidavit.installments.1=Visa                              1250.00    12000.00")
           << QStringLiteral("affidavit.installments.2=Furniture store                     75.00      900.00")
           << QStringLiteral("affidavit.installments.3=MASTERCARD PLATINUM REWARDS WW    1250.00    12000.00");
    return fields;
}

// What real files brought: an 18-letter name for each parent, a dependents
// entry of 61 characters, a hyphenated firm with a suite and no city, state
// or zip code, the longest realistic name.
QStringList RealFileFields() {
    return {
        QStringLiteral("noncustodial.name=Thomas J. Hallorann"),
        QStringLiteral("custodial.name=Linda M. Hallorann"),
        QStringLiteral("noncustodial.wageIncome=48000"),
        QStringLiteral("custodial.wageIncome=21000"),
        QStringLiteral("custodial.dependentChildren=2"),
        QStringLiteral("supportChildren=2"),
        QStringLiteral("documentInformation.petitionerParent=C"),
        QStringLiteral("documentInformation.worksheetDependents=Emma R. Hallorann 04/12/1998; Jacob T. Hallorann 09/30/2001"),
        QStringLiteral("documentInformation.docketNumber=CDCD045678"),
        QStringLiteral("documentInformation.lawyerName=Margaret Elizabeth Vanderhoeven-Stratton"),
        QStringLiteral("documentInformation.lawyerPin=AT0098765"),
        QStringLiteral("documentInformation.firmName=Vanderhoeven-Stratton & Kowalczyk-Brandt, P.C."),
        QStringLiteral("documentInformation.firmStreet=1200 Keosauqua Way, Suite 1450"),
        QStringLiteral("documentInformation.firmPhone=(515) 555-0188"),
        QStringLiteral("documentInformation.noncustodial.employer1Name=Mid-American Grain Processing & Storage Cooperative"),
        QStringLiteral("documentInformation.noncustodial.employer1Income=$48,000.00"),
        QStringLiteral("documentInformation.county=Polk"),
    };
}

// A text of exactly `length` characters in words of the field's own stem
// ("Qdkaa Qdkab ..."), so that its words can be told from every other text.
QString Stemmed(const QString& stem, int length) {
    // Words are added until the text reaches `length`, so the last word may be cut.
    QString text;
    for (int i = 0; text.size() < length; ++i) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        // Each word is the stem plus a two-letter counter (aa, ab, ... az, ba), which repeats
        // after 676 words.
        text += stem + QChar(u'a' + i / 26 % 26) + QChar(u'a' + i % 26);
    }
    // A field typed to its end, not one ending in a blank.
    text.truncate(length);
    // e.g. stem Qdk, length 12: "Qdkaa Qdkab Qdkac" is cut to "Qdkaa Qdkab ", whose last blank
    // becomes x, giving "Qdkaa Qdkabx".
    if (text.endsWith(QLatin1Char(' '))) text[length - 1] = QLatin1Char('x');
    return text;
}

// Longer than any line of the paper, for the fields the screens do not
// limit.
constexpr int kUnlimited = 120;
// The parents' names as the main screen takes them.
constexpr int kNameLength = 30;
// A qualified additional dependent's name.
constexpr int kChildNameLength = 23;

// Every text field that reaches paper at its longest.
QStringList LongestFields() {
    // Each generated field gets a stem of its own, so a column rule can pick out its words.
    QStringList fields = {
        QStringLiteral("noncustodial.name=") + Stemmed(QStringLiteral("Qnc"), kNameLength),
        QStringLiteral("custodial.name=") + Stemmed(QStringLiteral("Qcu"), kNameLength),
        QStringLiteral("noncustodial.wageIncome=61000"),
        QStringLiteral("custodial.wageIncome=23000"),
        QStringLiteral("custodial.dependentChildren=3"),
        QStringLiteral("supportChildren=3"),
        QStringLiteral("visitationBand=128 to 147"),
        QStringLiteral("documentInformation.petitionerParent=NC"),
        QStringLiteral("documentInformation.exhibitNumber=") + Stemmed(QStringLiteral("Qex"), kUnlimited),
        QStringLiteral("documentInformation.worksheetDate=") + Stemmed(QStringLiteral("Qwd"), kUnlimited),
        QStringLiteral("documentInformation.worksheetDependents=") + Stemmed(QStringLiteral("Qdp"), kUnlimited),
        QStringLiteral("documentInformation.docketNumber=") + Stemmed(QStringLiteral("Qdk"), kUnlimited),
        QStringLiteral("documentInformation.county=") + Stemmed(QStringLiteral("Qco"), kUnlimited),
        QStringLiteral("documentInformation.lawyerName=") + Stemmed(QStringLiteral("Qla"), kUnlimited),
        QStringLiteral("documentInformation.lawyerPin=QpnPIN0123456789"),
        QStringLiteral("documentInformation.firmName=") + Stemmed(QStringLiteral("Qfi"), kUnlimited),
        QStringLiteral("documentInformation.firmStreet=") + Stemmed(QStringLiteral("Qfs"), kUnlimited),
        QStringLiteral("documentInformation.firmCity=") + Stemmed(QStringLiteral("Qfc"), kUnlimited),
        QStringLiteral("documentInformation.firmState=IA"),
        QStringLiteral("documentInformation.firmZip=50309"),
        QStringLiteral("documentInformation.firmPhone=") + Stemmed(QStringLiteral("Qfp"), kUnlimited),
        QStringLiteral("documentInformation.firmFax=") + Stemmed(QStringLiteral("Qff"), kUnlimited),
        QStringLiteral("documentInformation.copyTo1=") + Stemmed(QStringLiteral("Qca"), kUnlimited),
        QStringLiteral("documentInformation.copyTo2=") + Stemmed(QStringLiteral("Qcb"), kUnlimited),
        QStringLiteral("documentInformation.deviations=") + Stemmed(QStringLiteral("Qdv"), kUnlimited),
        QStringLiteral("documentInformation.requestedSupport=") + Stemmed(QStringLiteral("Qrq"), kUnlimited),
        QStringLiteral("documentInformation.qualifiedDependentChildren.count=1"),
        QStringLiteral("documentInformation.qualifiedDependentChildren.1=") +
            Stemmed(QStringLiteral("Qch"), kChildNameLength) + QStringLiteral(" 05/12/97 Y N N Y"),
        QStringLiteral("affidavit.physicalCareOfChildren=") + Stemmed(QStringLiteral("Qpc"), kUnlimited),
        QStringLiteral("affidavit.childrenResidence=") + Stemmed(QStringLiteral("Qcr"), kUnlimited),
    };
    for (const QString& parent : {QStringLiteral("noncustodial"), QStringLiteral("custodial")}) {
        const QString info = QStringLiteral("documentInformation.") + parent + QLatin1Char('.');
        // "n" or "c", giving the stems Qemn, Qemc, Qinn and Qinc. Both employer names of a parent
        // share one stem, while the imputed, estimated and other-deduction stems are the same for
        // both parents.
        const QString p = parent.left(1);
        fields << info + QStringLiteral("employer1Name=") + Stemmed(QStringLiteral("Qem") + p, kUnlimited)
               << info + QStringLiteral("employer1Income=") + Stemmed(QStringLiteral("Qin") + p, kUnlimited)
               << info + QStringLiteral("employer2Name=") + Stemmed(QStringLiteral("Qem") + p, kUnlimited)
               << info + QStringLiteral("employer2Income=$12,000.00")
               << info + QStringLiteral("imputedIncome=") + Stemmed(QStringLiteral("Qim"), kUnlimited)
               << info + QStringLiteral("estimatedIncome=") + Stemmed(QStringLiteral("Qes"), kUnlimited);
        const QString own = QStringLiteral("affidavit.incomeDeductions.") + parent + QLatin1Char('.');
        fields << own + QStringLiteral("otherDeduction1Description=") + Stemmed(QStringLiteral("Qod"), kUnlimited)
               << own + QStringLiteral("otherDeduction1Amount=45.00");
    }
    return fields;
}

// Every optional field blank; the firm holds the blanks a fresh memory file
// gives it after Start Over.
QStringList BlankFields() {
    // Only what the calculation needs: two incomes and one child.
    QStringList fields = {
        QStringLiteral("noncustodial.wageIncome=30000"),
        QStringLiteral("custodial.wageIncome=15000"),
        QStringLiteral("supportChildren=1"),
    };
    for (const char* firm : {"lawyerName", "firmName", "firmStreet", "firmCity", "firmState", "firmZip", "firmPhone",
                             "county"}) {
        // Two blanks rather than nothing, the value the firm fields hold after Start Over.
        fields << QStringLiteral("documentInformation.") + QLatin1String(firm) + QStringLiteral("=  ");
    }
    return fields;
}

const QList<Document>& Documents() {
    // Built once; Rendering keeps pointers into this list for the whole run. The split variant
    // passes its field settings as extra field=value arguments after the document choice.
    static const QList<Document> documents = {
        {QStringLiteral("form1"), {QStringLiteral("--document"), QStringLiteral("form1")}},
        {QStringLiteral("form1-two-years"),
         {QStringLiteral("--document"), QStringLiteral("form1"), QStringLiteral("--every-other-year"),
          QStringLiteral("0,Single,2,Head of House")}},
        {QStringLiteral("form1-split"),
         {QStringLiteral("--document"), QStringLiteral("form1"), QStringLiteral("splitCustodyMode=2"),
          QStringLiteral("splitChildrenWithNoncustodial=1"), QStringLiteral("splitChildrenWithCustodial=1")}},
        {QStringLiteral("form2"), {QStringLiteral("--document"), QStringLiteral("form2")}},
        {QStringLiteral("cover"), {QStringLiteral("--document"), QStringLiteral("cover")}},
        {QStringLiteral("affidavit"), {QStringLiteral("--document"), QStringLiteral("affidavit")}},
        {QStringLiteral("analysis"), {QStringLiteral("--document"), QStringLiteral("analysis")}},
    };
    return documents;
}

const QList<PaperCase>& Cases() {
    // The five usual documents leave out the two-year and split variants of Form 1.
    const QStringList usual = {QStringLiteral("form1"), QStringLiteral("form2"), QStringLiteral("cover"),
                               QStringLiteral("affidavit"), QStringLiteral("analysis")};
    // All seven document names, in the order of Documents().
    QStringList all;
    for (const Document& document : Documents()) all << document.name;
    // Static, so it is built on the first call only, and `usual` and `all` matter just then. A
    // rule with one number is a minimum, with the full width as its maximum; e.g. 4800 twips is 72
    // + 240 = 312 pt from the page's left edge. The trailing true of the long case sets
    // announcedPages.
    static const QList<PaperCase> cases = {
        {QStringLiteral("long"), LongCaseFields(), all,
         {
             // Each name in its column of the analysis.
             {QStringLiteral("analysis"), QStringLiteral("Bartholomew"), 2500, 5000},
             {QStringLiteral("analysis"), QStringLiteral("Worthington"), 2500, 5000},
             {QStringLiteral("analysis"), QStringLiteral("Guinevere"), 5000, 7500},
             {QStringLiteral("analysis"), QStringLiteral("Fairweather"), 5000, 7500},
         },
         true},
        {QStringLiteral("real-files"), RealFileFields(), usual,
         {
             // The dependents stay in their column, right of the docket.
             {QStringLiteral("form2"), QStringLiteral("Emma"), 4800},
             {QStringLiteral("form2"), QStringLiteral("Jacob"), 4800},
             {QStringLiteral("form2"), QStringLiteral("04/12/1998"), 4800},
             {QStringLiteral("form2"), QStringLiteral("09/30/2001"), 4800},
             // The claiming note never goes under the part's numeral.
             {QStringLiteral("form1"), QStringLiteral("(claiming"), 360},
             {QStringLiteral("form1"), QStringLiteral("dependents)"), 360},
             {QStringLiteral("form1"), QStringLiteral("children"), 360},
             {QStringLiteral("form1"), QStringLiteral("Cooperative"), 720, 7700},
         }},
        {QStringLiteral("longest"), LongestFields(), all,
         {
             {QStringLiteral("form1"), QStringLiteral("Qnc"), 360},
             {QStringLiteral("form1"), QStringLiteral("Qcu"), 360},
             {QStringLiteral("form1"), QStringLiteral("Qdk"), 900},
             {QStringLiteral("form1"), QStringLiteral("Qemn"), 720, 7700},
             {QStringLiteral("form1"), QStringLiteral("Qemc"), 720, 7700},
             {QStringLiteral("form1"), QStringLiteral("Qinn"), 4000, 7700},
             {QStringLiteral("form1"), QStringLiteral("Qinc"), 4000, 7700},
             {QStringLiteral("form1"), QStringLiteral("Qim"), 360},
             {QStringLiteral("form1"), QStringLiteral("Qes"), 360},
             {QStringLiteral("form1"), QStringLiteral("Qdv"), 720},
             {QStringLiteral("form1"), QStringLiteral("Qrq"), 360},
             {QStringLiteral("form1"), QStringLiteral("Qla"), 4000},
             {QStringLiteral("form1"), QStringLiteral("Qfi"), 4000},
             {QStringLiteral("form2"), QStringLiteral("Qdk"), 0, 4800},
             {QStringLiteral("form2"), QStringLiteral("Qdp"), 4800},
             {QStringLiteral("form2"), QStringLiteral("Qnc"), 0, 4800},
             {QStringLiteral("form2"), QStringLiteral("Qcu"), 4800, 9100},
             {QStringLiteral("form2"), QStringLiteral("Qdv"), 360},
             {QStringLiteral("form2"), QStringLiteral("Qrq"), 360},
             {QStringLiteral("form2"), QStringLiteral("Qch"), 720, 3400},
             {QStringLiteral("cover"), QStringLiteral("Qdk"), 4320},
             {QStringLiteral("cover"), QStringLiteral("Qla"), 4320},
             {QStringLiteral("cover"), QStringLiteral("Qf"), 4320},
             {QStringLiteral("affidavit"), QStringLiteral("Qdk"), 5000},
             {QStringLiteral("affidavit"), QStringLiteral("Qemn"), 1440},
             {QStringLiteral("affidavit"), QStringLiteral("Qemc"), 1440},
             {QStringLiteral("affidavit"), QStringLiteral("Qod"), 2450},
             {QStringLiteral("affidavit"), QStringLiteral("Qpc"), 360},
             {QStringLiteral("affidavit"), QStringLiteral("Qcr"), 360},
             {QStringLiteral("analysis"), QStringLiteral("Qnc"), 2500, 5000},
             {QStringLiteral("analysis"), QStringLiteral("Qcu"), 5000, 7500},
         }},
        {QStringLiteral("blank"), BlankFields(), usual, {}},
    };
    return cases;
}

// exitCode stays -1 when the program timed out or did not exit normally.
struct Output {
    int exitCode = -1;
    QString text;
    QString errors;
};

// Runs the program to completion and collects its stdout and stderr as UTF-8.
Output Run(const QString& program, const QStringList& arguments, int timeoutMs = 60000) {
    QProcess process;
    process.start(program, arguments);
    Output output;
    // On timeout the process is killed and waited for, and the result carries only a message.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        output.errors = program + QStringLiteral(" did not finish in time");
        return output;
    }
    // A crash gives -1 rather than whatever exit code the process left.
    output.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    output.text = QString::fromUtf8(process.readAllStandardOutput());
    output.errors = QString::fromUtf8(process.readAllStandardError());
    return output;
}

// One word from pdftotext -bbox: its 1-based page and its horizontal extent in points.
struct Word {
    int page = 0;
    double xMin = 0;
    double xMax = 0;
    QString text;
};

// What a PDF shows: its words with their positions and each page's text as
// pdftotext lays it out.
struct PdfPages {
    QList<Word> words;
    // Layout text of each page in page order; index 0 is page 1.
    QStringList pages;
};

// Undoes the XML escapes of the -bbox output. &amp; goes last, so text that was "&amp;lt;" becomes
// "&lt;" and not "<".
QString Unescaped(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

std::optional<PdfPages> ReadPdf(const QString& pdftotext, const QString& pdf, QString* error) {
    // Two runs, -bbox for word positions and -layout for lines as printed, both to stdout.
    const Output boxes = Run(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const Output layout = Run(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (boxes.exitCode != 0 || layout.exitCode != 0) {
        *error = pdf + QStringLiteral(": ") + boxes.errors + layout.errors;
        return std::nullopt;
    }
    PdfPages read;
    int page = 0;
    // Matches either a page start or one word element; yMin is matched but not kept. Each page
    // start raises the counter, so the first page's words get page 1.
    static const QRegularExpression element(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto match = element.globalMatch(boxes.text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        read.words.append({page, m.captured(1).toDouble(), m.captured(2).toDouble(), Unescaped(m.captured(3))});
    }
    // Form feeds separate the pages.
    read.pages = layout.text.split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (!read.pages.isEmpty() && read.pages.last().trimmed().isEmpty()) read.pages.removeLast();
    return read;
}

// Collapses runs of whitespace and trims, so layout spacing does not affect matching.
QString Simplified(const QString& line) { return line.simplified(); }

// A line is a footer line when it holds the program's footer text or the maker's name, or is made
// of underscores only; such lines alone do not give a page a body.
bool IsFooterLine(const QString& line) {
    static const QRegularExpression rule(QStringLiteral("^_+$"));
    const QString text = Simplified(line);
    return text.contains(QStringLiteral("Brenmoor 2004")) || text.contains(QLatin1String(kMakerName)) ||
           rule.match(text).hasMatch();
}

// The line the document means to print whole: its paragraph holding the
// PIN, as the file says it.
QString SignatureLine(const RtfDocument& document) {
    // First paragraph containing the PIN; empty when none has it, which skips the signature check.
    for (const RtfParagraph& paragraph : document.paragraphs) {
        const QString text = QString::fromStdString(paragraph.Text());
        if (text.contains(kPin)) return Simplified(text);
    }
    return {};
}

// A line of nothing but punctuation, or one that starts with a comma: what
// blank fields leave of a line that joins them (",", "()", ",   50309").
bool IsLonePunctuation(const QString& text) {
    // Only commas, periods, semicolons, colons, brackets, hyphens, dollar signs, slashes and
    // spaces.
    static const QRegularExpression lone(QStringLiteral("^[,.;:()\\-$/ ]+$"));
    return lone.match(text).hasMatch() || text.startsWith(QLatin1Char(','));
}

// Labels that take their value on their own line: followed by nothing (or
// by the next label) they are left hanging.
const QStringList& ValueLabels() {
    // Matched anywhere in a simplified line. A label counts as hanging when nothing follows it on
    // that line or another label does, e.g. "Docket No: Case No:".
    static const QStringList labels = {
        QStringLiteral("Docket No:"),         QStringLiteral("Case No:"),
        QStringLiteral("Dependents:"),        QStringLiteral("Deviations:"),
        QStringLiteral("Recommended Amount of Support:"), QStringLiteral("Income imputed to Respondent:"),
        QStringLiteral("Income imputed to Petitioner:"),  QStringLiteral("Estimated income of Respondent:"),
        QStringLiteral("Estimated income of Petitioner:"), QStringLiteral("Source:"),
        QStringLiteral("COUNTY OF"),
    };
    return labels;
}

// Every fault of one rendering, described for the failure message.
QStringList Faults(const QString& name, const PdfPages& pdf, const RtfDocument& document,
                   const QList<ColumnRule>& columns) {
    QStringList faults;
    for (const Word& word : pdf.words) {
        // Page edges: a word starting left of 70.5 pt or ending right of 541.5 pt.
        if (word.xMin < kLeftEdge - kTolerance || word.xMax > kRightEdge + kTolerance) {
            faults << QStringLiteral("%1 page %2: \"%3\" outside the margins (%4 to %5 pt)")
                          .arg(name)
                          .arg(word.page)
                          .arg(word.text)
                          .arg(word.xMin, 0, 'f', 1)
                          .arg(word.xMax, 0, 'f', 1);
        }
        for (const ColumnRule& rule : columns) {
            // Case-insensitive stem match, so Qdk also matches qdk; a word can fall under several
            // rules.
            if (!word.text.startsWith(rule.stem, Qt::CaseInsensitive)) continue;
            // e.g. a rule from 2500 to 5000 twips allows 197 pt to 322 pt, each end widened by 1.5
            // pt.
            if (word.xMin < AtTwips(rule.minTwips) - kTolerance || word.xMax > AtTwips(rule.maxTwips) + kTolerance) {
                faults << QStringLiteral("%1 page %2: \"%3\" at %4 to %5 pt, out of its column (%6 to %7 pt)")
                              .arg(name)
                              .arg(word.page)
                              .arg(word.text)
                              .arg(word.xMin, 0, 'f', 1)
                              .arg(word.xMax, 0, 'f', 1)
                              .arg(AtTwips(rule.minTwips), 0, 'f', 1)
                              .arg(AtTwips(rule.maxTwips), 0, 'f', 1);
            }
        }
    }
    // Running headings that a continued page may carry once; twice on one page is a fault.
    static const QStringList headings = {
        QStringLiteral("Child Support Guidelines Worksheet (cont'd)"),
        QStringLiteral("CHILD SUPPORT GUIDELINES WORKSHEET (continued)"),
        QStringLiteral("C. Residential Arrangements"),
    };
    // A word printed twice in a row ("Worksheet Worksheet").
    static const QRegularExpression doubledWord(QStringLiteral("\\b([A-Za-z]{2,})\\s+\\1\\b"));
    // A part numeral with its period followed directly by a capital letter, e.g. "II.Income".
    static const QRegularExpression numeralWithoutTab(QStringLiteral("\\b(I|II|III|IV|V)\\.[A-Z]"));
    // Pages here come from the layout text and are counted from 0, so messages add 1; word pages
    // are already 1-based.
    for (int page = 0; page < pdf.pages.size(); ++page) {
        const QStringList lines = pdf.pages[page].split(QLatin1Char('\n'));
        // Becomes true at the first non-empty line that is not a footer line.
        bool body = false;
        for (const QString& line : lines) {
            const QString text = Simplified(line);
            if (text.isEmpty()) continue;
            if (!IsFooterLine(text)) body = true;
            if (const QRegularExpressionMatch twice = doubledWord.match(text); twice.hasMatch()) {
                faults << QStringLiteral("%1 page %2: \"%3\" twice in \"%4\"")
                              .arg(name)
                              .arg(page + 1)
                              .arg(twice.captured(1), text);
            }
            if (numeralWithoutTab.match(text).hasMatch()) {
                faults << QStringLiteral("%1 page %2: no space after the numeral in \"%3\"").arg(name).arg(page + 1).arg(text);
            }
            if (IsLonePunctuation(text)) {
                faults << QStringLiteral("%1 page %2: a line of lone punctuation \"%3\"").arg(name).arg(page + 1).arg(text);
            }
            for (const QString& label : ValueLabels()) {
                const qsizetype at = text.indexOf(label);
                if (at < 0) continue;
                const QString after = text.mid(at + label.size()).trimmed();
                const bool nextIsLabel = std::any_of(ValueLabels().begin(), ValueLabels().end(),
                                                     [&](const QString& other) { return after.startsWith(other); });
                if (after.isEmpty() || nextIsLabel) {
                    faults << QStringLiteral("%1 page %2: \"%3\" followed by nothing in \"%4\"")
                                  .arg(name)
                                  .arg(page + 1)
                                  .arg(label, text);
                }
            }
        }
        // The whole page is simplified into one string, so line breaks become spaces and a heading
        // split over two lines still counts.
        const QString pageText = Simplified(pdf.pages[page]);
        for (const QString& heading : headings) {
            if (pageText.count(heading) > 1) {
                faults << QStringLiteral("%1 page %2: \"%3\" more than once").arg(name).arg(page + 1).arg(heading);
            }
        }
        if (!body) faults << QStringLiteral("%1 page %2 holds only the footer").arg(name).arg(page + 1);
    }
    // Blank fields inside sentences: a blank before a comma, empty brackets
    // ("( )" is a box left unticked), two words that a missing name should
    // have stood between.
    static const QRegularExpression debris(QStringLiteral(" ,|\\(\\)|\\b(of|said|I,)\\s+(and|on|,)\\s"));
    // Checked in the RTF paragraphs rather than the PDF, so the message carries no page and the
    // same paragraph is reported for each renderer.
    for (const RtfParagraph& paragraph : document.paragraphs) {
        const QString text = QString::fromStdString(paragraph.Text());
        if (const QRegularExpressionMatch match = debris.match(text); match.hasMatch()) {
            faults << QStringLiteral("%1: \"%2\" where a blank field was left in \"%3\"").arg(name, match.captured(0), Simplified(text));
        }
    }
    const QString signature = SignatureLine(document);
    if (!signature.isEmpty()) {
        bool whole = false;
        // The signature must sit inside one printed line somewhere in the document, whichever page
        // it is on.
        for (const QString& line : pdf.pages.join(QLatin1Char('\n')).split(QLatin1Char('\n'))) {
            whole = whole || Simplified(line).contains(signature);
        }
        if (!whole) faults << QStringLiteral("%1: the signature line \"%2\" is not on one line").arg(name, signature);
    }
    return faults;
}

// The number of pages the question before the two-year Form 1 announces.
qsizetype AnnouncedTwoYearPages() {
    // Index 0 is "one", so a matched word at index n means n + 1 pages.
    static const QStringList numbers = {QStringLiteral("one"),  QStringLiteral("two"),   QStringLiteral("three"),
                                        QStringLiteral("four"), QStringLiteral("five"),  QStringLiteral("six"),
                                        QStringLiteral("seven"), QStringLiteral("eight")};
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^A (\\w+) page form")).match(QLatin1String(kEveryOtherYearNote));
    // e.g. "A two page form" gives index 1, plus 1, so 2 pages; no match, or a word not in the
    // list, gives 0.
    return match.hasMatch() ? numbers.indexOf(match.captured(1)) + 1 : 0;
}

// One rendered file: a document of a case.
struct Rendering {
    // Points into the static Cases() and Documents() lists.
    const PaperCase* paperCase;
    const Document* document;
    QString file;  // base name, without extension
    // The RTF file's bytes read as Latin-1, for the font check.
    QString rtfText;
    // Parsed document used for the blank-field and signature checks and for the preview PDF.
    RtfDocument rtf;
};

class DocumentRenderingTest : public QObject {
    Q_OBJECT

private slots:
    // Produces every rendering before any test runs; a failed run or an unreadable RTF fails the
    // whole test case.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        // Empty when pdftotext is not on the PATH; the PDF tests then skip.
        pdftotext_ = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // brenmoor-calc is given its own directory as the program directory.
        const QString programDir = QFileInfo(QStringLiteral(BRENMOOR_CALC_EXE)).absolutePath();
        for (const PaperCase& paperCase : Cases()) {
            for (const Document& document : Documents()) {
                // Only the documents this case lists.
                if (!paperCase.documents.contains(document.name)) continue;
                const QString file = paperCase.name + QLatin1Char('-') + document.name;
                const QString rtf = folder_.filePath(file + QStringLiteral(".rtf"));
                // The case's fields, then the document's options, then the program directory and
                // the output file.
                QStringList arguments = paperCase.fields;
                arguments << document.options << QStringLiteral("--program-dir") << programDir << QStringLiteral("-o")
                          << rtf;
                const Output made = Run(QStringLiteral(BRENMOOR_CALC_EXE), arguments);
                QVERIFY2(made.exitCode == 0, qPrintable(file + QStringLiteral(": ") + made.errors));
                QFile read(rtf);
                QVERIFY(read.open(QIODevice::ReadOnly));
                const QByteArray bytes = read.readAll();
                std::string error;
                const std::optional<RtfDocument> document_ = ReadRtf(bytes.toStdString(), &error);
                QVERIFY2(document_.has_value(), error.c_str());
                // Holds the file name, the raw RTF text and the parsed document; the case and
                // document pointers point into the static lists.
                renderings_.append({&paperCase, &document, file, QString::fromLatin1(bytes), *document_});
            }
        }
    }

    // Each font a document switches to is one its font table names, so that
    // no renderer falls back to a face of its own choosing.
    void everyFontNumberIsDefined() {
        // Every \fN control word anywhere in the file.
        static const QRegularExpression used(QStringLiteral("\\\\f(\\d+)"));
        // A font table entry: \fN followed by a family control word and a space.
        static const QRegularExpression defined(QStringLiteral("\\{\\\\f(\\d+)\\\\f[a-z]+ "));
        for (const Rendering& rendering : renderings_) {
            const QString& text = rendering.rtfText;
            // The font table is taken as the text before the first \margl; without one, left(-1)
            // takes the whole text.
            const qsizetype tableEnd = text.indexOf(QStringLiteral("\\margl"));
            QSet<QString> names;
            // The font numbers the table defines.
            for (auto m = defined.globalMatch(text.left(tableEnd)); m.hasNext();) names.insert(m.next().captured(1));
            for (auto m = used.globalMatch(text); m.hasNext();) {
                const QString number = m.next().captured(1);
                QVERIFY2(names.contains(number),
                         qPrintable(rendering.file + QStringLiteral(": \\f") + number + QStringLiteral(" is not in the font table")));
            }
        }
    }

    void previewPdfIsCleanCourtPaper() {
        if (pdftotext_.isEmpty()) QSKIP("pdftotext is not installed: the preview's PDF was not checked");
        QStringList faults;
        for (const Rendering& rendering : renderings_) {
            // Written beside the RTF in the temporary folder.
            const QString pdf = folder_.filePath(rendering.file + QStringLiteral("-preview.pdf"));
            // As Save as PDF writes it.
            PdfDocumentInformation information;
            information.title = rendering.file.toStdString();
            // The program's PDF writer, with an empty second argument and only a title in the
            // document information.
            QVERIFY(WriteArchivePdf(rendering.rtf, QString(), information, pdf.toStdString()));
            QString error;
            const std::optional<PdfPages> read = ReadPdf(pdftotext_, pdf, &error);
            QVERIFY2(read.has_value(), qPrintable(error));
            // Faults of all renderings are gathered before the one verdict.
            faults << PageFaults(rendering, *read, QStringLiteral(" (preview)"));
        }
        Report(faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // All documents of all cases in one LibreOffice run, with a profile of
    // its own.
    void libreOfficePdfIsCleanCourtPaper() {
        // Empty when soffice is not on the PATH.
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty() || pdftotext_.isEmpty()) {
            QSKIP("LibreOffice (soffice) or pdftotext is not installed: skipped the LibreOffice rendering check");
        }
        // The profile in the temporary folder gives the conversion a fresh user installation
        // rather than the user's own.
        QStringList arguments = {QStringLiteral("-env:UserInstallation=") +
                                     QUrl::fromLocalFile(folder_.filePath(QStringLiteral("profile"))).toString(),
                                 QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                 QStringLiteral("--outdir"), folder_.filePath(QStringLiteral("libreoffice"))};
        // All RTF files go to one soffice call.
        for (const Rendering& rendering : renderings_) arguments << folder_.filePath(rendering.file + QStringLiteral(".rtf"));
        // Allows up to 240 s for the whole batch.
        const Output converted = Run(soffice, arguments, 240000);
        QVERIFY2(converted.exitCode == 0, qPrintable(converted.errors));

        QStringList faults;
        for (const Rendering& rendering : renderings_) {
            // LibreOffice names each PDF after its RTF file, in the libreoffice output folder.
            const QString pdf = folder_.filePath(QStringLiteral("libreoffice/") + rendering.file + QStringLiteral(".pdf"));
            QString error;
            const std::optional<PdfPages> read = ReadPdf(pdftotext_, pdf, &error);
            // A missing or unreadable PDF also reports the conversion's own output.
            QVERIFY2(read.has_value(), qPrintable(error + converted.text + converted.errors));
            faults << PageFaults(rendering, *read, QStringLiteral(" (LibreOffice)"));
        }
        Report(faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() {
        // Kept for a look when asked: BRENMOOR_KEEP_RENDERING=1.
        if (qEnvironmentVariableIsSet("BRENMOOR_KEEP_RENDERING")) {
            // Otherwise the temporary folder is removed when the test object is destroyed.
            folder_.setAutoRemove(false);
            qInfo("Rendered documents kept in %s", qPrintable(folder_.path()));
        }
    }

private:
    // Each fault on a line of its own: the failure message alone is cut
    // short.
    static void Report(const QStringList& faults) {
        for (const QString& fault : faults) qWarning("%s", qPrintable(fault));
    }

    // Runs Faults with this document's column rules only. For the two-year Form 1 of a case with
    // announcedPages, it also compares the page count with the note's.
    static QStringList PageFaults(const Rendering& rendering, const PdfPages& pdf, const QString& renderer) {
        const QString name = rendering.file + renderer;
        QList<ColumnRule> columns;
        for (const ColumnRule& rule : rendering.paperCase->columns) {
            if (rule.document == rendering.document->name) columns << rule;
        }
        QStringList faults = Faults(name, pdf, rendering.rtf, columns);
        if (rendering.document->name == QStringLiteral("form1-two-years") && rendering.paperCase->announcedPages &&
            pdf.pages.size() != AnnouncedTwoYearPages()) {
            faults << QStringLiteral("%1: %2 pages, the question says %3")
                          .arg(name)
                          .arg(pdf.pages.size())
                          .arg(AnnouncedTwoYearPages());
        }
        return faults;
    }

    // Holds the RTF files, the preview PDFs, the LibreOffice profile and its output for the whole
    // run.
    QTemporaryDir folder_;
    QString pdftotext_;
    QList<Rendering> renderings_;
};

}  // namespace

// Runs initTestCase, each test slot, then cleanupTestCase.
QTEST_MAIN(DocumentRenderingTest)
#include "DocumentRenderingTest.moc"
