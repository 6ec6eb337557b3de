/*
 * Drives the preview window through the QtDocumentViewer port, backed by a fake program
 * environment with its own folder, fake dialogs, a file chooser and a program starter. init gives
 * every test a fresh program, a plain widget acting as the main screen, and a viewer registered in
 * the session, so session commands show their documents in this viewer. Tests show a generated or
 * written RTF file, then act on the window's menu commands and link buttons by caption. They check
 * the caption and ownership, how runs and tab stops render, and zoom and font kept in the settings
 * file. They also cover clipboard copy, PDF export inspected with external pdfinfo/pdftotext
 * tools, printer selection, and each way the window closes.
 */
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "support/FakeDocumentPorts.h"
#include "session/DocumentCommands.h"
#include "session/Session.h"
#include "session/DocumentPipeline.h"
#include "core/storage/PreviewSettings.h"
#include "ui/forms/PreviewWindow.h"
#include "ui/forms/PrinterSelectionDialog.h"
#include "ui/ports/QtDocumentViewer.h"
#include "ui/forms/QtRtfTextDocument.h"
#include "core/documents/RtfDocument.h"
#include "core/documents/WorksheetForm1.h"
#include "core/text/TextFile.h"
#include "support/ProgramUnderTest.h"

using namespace brenmoor;
using namespace brenmoor::uitest;
using brenmoor::testing::FakeProgramStarter;
namespace fs = std::filesystem;

