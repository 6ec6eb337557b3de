#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <string>

#include "core/documents/RtfDocument.h"
#include "core/engine/EveryOtherYear.h"
#include "core/model/Maker.h"
#include "ui/forms/QtRtfTextDocument.h"

// Every document of a case with long names, long list lines and blank dates,
// as a clerk reads it: printed by the preview (its PDF) and converted by
// LibreOffice, then read back with pdftotext. A page must keep every word
// inside the margins, hold more than the maker's footer, show each heading
// once, keep the signature line on one line, and the two-year Form 1 must
// have the pages the question before it announces.

namespace {

using namespace brenmoor;

constexpr double kPointsPerInch = 72;
constexpr double kLeftEdge = kPointsPerInch;                // 1-inch margin
constexpr double kRightEdge = 8.5 * kPointsPerInch - 72;    // Letter less 1 inch
constexpr double kTolerance = 1.5;                          // rounding of text positions
const QString kLawyer = QStringLiteral("Alexandra Catherine Montgomery-Fitzgerald");  // 40 characters
const QString kPin = QStringLiteral("AT0012345");

// The case, as brenmoor-calc fields: the longest names the screens take,
// every list filled with long lines, a firm line longer than its column,
// the status and sworn dates left blank.
QStringList CaseFields() {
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
    for (const char* list : {"realEstate", "vehicles", "securities", "cashAndBankAccounts", "householdContents",
                             "pensions", "otherAssets", "lessOtherDebts", "lifeInsurance"}) {
        const QString prefix = QStringLiteral("affidavit.assetLists.") + QLatin1String(list);
        fields << prefix + QStringLiteral(".count=2") << prefix + QStringLiteral(".1=") + assets[0]
               << prefix + QStringLiteral(".2=") + assets[1];
    }
    for (const char* list : {"houseAndResidence", "transportation", "medical", "insurance"}) {
        const QString prefix = QStringLiteral("affidavit.expenseLists.") + QLatin1String(list);
        fields << prefix + QStringLiteral(".count=2")
               << prefix + QStringLiteral(".1=MORTGAGE AND WWWWWW WWWWWWWWW WW      1234.00")
               << prefix + QStringLiteral(".2=Utilities                           345.00");
    }
    fields << QStringLiteral("affidavit.installments.count=3")
           << QStringLiteral("affidavit.installments.1=Visa                              1250.00    12000.00")
           << QStringLiteral("affidavit.installments.2=Furniture store                     75.00      900.00")
           << QStringLiteral("affidavit.installments.3=MASTERCARD PLATINUM REWARDS WW    1250.00    12000.00");
    return fields;
}

struct Document {
    QString name;  // file name without extension
    QStringList options;
};

const QList<Document>& Documents() {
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

struct Output {
    int exitCode = -1;
    QString text;
    QString errors;
};

Output Run(const QString& program, const QStringList& arguments, int timeoutMs = 60000) {
    QProcess process;
    process.start(program, arguments);
    Output output;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        output.errors = program + QStringLiteral(" did not finish in time");
        return output;
    }
    output.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    output.text = QString::fromUtf8(process.readAllStandardOutput());
    output.errors = QString::fromUtf8(process.readAllStandardError());
    return output;
}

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
    QStringList pages;
};