namespace {

// Caption the preview carries after Clear and before any document is loaded; it is compared
// exactly, padding spaces included.
const QString kUntitled = QStringLiteral("Preview                                   2004 Brenmoor");

// Tab stops at 360 and, right-aligned, 7450 twips; a heading, emphasis and
// two amounts that must end on the same edge; three pages.
constexpr const char* kSample =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\fs20\r\n"
    "\\pard\\qc\\plain\\fs28\\b CHILD SUPPORT\\b0\\par\r\n"
    "\\pard\\plain\\fs20 plain \\i slanted\\i0  \\ul under\\ul0\\par\r\n"
    "\\pard\\tx360\\tqr\\tx7450\\plain\\fs20\\tab Net income\\tab $12,345.67\\par\r\n"
    "\\pard\\tx360\\tqr\\tx7450\\plain\\fs20\\tab Support\\tab $9.00\\par\r\n"
    "\\page\\pard\\plain\\fs20 second page\\par\r\n"
    "\\page\\pard\\plain\\fs20 third page\\par}";

// Returns the format of the first character of the first case-sensitive match, or a default format
// when the text is absent.
QTextCharFormat FormatAt(QTextDocument* document, const QString& text) {
    QTextCursor cursor = document->find(text, 0, QTextDocument::FindCaseSensitively);
    if (cursor.isNull()) return {};
    // A cursor's charFormat is that of the character before its position, so moving one past the
    // match start reads the match's first character.
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

// The x where the paragraph containing `text` ends.
qreal LineEnd(QTextDocument* document, const QString& text) {
    const QTextBlock block = document->find(text, 0, QTextDocument::FindCaseSensitively).block();
    const QTextLine line = block.layout()->lineAt(0);
    // A block's length counts its trailing separator, so length minus one is the position just
    // after the last visible character.
    return line.cursorToX(block.length() - 1);
}

// Runs the tool directly, without a shell. It returns an empty string if the tool does not finish
// within 30 seconds, otherwise its standard output as UTF-8; standard error is not read.
QString RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// QtTest runs each private slot as a test, calling init before it and cleanup after it.
class PreviewWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramUnderTest<FakeProgramStarter>> program_;
    // Acts as the main screen: the preview is parented to it, and the viewer's return callback
    // shows it.
    std::unique_ptr<QWidget> main_;
    // Created after main_ and reset before it in cleanup, so the preview is destroyed while its
    // owner still exists.
    std::unique_ptr<QtDocumentViewer> viewer_;
    // Counts calls of the return-to-main-screen callback; tests zero it before acting, then expect
    // 1 after Exit, Escape or hand-off, and 0 when the window only lost focus.
    int mainShown_ = 0;

    // Null once the window has closed, which the tests use to detect closing.
    PreviewWindow* Preview() const { return viewer_->previewWindow(); }
    fs::path InFolder(const char* name) const { return program_->folder.path() / name; }

    // Binary mode keeps the "\r\n" line endings exactly as the tests write them.
    void WriteFile(const char* name, const std::string& bytes) {
        std::ofstream(InFolder(name), std::ios::binary) << bytes;
    }
    // Shows a file as the pipeline does, with the caption of a generated document.
    PreviewWindow* ShowFile(const char* name) {
        // The calls short-circuit in the order Clear, Load, SetCaption, Show; the first failure
        // returns null. For "~sample.tmp" the caption becomes the prefix plus the name, checked
        // later as "PREVIEW - ~sample.tmp".
        if (!(viewer_->Clear() && viewer_->Load(InFolder(name)) &&
              viewer_->SetCaption(std::string(kPreviewCaptionPrefix) + name) && viewer_->Show())) {
            return nullptr;
        }
        return Preview();
    }
    PreviewWindow* ShowSample() {
        // The sample is rewritten on every call, so a test can show it repeatedly, each time in a
        // new preview.
        WriteFile("~sample.tmp", kSample);
        return ShowFile("~sample.tmp");
    }
    void Trigger(const char* caption) {
        // Menu captions are matched exactly, padding spaces included, as the callers pass them.
        QAction* action = Preview()->menuCommand(QString::fromUtf8(caption));
        // A failing QVERIFY2 records the failure and returns from this helper only, not from the
        // calling test.
        QVERIFY2(action != nullptr, caption);
        action->trigger();
    }
    void ClickLink(const char* caption) {
        // Link buttons are looked up by their exact caption, trailing spaces included.
        QPushButton* link = Preview()->link(QString::fromUtf8(caption));
        QVERIFY2(link != nullptr, caption);
        link->click();
    }
    // processEvents does not run deleteLater deletions queued at this loop level, so
    // DeferredDelete events are sent explicitly afterwards; QPointer checks then see closed
    // windows as null.
    static void SettleDeletes() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init() {
        // Each test starts from a new program folder and new fakes, so settings and printer files
        // written by one test do not reach the next.
        program_ = std::make_unique<ProgramUnderTest<FakeProgramStarter>>();
        main_ = std::make_unique<QWidget>();
        main_->setWindowTitle(QStringLiteral("main screen"));
        main_->resize(300, 200);
        mainShown_ = 0;
        // The callback passed to the viewer both counts returns to the main screen and shows
        // main_.
        viewer_ = std::make_unique<QtDocumentViewer>(program_->session, program_->chooser, main_.get(), [this] {
            ++mainShown_;
            main_->show();
        });
        // Registers the viewer so session commands such as BuildWorksheetForm1 and
        // ShowQuestionnaire show their documents here.
        program_->session.documentViewer = viewer_.get();
    }
    void cleanup() {
        // Fails the test if the fake dialogs saw any dialog no test set up, listing them.
        QVERIFY2(program_->dialogs.unexpected.isEmpty(), qPrintable(program_->dialogs.UnexpectedText()));
        // Teardown order: viewer, then main screen, then program, the reverse of creation.
        viewer_.reset();
        main_.reset();
        program_.reset();
    }

    void generatedDocumentIsShownUnderItsFileName() {
        QVERIFY(viewer_->Clear());
        // After Clear the window already exists and carries the untitled caption.
        QCOMPARE(Preview()->windowTitle(), kUntitled);
        QVERIFY(!(Preview()->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Parented to the main screen yet still a top-level window.
        QCOMPARE(Preview()->parentWidget(), main_.get());  // owned: off the task bar
        QVERIFY(Preview()->isWindow());

        // Builds the worksheet through the session, which writes ~form1.tmp into the program
        // folder and shows it in this viewer.
        BuildWorksheetForm1(program_->session);
        QVERIFY2(program_->dialogs.Messages().isEmpty(), qPrintable(program_->dialogs.Messages().join('|')));
        QVERIFY(Preview() != nullptr);
        QCOMPARE(Preview()->windowTitle(), QStringLiteral("PREVIEW - ~form1.tmp"));
        QCOMPARE(Preview()->loadedFile(), InFolder("~form1.tmp"));
        QVERIFY(Preview()->isVisible());
        QVERIFY(Preview()->textView()->isReadOnly());
        QVERIFY(Preview()->textView()->toPlainText().contains(QStringLiteral("CHILD SUPPORT GUIDELINES WORKSHEET")));
        // Showing a document starts no external program.
        QVERIFY(program_->starter.started.empty());

        // A file that is not RTF is refused, and the pipeline's fallback runs.
        WriteFile("broken.rtf", "{\\rtf1 no end");
        // An unterminated RTF group and a missing file both make Load return false.
        QVERIFY(viewer_->Clear());
        QVERIFY(!viewer_->Load(InFolder("broken.rtf")));
        QVERIFY(!viewer_->Load(InFolder("missing.rtf")));
    }

    void shippedFilesOpenInThePreview() {
        // Each shipped file in the program folder, paired with a heading it must contain; the text
        // is upper-cased first, so the heading's case in the file does not matter.
        const std::vector<std::pair<const char*, QString>> files = {
            {kGuidelinesFile, QStringLiteral("PROVISIONAL")},
            {kQuestionnaireFile, QStringLiteral("QUESTIONNAIRE")},
            {kOrderFormFile, QStringLiteral("ORDER FORM")},
        };
        for (const auto& [name, heading] : files) {
            PreviewWindow* preview = ShowFile(name);
            QVERIFY2(preview != nullptr, name);
            QVERIFY2(preview->textView()->toPlainText().toUpper().contains(heading), name);
            QVERIFY2(preview->pageCount() >= 1, name);
        }
    }

    // Table-driven: each case shows a document, triggers the print-and-edit command, and expects
    // exactly one start of the launcher program, with the loaded file's path as its only argument.
    void printAndEditHandsTheLoadedFileToTheLauncher() {
        struct Case {
            const char* what;
            std::function<void()> show;
            QString caption;
            fs::path handed;
            // Sets whether the fake starter reports success; false expects the missing-launcher
            // message instead of silence.
            bool launcherStarts;
        };
        const std::vector<Case> cases = {
            {"generated", [this] { BuildWorksheetForm1(program_->session); },
             QStringLiteral("PREVIEW - ~form1.tmp"), InFolder("~form1.tmp"), true},
            {"questionnaire", [this] { ShowQuestionnaire(program_->session); },
             QStringLiteral("PREVIEW - QUESTIONAIRE"), InFolder("questionaire.rtf"), true},
            {"launcher missing", [this] { BuildWorksheetForm1(program_->session); },
             QStringLiteral("PREVIEW - ~form1.tmp"), InFolder("~form1.tmp"), false},
        };
        for (const Case& c : cases) {
            // Dialogs and the callback counter are reset per case, since every case ends with the
            // preview closed.
            program_->dialogs.Clear();
            mainShown_ = 0;
            c.show();
            QVERIFY2(Preview() != nullptr, c.what);
            QCOMPARE(Preview()->windowTitle(), c.caption);
            program_->starter.started.clear();
            program_->starter.startSucceeds = c.launcherStarts;
            // QPointer tracks the window so its deletion can be observed after SettleDeletes.
            QPointer<PreviewWindow> preview = Preview();
            Trigger("PRINT and Edit in Word Processor");
            QCOMPARE(program_->starter.started.size(), size_t{1});
            QCOMPARE(program_->starter.started[0].program, std::string(kLauncherProgram));
            QCOMPARE(program_->starter.started[0].arguments, std::vector<std::string>{c.handed.string()});
            // The preview closes and the main screen is shown once, whether or not the launcher
            // started.
            QVERIFY2(Preview() == nullptr, c.what);
            QCOMPARE(mainShown_, 1);
            SettleDeletes();
            QVERIFY2(preview.isNull(), c.what);
            const QStringList expected =
                c.launcherStarts ? QStringList{} : QStringList{QString::fromUtf8(kLauncherMissingMessage)};
            QCOMPARE(program_->dialogs.Messages(), expected);
        }
    }

    void runsKeepTheirEmphasisSizeAndAlignment() {
        QVERIFY(ShowSample() != nullptr);
        QTextDocument* document = Preview()->textView()->document();
        const QTextCharFormat heading = FormatAt(document, QStringLiteral("CHILD SUPPORT"));
        QCOMPARE(heading.fontWeight(), int(QFont::Bold));
        // Only the horizontal alignment bits are compared, masking out any vertical flags.
        QCOMPARE(document->find(QStringLiteral("CHILD SUPPORT")).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        QVERIFY(FormatAt(document, QStringLiteral("slanted")).fontItalic());
        QVERIFY(!FormatAt(document, QStringLiteral("slanted")).fontUnderline());
        QVERIFY(FormatAt(document, QStringLiteral("under")).fontUnderline());
        const QTextCharFormat plain = FormatAt(document, QStringLiteral("plain"));
        QVERIFY(plain.fontWeight() != int(QFont::Bold) && !plain.fontItalic());
        // 14 points against 10.
        const double ratio = heading.font().pixelSize() / double(plain.font().pixelSize());
        QVERIFY2(std::abs(ratio - 1.4) < 0.08, qPrintable(QString::number(ratio)));
    }

    void emptyLinesAreAsTallAsTheirSize() {
        // "\fs10\par" is the worksheets' 5-point gap, half a 10-point blank line.
        QTextDocument document;
        // Fills a bare QTextDocument without a window; the second RtfTextStyle field is the zoom,
        // 100 here.
        FillTextDocument(document, *ReadRtf("{\\rtf1\\fs20 a\\par\\fs10\\par\\fs20\\par b\\par}"),
                         RtfTextStyle{{}, 100, 96});
        document.setTextWidth(2000);
        // Block 0 is "a", block 1 the \fs10 empty paragraph, block 2 the \fs20 empty one. The gap
        // must be positive and under 70% of the blank line's height.
        const qreal gap = document.documentLayout()->blockBoundingRect(document.findBlockByNumber(1)).height();
        const qreal blank = document.documentLayout()->blockBoundingRect(document.findBlockByNumber(2)).height();
        QVERIFY2(gap > 0 && gap < blank * 0.7, qPrintable(QStringLiteral("%1 %2").arg(gap).arg(blank)));
    }

    void amountsOnARightTabStopEndOnTheSameEdge() {
        QVERIFY(ShowSample() != nullptr);
        // Layout is checked at the default zoom and one step in.
        for (const int zoom : {100, 130}) {
            QTextDocument document;
            const RtfDocument rtf = *ReadRtf(kSample);
            FillTextDocument(document, rtf, RtfTextStyle{{}, zoom, 96});
            document.setTextWidth(2000);
            // Both calls force layout, so line positions are valid before they are read.
            document.documentLayout();  // lays out
            (void)document.size();
            const qreal big = LineEnd(&document, QStringLiteral("$12,345.67"));
            const qreal small = LineEnd(&document, QStringLiteral("$9.00"));
            // Amounts of different widths on the right-aligned stop must end within one pixel of
            // each other.
            QVERIFY2(std::abs(big - small) < 1.0, qPrintable(QStringLiteral("%1 %2").arg(big).arg(small)));
            // 7450 twips from the text's left edge.
            const qreal stop = 7450 / 15.0 * zoom / 100;
            const qreal left = document.documentMargin();
            // Accepted with or without the document margin added, within two pixels.
            QVERIFY2(std::abs(big - stop) < 2.0 || std::abs(big - (stop + left)) < 2.0,
                     qPrintable(QStringLiteral("ends at %1, stop at %2").arg(big).arg(stop)));
            // The labels start at the left stop, 360 twips in.
            const QTextBlock block = document.find(QStringLiteral("Support"), 0, QTextDocument::FindCaseSensitively).block();
            // Position 1 is just after the leading tab, where the label begins; 360 twips is 24
            // pixels at 100% and 31.2 at 130%.
            const qreal labelX = block.layout()->lineAt(0).cursorToX(1);
            QVERIFY2(std::abs(labelX - 360 / 15.0 * zoom / 100) < 2.0, qPrintable(QString::number(labelX)));
        }
        // Page breaks start new printed pages.
        QCOMPARE(Preview()->pageCount(), 3);
        // A single paragraph with no page break prints as one page under a default style.
        QCOMPARE(PrintedPageCount(*ReadRtf("{\\rtf1 one page\\par}"), {}), 1);
    }

    void zoomStepsAndViewingFontAreKeptInTheSettingsFile() {
        // Without a settings file the preview starts at zoom 100.
        fs::remove(InFolder(kPreviewSettingsFile));
        QVERIFY(ShowSample() != nullptr);
        QCOMPARE(Preview()->zoomPercent(), 100);
        const int pixels100 = FormatAt(Preview()->textView()->document(), QStringLiteral("plain")).font().pixelSize();

        // Zoom In goes from 100 to 130, and two Zoom Outs from 130 land at 90.
        Trigger("     Zoom In     ");
        QCOMPARE(Preview()->zoomPercent(), 130);
        // Each zoom change rewrites the settings file at once; the exact bytes are compared, CRLF
        // endings and padded number included.
        QCOMPARE(ReadFileBytes(InFolder(kPreviewSettingsFile)).value_or(""), std::string("Times New Roman\r\n 130 \r\n"));
        const int pixels130 = FormatAt(Preview()->textView()->document(), QStringLiteral("plain")).font().pixelSize();
        // Font pixel size follows the zoom within one pixel.
        QVERIFY2(std::abs(pixels130 - pixels100 * 1.3) <= 1.0, qPrintable(QStringLiteral("%1 %2").arg(pixels100).arg(pixels130)));
        Trigger("     Zoom Out     ");
        Trigger("     Zoom Out     ");
        QCOMPARE(Preview()->zoomPercent(), 90);
        QCOMPARE(ReadPreviewSettings(program_->folder.path())->zoomPercent, 90);

        // The next preview opens with the file's font and zoom.
        WriteFile(kPreviewSettingsFile, "Courier New\r\n 150 \r\n");
        QVERIFY(ShowSample() != nullptr);
        QCOMPARE(Preview()->zoomPercent(), 150);
        QCOMPARE(Preview()->viewingFont(), QStringLiteral("Courier New"));
        QCOMPARE(FormatAt(Preview()->textView()->document(), QStringLiteral("plain")).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Courier New")});

        // "Default Viewing Font " empties the file and shows the document again
        // under the same caption; the next preview keeps the defaults.
        ClickLink("Default Viewing Font ");
        // value_or("?") separates a missing file from an empty one: the file must exist and be
        // empty.
        QCOMPARE(ReadFileBytes(InFolder(kPreviewSettingsFile)).value_or("?"), std::string());
        QCOMPARE(Preview()->zoomPercent(), 100);
        QCOMPARE(Preview()->viewingFont(), QString());
        QCOMPARE(Preview()->windowTitle(), QStringLiteral("PREVIEW - ~sample.tmp"));
        QVERIFY(Preview()->textView()->toPlainText().contains(QStringLiteral("third page")));
        // A document shown after the reset also starts at the defaults; the reset then re-shows it
        // under its own caption.
        ShowQuestionnaire(program_->session);
        QCOMPARE(Preview()->zoomPercent(), 100);
        QCOMPARE(Preview()->viewingFont(), QString());
        ClickLink("Default Viewing Font ");
        QCOMPARE(Preview()->windowTitle(), QStringLiteral("PREVIEW - QUESTIONAIRE"));
        QVERIFY(!Preview()->textView()->toPlainText().isEmpty());
    }

    void fontForViewingTakesTheChosenFamily() {
        fs::remove(InFolder(kPreviewSettingsFile));
        QVERIFY(ShowSample() != nullptr);
        Trigger("     Zoom In     ");
        QString family;
        // A zero timer fires once the font dialog's modal loop runs. It sets a font, records the
        // family the dialog actually resolved (the requested one may be substituted) and accepts.
        // With no font dialog, family stays empty and the next check fails.
        QTimer::singleShot(0, [&family] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSize(20);
            dialog->setCurrentFont(font);
            family = dialog->currentFont().family();
            dialog->accept();
        });
        ClickLink("Font for viewing");
        QVERIFY(!family.isEmpty());
        QCOMPARE(Preview()->viewingFont(), family);
        // The zoom set before choosing the font is stored along with the new family.
        QCOMPARE(ReadPreviewSettings(program_->folder.path()), (PreviewSettings{family.toStdString(), 130}));
        // Only the family: the document's own sizes stay.
        QVERIFY(FormatAt(Preview()->textView()->document(), QStringLiteral("CHILD SUPPORT")).font().pixelSize() >
                FormatAt(Preview()->textView()->document(), QStringLiteral("plain")).font().pixelSize());
    }

    void copyPutsTheWholeTextOnTheClipboard() {
        QVERIFY(ShowSample() != nullptr);
        // Clearing first keeps stale clipboard text from passing the checks.
        QApplication::clipboard()->clear();
        Trigger("     Copy to Clipboard     ");
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.contains(QStringLiteral("CHILD SUPPORT")) && copied.contains(QStringLiteral("third page")));
        QCOMPARE(copied, Preview()->textView()->toPlainText());
        // Copying leaves no selection in the view.
        QVERIFY(!Preview()->textView()->textCursor().hasSelection());
        QCOMPARE(program_->dialogs.Messages(),
                 QStringList{QStringLiteral("This document has been copied to the 'clipboard'.  You can paste this "
                                            "document into another application.")});
    }

    void saveAsPdfWritesThePrintedPages() {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        // Skips unless both tools are found on the executable search path.
        if (pdftotext.isEmpty() || pdfinfo.isEmpty()) QSKIP("pdftotext and pdfinfo are not installed");

        // Docket and lawyer are set on the case before building, so they reach the PDF metadata.
        DocumentInformation& court = program_->session.supportCase.documentInformation;
        court.docketNumber = "CDCD045678";
        court.lawyerName = "Margaret Elizabeth Vanderhoeven-Stratton";
        BuildWorksheetForm1(program_->session);
        QVERIFY(Preview() != nullptr);
        // The generated file, parsed again, gives the page count the PDF must match.
        const RtfDocument form = *ReadRtf(*ReadFileBytes(InFolder("~form1.tmp")));
        // The fake chooser returns this path at its next request; the ".pdf" is added by the save.
        program_->chooser.Choose(InFolder("worksheet"));  // no extension: .pdf is added
        Trigger("Save as PDF...");
        QCOMPARE(program_->chooser.asked.size(), size_t{1});
        // For ~form1.tmp the proposed name is form1.pdf in the program folder.
        QCOMPARE(program_->chooser.asked[0].fileName, fs::path("form1.pdf"));
        QCOMPARE(program_->chooser.asked[0].folder, program_->folder.path());
        const QString pdf = QString::fromStdString(InFolder("worksheet.pdf").string());
        QVERIFY(fs::exists(InFolder("worksheet.pdf")));
        // No ".partial" file is left beside the finished PDF.
        QVERIFY(!fs::exists(InFolder("worksheet.pdf.partial")));
        // The user is told where it went.
        QCOMPARE(program_->dialogs.Messages(),
                 QStringList{QStringLiteral("The document has been saved as a PDF file:\n\n") + pdf});
        program_->dialogs.Clear();

        // Titled as the document, not as the preview's temporary file.
        const QString info = RunProgram(pdfinfo, {pdf});
        QVERIFY2(QRegularExpression(QStringLiteral("Title:\\s+Worksheet Form 1\n")).match(info).hasMatch(),
                 qPrintable(info));
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        QVERIFY2(pages.hasMatch(), qPrintable(info));
        QCOMPARE(pages.captured(1).toInt(), form.pageCount());
        QCOMPARE(Preview()->pageCount(), form.pageCount());
        // 612 by 792 points is 8.5 by 11 inches at 72 points per inch.
        QVERIFY(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792")).match(info).hasMatch());
        // For archives: the docket as subject and the lawyer as author, in
        // the information and in the XMP, marked PDF/A-1b, with the sRGB
        // output intent and every font embedded.
        for (const char* line : {"Subject:\\s+CDCD045678\n", "Author:\\s+Margaret Elizabeth Vanderhoeven-Stratton\n",
                                 "PDF version:\\s+1.4\n"}) {
            QVERIFY2(QRegularExpression(QLatin1String(line)).match(info).hasMatch(), qPrintable(line + info));
        }
        const QString xmp = RunProgram(pdfinfo, {QStringLiteral("-meta"), pdf});
        for (const QString& mark : {QStringLiteral("<pdfaid:part>1</pdfaid:part>"),
                                    QStringLiteral("<pdfaid:conformance>B</pdfaid:conformance>"),
                                    QStringLiteral("<rdf:li>Margaret Elizabeth Vanderhoeven-Stratton</rdf:li>"),
                                    QStringLiteral(">CDCD045678</rdf:li>"),
                                    QStringLiteral(">Worksheet Form 1</rdf:li>")}) {
            QVERIFY2(xmp.contains(mark), qPrintable(mark + QStringLiteral(" not in\n") + xmp));
        }
        const std::optional<std::string> bytes = ReadFileBytes(InFolder("worksheet.pdf"));
        // The raw bytes must carry the output intent and its PDF/A subtype.
        QVERIFY(bytes && bytes->find("/OutputIntents") != std::string::npos &&
                bytes->find("/GTS_PDFA1") != std::string::npos);
        // pdffonts is optional; font embedding is checked only when it is found.
        if (const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts")); !pdffonts.isEmpty()) {
            // mid(2) drops pdffonts' column-title line and its dashed underline.
            const QStringList fonts = RunProgram(pdffonts, {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
            QVERIFY(!fonts.isEmpty());
            // name, type, encoding, then emb, sub, uni, object and generation.
            for (const QString& font : fonts) {
                const QStringList columns = font.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // Counted from the right because font types can contain spaces: "emb" is the fifth
                // column from the end.
                QVERIFY2(columns.size() >= 5 && columns[columns.size() - 5] == QStringLiteral("yes"), qPrintable(font));
            }
        }

        // "-layout" keeps columns in place, and "-" sends the text to standard output.
        const QString text = RunProgram(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("CHILD SUPPORT GUIDELINES WORKSHEET")), qPrintable(text.left(400)));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\$[0-9,]+\\.\\d\\d"))), qPrintable(text.left(400)));

        // An existing file is replaced only when the user agrees.
        const auto before = ReadFileBytes(InFolder("worksheet.pdf"));
        program_->chooser.Choose(InFolder("worksheet.pdf"));
        // Queues a No for the overwrite question; AllAnswersUsed then shows the question was
        // asked.
        program_->dialogs.AnswerNo();
        Trigger("Save as PDF...");
        QCOMPARE(ReadFileBytes(InFolder("worksheet.pdf")), before);
        QVERIFY(program_->dialogs.AllAnswersUsed());

        // A folder that is not there, or a "folder" that is a regular file:
        // what failed, which file and why in words; the number once at the end.
        struct Case {
            fs::path target;
            QString reason;
        };
        // A regular file, so a path beneath it cannot be created.
        WriteFile("plain.txt", "not a folder\r\n");
        const Case cases[] = {
            {InFolder("no such folder") / "x.pdf",
             QStringLiteral("The folder ") + QString::fromStdString(InFolder("no such folder").string()) +
                 QStringLiteral(" does not exist.")},
            {InFolder("plain.txt") / "x.pdf",
             QString::fromStdString(InFolder("plain.txt").string()) + QStringLiteral(" is a file, not a folder.")},
        };
        for (const Case& c : cases) {
            program_->dialogs.Clear();
            program_->chooser.Choose(c.target);
            Trigger("Save as PDF...");
            QCOMPARE(program_->dialogs.Messages(),
                     QStringList{QStringLiteral("The document could not be saved as a PDF file:\n\n") +
                                 QString::fromStdString(c.target.string()) + QStringLiteral("\n\n") + c.reason +
                                 QStringLiteral("\n\n(Error 75)")});
            // A failed save leaves the preview open.
            QVERIFY(Preview() != nullptr);
        }
    }

    void printerSelectionRecordsTheChoiceAndPrintUsesIt() {
        // The recorded last printer is what the dialog's label shows.
        WriteFile(kPrinterFile, "Office Laser\r\n");
        QVERIFY(ShowSample() != nullptr);
        ClickLink("Print Setup");
        QPointer<PrinterSelectionDialog> dialog = Preview()->printerSelection();
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Printer Selection"));
        QCOMPARE(dialog->lastPrinterLabel()->text(), QStringLiteral("Printer:  Office Laser"));
        QStringList listed;
        for (int i = 0; i < dialog->printerList()->count(); ++i) listed << dialog->printerList()->item(i)->text();
        // The list holds the system's printer names, in the same order.
        QCOMPARE(listed, QPrinterInfo::availablePrinterNames());

        // Choosing records the printer and closes the dialog through a deferred delete.
        dialog->Choose(QStringLiteral("Front Desk"));
        SettleDeletes();
        QVERIFY(dialog.isNull());
        QCOMPARE(ReadFileBytes(InFolder(kPrinterFile)).value_or(""), std::string("Front Desk\r\n"));
        QCOMPARE(viewer_->chosenPrinter(), QStringLiteral("Front Desk"));

        // The choice lasts the run, across previews; a printer that is not
        // installed cannot print.
        QVERIFY(ShowSample() != nullptr);
        ClickLink("Print");
        // The expected message depends on the machine: with no printers at all, the no-printer
        // text; otherwise "Front Desk" is not installed and printing fails.
        const std::string failure = QPrinterInfo::availablePrinterNames().isEmpty()
                                        ? NoPrinterText()
                                        : PrintFailureText("Front Desk");
        QCOMPARE(program_->dialogs.Messages(), QStringList{QString::fromStdString(failure)});
        QVERIFY(Preview() != nullptr);

        // Printer Selection closes itself when the user goes elsewhere.
        main_->show();
        ClickLink("Print Setup");
        dialog = Preview()->printerSelection();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        main_->activateWindow();
        // QTRY waits, because deactivation arrives as a later event.
        QTRY_VERIFY(dialog.isNull());

        // An unreadable file leaves the label blank after its caption.
        fs::remove(InFolder(kPrinterFile));
        ClickLink("Print Setup");
        // With the file gone, the label keeps its caption and two spaces with nothing after them.
        QCOMPARE(Preview()->printerSelection()->lastPrinterLabel()->text(), QStringLiteral("Printer:  "));
        // A new document closes a Printer Selection still open.
        dialog = Preview()->printerSelection();
        QVERIFY(ShowSample() != nullptr);
        SettleDeletes();
        QVERIFY(dialog.isNull());
    }

    void withoutAPrinterPrintingSaysWhatToDo() {
        // Runs only on a machine without printers.
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("a printer is installed here");
        QVERIFY(ShowSample() != nullptr);
        ClickLink("Print");
        QCOMPARE(program_->dialogs.Messages(),
                 QStringList{QStringLiteral("No printer is installed. Use Save as PDF, or add a printer in the system "
                                            "settings.")});
        QVERIFY(Preview() != nullptr);

        // Printer Selection says so too, and OK closes it.
        ClickLink("Print Setup");
        QPointer<PrinterSelectionDialog> dialog = Preview()->printerSelection();
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // The dialog's parts are found by object name.
        auto* none = dialog->findChild<QLabel*>(QStringLiteral("NoPrinters"));
        QVERIFY(none != nullptr && none->isVisible());
        QCOMPARE(none->text(), QStringLiteral("No printers found"));
        QVERIFY(!dialog->printerList()->isVisible());
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OK"));
        QVERIFY(ok != nullptr && ok->isVisible());
        ok->click();
        SettleDeletes();
        QVERIFY(dialog.isNull());
        QVERIFY(Preview() != nullptr);
    }

    void escapeAndExitReturnToTheMainScreen() {
        // Both Escape and Exit must close the preview and return to the main screen once.
        for (const bool escape : {true, false}) {
            mainShown_ = 0;
            QVERIFY(ShowSample() != nullptr);
            if (escape) {
                // The window must be active so the key reaches it.
                QVERIFY(QTest::qWaitForWindowActive(Preview()));
                QTest::keyClick(Preview()->textView(), Qt::Key_Escape);
            } else {
                Trigger("     EXIT     ");
            }
            QVERIFY(Preview() == nullptr);
            QCOMPARE(mainShown_, 1);
        }
    }

    void losingTheFocusClosesThePreviewButItsOwnDialogsDoNot() {
        main_->show();
        QVERIFY(ShowSample() != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(Preview()));
        ClickLink("Print Setup");
        QVERIFY(QTest::qWaitForWindowActive(Preview()->printerSelection()));
        // Lets pending activation events run; the preview must survive its own dialog taking
        // focus.
        QTest::qWait(50);
        QVERIFY(Preview() != nullptr);

        Preview()->printerSelection()->close();
        Preview()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Preview()));
        main_->activateWindow();
        QTRY_VERIFY(Preview() == nullptr);
        // Closing on focus loss does not call the return-to-main-screen callback.
        QCOMPARE(mainShown_, 0);  // only closed
    }

    void hiddenButtonBuildsTheAffidavitAgain() {
        QVERIFY(ShowSample() != nullptr);
        QPointer<PreviewWindow> first = Preview();
        // A button named "D" placed outside the window's rectangle, out of sight but clickable.
        auto* button = Preview()->findChild<QPushButton*>(QStringLiteral("D"));
        QVERIFY(button != nullptr);
        QVERIFY(!Preview()->rect().intersects(button->geometry()));
        button->click();
        SettleDeletes();
        // The click replaces the preview: the old window is deleted and a new one shows the
        // affidavit.
        QVERIFY(first.isNull());
        QVERIFY(Preview() != nullptr);
        QCOMPARE(Preview()->windowTitle(), QStringLiteral("PREVIEW - ~Financial_Affidavit.tmp"));
    }
};

// QTEST_MAIN creates the QApplication and runs the slots; the moc include is needed for a Q_OBJECT
// class declared in a .cpp file.
QTEST_MAIN(PreviewWindowTest)
#include "PreviewWindowTest.moc"