QString Unescaped(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

std::optional<PdfPages> ReadPdf(const QString& pdftotext, const QString& pdf, QString* error) {
    const Output boxes = Run(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const Output layout = Run(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (boxes.exitCode != 0 || layout.exitCode != 0) {
        *error = pdf + QStringLiteral(": ") + boxes.errors + layout.errors;
        return std::nullopt;
    }
    PdfPages read;
    int page = 0;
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
    read.pages = layout.text.split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (!read.pages.isEmpty() && read.pages.last().trimmed().isEmpty()) read.pages.removeLast();
    return read;
}

QString Simplified(const QString& line) { return line.simplified(); }

bool IsFooterLine(const QString& line) {
    static const QRegularExpression rule(QStringLiteral("^_+$"));
    const QString text = Simplified(line);
    return text.contains(QStringLiteral("Brenmoor 2004")) || text.contains(QLatin1String(kMakerName)) ||
           rule.match(text).hasMatch();
}

// The line the document means to print whole: its paragraph holding the
// PIN, as the file says it.
QString SignatureLine(const RtfDocument& document) {
    for (const RtfParagraph& paragraph : document.paragraphs) {
        const QString text = QString::fromStdString(paragraph.Text());
        if (text.contains(kPin)) return Simplified(text);
    }
    return {};
}

// Every fault of one rendering, described for the failure message.
QStringList Faults(const QString& name, const PdfPages& pdf, const RtfDocument& document) {
    QStringList faults;
    for (const Word& word : pdf.words) {
        if (word.xMin < kLeftEdge - kTolerance || word.xMax > kRightEdge + kTolerance) {
            faults << QStringLiteral("%1 page %2: \"%3\" outside the margins (%4 to %5 pt)")
                          .arg(name)
                          .arg(word.page)
                          .arg(word.text)
                          .arg(word.xMin, 0, 'f', 1)
                          .arg(word.xMax, 0, 'f', 1);
        }
    }
    static const QStringList headings = {
        QStringLiteral("Child Support Guidelines Worksheet (cont'd)"),
        QStringLiteral("CHILD SUPPORT GUIDELINES WORKSHEET (continued)"),
        QStringLiteral("C. Residential Arrangements"),
    };
    // A word printed twice in a row ("Worksheet Worksheet").
    static const QRegularExpression doubledWord(QStringLiteral("\\b([A-Za-z]{2,})\\s+\\1\\b"));
    static const QRegularExpression numeralWithoutTab(QStringLiteral("\\b(I|II|III|IV|V)\\.[A-Z]"));
    for (int page = 0; page < pdf.pages.size(); ++page) {
        const QStringList lines = pdf.pages[page].split(QLatin1Char('\n'));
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
        }
        const QString pageText = Simplified(pdf.pages[page]);
        for (const QString& heading : headings) {
            if (pageText.count(heading) > 1) {
                faults << QStringLiteral("%1 page %2: \"%3\" more than once").arg(name).arg(page + 1).arg(heading);
            }
        }
        if (!body) faults << QStringLiteral("%1 page %2 holds only the footer").arg(name).arg(page + 1);
    }
    const QString signature = SignatureLine(document);
    if (!signature.isEmpty()) {
        bool whole = false;
        for (const QString& line : pdf.pages.join(QLatin1Char('\n')).split(QLatin1Char('\n'))) {
            whole = whole || Simplified(line).contains(signature);
        }
        if (!whole) faults << QStringLiteral("%1: the signature line \"%2\" is not on one line").arg(name, signature);
    }
    return faults;
}

// The number of pages the question before the two-year Form 1 announces.
qsizetype AnnouncedTwoYearPages() {
    static const QStringList numbers = {QStringLiteral("one"),  QStringLiteral("two"),   QStringLiteral("three"),
                                        QStringLiteral("four"), QStringLiteral("five"),  QStringLiteral("six"),
                                        QStringLiteral("seven"), QStringLiteral("eight")};
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^A (\\w+) page form")).match(QLatin1String(kEveryOtherYearNote));
    return match.hasMatch() ? numbers.indexOf(match.captured(1)) + 1 : 0;
}

class DocumentRenderingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        pdftotext_ = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString programDir = QFileInfo(QStringLiteral(BRENMOOR_CALC_EXE)).absolutePath();
        for (const Document& document : Documents()) {
            const QString rtf = folder_.filePath(document.name + QStringLiteral(".rtf"));
            QStringList arguments = CaseFields();
            arguments << document.options << QStringLiteral("--program-dir") << programDir << QStringLiteral("-o")
                      << rtf;
            const Output made = Run(QStringLiteral(BRENMOOR_CALC_EXE), arguments);
            QVERIFY2(made.exitCode == 0, qPrintable(document.name + QStringLiteral(": ") + made.errors));
            QFile file(rtf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            std::string error;
            const std::optional<RtfDocument> read = ReadRtf(bytes.toStdString(), &error);
            QVERIFY2(read.has_value(), error.c_str());
            texts_.append(QString::fromLatin1(bytes));
            documents_.append(*read);
        }
    }

    // Each font a document switches to is one its font table names, so that
    // no renderer falls back to a face of its own choosing.
    void everyFontNumberIsDefined() {
        static const QRegularExpression used(QStringLiteral("\\\\f(\\d+)"));
        static const QRegularExpression defined(QStringLiteral("\\{\\\\f(\\d+)\\\\f[a-z]+ "));
        for (int i = 0; i < Documents().size(); ++i) {
            const QString& text = texts_[i];
            const qsizetype tableEnd = text.indexOf(QStringLiteral("\\margl"));
            QSet<QString> names;
            for (auto m = defined.globalMatch(text.left(tableEnd)); m.hasNext();) names.insert(m.next().captured(1));
            for (auto m = used.globalMatch(text); m.hasNext();) {
                const QString number = m.next().captured(1);
                QVERIFY2(names.contains(number),
                         qPrintable(Documents()[i].name + QStringLiteral(": \\f") + number + QStringLiteral(" is not in the font table")));
            }
        }
    }

    void previewPdfIsCleanCourtPaper() {
        if (pdftotext_.isEmpty()) QSKIP("pdftotext is not installed: the preview's PDF was not checked");
        QStringList faults;
        for (int i = 0; i < Documents().size(); ++i) {
            const QString pdf = folder_.filePath(Documents()[i].name + QStringLiteral("-preview.pdf"));
            {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                QVERIFY(PrintPages(printer, documents_[i], QString()));
            }
            QString error;
            const std::optional<PdfPages> read = ReadPdf(pdftotext_, pdf, &error);
            QVERIFY2(read.has_value(), qPrintable(error));
            faults << Faults(Documents()[i].name + QStringLiteral(" (preview)"), *read, documents_[i]);
            if (Documents()[i].name == QStringLiteral("form1-two-years") &&
                read->pages.size() != AnnouncedTwoYearPages()) {
                faults << QStringLiteral("form1-two-years (preview): %1 pages, the question says %2")
                              .arg(read->pages.size())
                              .arg(AnnouncedTwoYearPages());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // All documents in one LibreOffice run, with a profile of its own.
    void libreOfficePdfIsCleanCourtPaper() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty() || pdftotext_.isEmpty()) {
            QSKIP("LibreOffice (soffice) or pdftotext is not installed: skipped the LibreOffice rendering check");
        }
        QStringList arguments = {QStringLiteral("-env:UserInstallation=") +
                                     QUrl::fromLocalFile(folder_.filePath(QStringLiteral("profile"))).toString(),
                                 QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                 QStringLiteral("--outdir"), folder_.filePath(QStringLiteral("libreoffice"))};
        for (const Document& document : Documents()) arguments << folder_.filePath(document.name + QStringLiteral(".rtf"));
        const Output converted = Run(soffice, arguments, 240000);
        QVERIFY2(converted.exitCode == 0, qPrintable(converted.errors));

        QStringList faults;
        for (int i = 0; i < Documents().size(); ++i) {
            const QString pdf = folder_.filePath(QStringLiteral("libreoffice/") + Documents()[i].name + QStringLiteral(".pdf"));
            QString error;
            const std::optional<PdfPages> read = ReadPdf(pdftotext_, pdf, &error);
            QVERIFY2(read.has_value(), qPrintable(error + converted.text + converted.errors));
            faults << Faults(Documents()[i].name + QStringLiteral(" (LibreOffice)"), *read, documents_[i]);
            if (Documents()[i].name == QStringLiteral("form1-two-years") &&
                read->pages.size() != AnnouncedTwoYearPages()) {
                faults << QStringLiteral("form1-two-years (LibreOffice): %1 pages, the question says %2")
                              .arg(read->pages.size())
                              .arg(AnnouncedTwoYearPages());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() {
        // Kept for a look when asked: BRENMOOR_KEEP_RENDERING=1.
        if (qEnvironmentVariableIsSet("BRENMOOR_KEEP_RENDERING")) {
            folder_.setAutoRemove(false);
            qInfo("Rendered documents kept in %s", qPrintable(folder_.path()));
        }
    }

private:
    QTemporaryDir folder_;
    QString pdftotext_;
    QStringList texts_;
    QList<RtfDocument> documents_;
};

}  // namespace

QTEST_MAIN(DocumentRenderingTest)
#include "DocumentRenderingTest.moc"
