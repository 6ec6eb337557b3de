/*
 * Exercises SupportChartWindow and the analysis document's chart page on a session that init
 * rebuilds and recalculates from fixed incomes and two children. Window tests open the chart, find
 * its controls by object name, move the pointer or press keys, and read series() and
 * figuresText(). Document tests install a PNG painter in the session, build the analysis RTF with
 * DocumentText, read it back with ReadRtf and lay it into a QTextDocument. The last test also
 * prints it to PDF and converts it with LibreOffice, checking each result with poppler's
 * command-line tools.
 */
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextImageFormat>
#include <QtTest>
#include <algorithm>

#include "core/documents/RtfDocument.h"
#include "core/documents/RtfPicture.h"
#include "session/ChartCommands.h"
#include "session/DocumentCommands.h"
#include "session/Recalculate.h"
#include "session/Session.h"
#include "ui/chart/ChartPainting.h"
#include "ui/chart/SupportChartWindow.h"
#include "ui/forms/QtRtfTextDocument.h"

namespace brenmoor {

class SupportChartWindowTest : public QObject {
    Q_OBJECT

    Session session;

    // Looks a child up by object name and type. qFatal ends the whole test run instead of failing
    // one test, because callers use the pointer at once.
    template <typename T>
    T* Child(QWidget& window, const char* name) {
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        if (child == nullptr) qFatal("no %s", name);
        return child;
    }

private slots:
    void init() {
        // A fresh Session, so analysisChartPage, paintChartPng, chartInput and chartRange set by
        // an earlier test never carry over.
        session = Session{};
        session.programDirectory = BRENMOOR_DATA_DIR;
        session.supportCase.noncustodial.wageIncome = "40000.00";
        session.supportCase.custodial.wageIncome = "20000.00";
        session.supportCase.custodial.dependentChildren = "2";
        session.supportCase.supportChildren = "2";
        // Every test reads figures from the recalculated case, so a failed recalculation stops the
        // test here.
        QVERIFY(Recalculate(session));
    }

    void opensOnTheCaseAndPointingShowsAPointsFigures() {
        SupportChartWindow window(session);
        window.Open();
        QVERIFY(window.series().complete);
        QCOMPARE(window.series().input, SeriesInput::noncustodialWage);
        // The default range ends at twice the case's value of the input: a wage of 40000 gives
        // 80000, and the custodial wage of 20000 gives 40000 below.
        QCOMPARE(window.series().range.to, 80000.0);
        QVERIFY(window.figuresText().startsWith(QStringLiteral("This case: wage 40,000.00, support $")));
        QCOMPARE(Child<QDoubleSpinBox>(window, "ChartTo")->value(), 80000.0);

        // The pointer on the case's own point shows its figures.
        const auto& points = window.series().points;
        // The one point flagged as the case's own, whose figures end in "; this case".
        const auto own = std::find_if(points.begin(), points.end(), [](const SeriesPoint& p) { return p.casePoint; });
        QVERIFY(own != points.end());
        const auto index = static_cast<std::size_t>(own - points.begin());
        // The window draws again when it becomes active: the text, not the point, is kept.
        const QString ownText = QString::fromStdString(SeriesPointText(window.series(), *own));
        // PointPlace maps the index to a pixel and PointAt maps it back; checking the round trip
        // first keeps a geometry fault apart from a hover fault.
        const QPoint place = window.view()->PointPlace(index).toPoint();
        QCOMPARE(window.view()->PointAt(place), std::optional<std::size_t>(index));
        QTest::mouseMove(window.view(), place);
        // The figures change on a mouse-move event, so this polls.
        QTRY_COMPARE(window.figuresText(), ownText);
        QVERIFY(window.figuresText().endsWith(QStringLiteral("; this case")));

        // The arrow keys step along the line from there.
        const QString nextText = QString::fromStdString(SeriesPointText(window.series(), window.series().points[index + 1]));
        QTest::keyClick(window.view(), Qt::Key_Right);
        QCOMPARE(window.figuresText(), nextText);
        // Home jumps to the first point, at a wage of 0.00.
        QTest::keyClick(window.view(), Qt::Key_Home);
        QVERIFY(window.figuresText().startsWith(QStringLiteral("Noncustodial wage 0.00 a year: support $75.00")));
    }

    void theInputAndTheRangeAreChosenAndKeptForTheAnalysis() {
        SupportChartWindow window(session);
        window.Open();
        auto* input = Child<QComboBox>(window, "ChartInput");
        input->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // test emits it by hand to reach the window's handler.
        emit input->activated(1);
        QCOMPARE(window.series().input, SeriesInput::custodialWage);
        QCOMPARE(window.series().range.to, 40000.0);

        // The three values take effect only when ChartDraw is clicked; the session then keeps the
        // input and range for the analysis.
        Child<QDoubleSpinBox>(window, "ChartFrom")->setValue(10000);
        Child<QDoubleSpinBox>(window, "ChartTo")->setValue(30000);
        Child<QSpinBox>(window, "ChartPoints")->setValue(120);
        Child<QPushButton>(window, "ChartDraw")->click();
        QCOMPARE(window.series().range.from, 10000.0);
        QCOMPARE(window.series().range.points, 120);
        QCOMPARE(session.chartInput, SeriesInput::custodialWage);
        QVERIFY(session.chartRange && session.chartRange->to == 30000);

        // A range that ends before it starts is refused in words.
        Child<QDoubleSpinBox>(window, "ChartTo")->setValue(5000);
        Child<QPushButton>(window, "ChartDraw")->click();
        QVERIFY(!window.series().complete);
        QCOMPARE(window.figuresText(), QStringLiteral("No chart: the range must end above its start"));
        // The refused value stays in the box instead of being replaced by a valid one.
        QCOMPARE(Child<QDoubleSpinBox>(window, "ChartTo")->value(), 5000.0);  // as typed, to be put right
        // The default range makes the series complete again after a refusal.
        Child<QPushButton>(window, "ChartDefaultRange")->click();
        QVERIFY(window.series().complete);

        // Visitation has a point for each band and no range.
        input->setCurrentIndex(2);
        // Index 2 is the visitation input: four points, and the range boxes are disabled.
        emit input->activated(2);
        QCOMPARE(window.series().points.size(), std::size_t{4});
        QVERIFY(!Child<QDoubleSpinBox>(window, "ChartFrom")->isEnabled());
    }

    void savesAsPngAndPdf() {
        SupportChartWindow window(session);
        window.Open();
        const QByteArray png = window.PngBytes();
        // The width and height come from the PNG's own header, not from the window.
        const std::optional<PngSize> size = ReadPngSize(std::string_view(png.constData(), png.size()));
        QVERIFY(size);
        QCOMPARE(size->width, 1800);
        QCOMPARE(size->height, 1080);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
        QVERIFY(window.WritePdf(pdf));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        // No file with ".part" added to the name may be left beside the written PDF.
        QVERIFY(!QFile::exists(pdf + QStringLiteral(".part")));
    }

    // The analysis's chart page: a PNG picture that our reader reads back
    // and the preview lays out at the printed line's width.
    void theAnalysisEndsWithTheChartPageWhenAsked() {
        // Renders the drawing with ChartPng at a factor of 2.5 and hands the bytes back as a
        // std::string; the document builds no chart page without a painter installed.
        session.paintChartPng = [](const ChartDrawing& drawing) {
            const QByteArray png = ChartPng(drawing, 2.5);
            return std::string(png.constData(), static_cast<std::size_t>(png.size()));
        };
        const std::optional<std::string> plain = DocumentText(session, DocumentKind::analysis);
        QVERIFY(plain);
        // Without analysisChartPage, the RTF holds no PNG picture at all.
        QVERIFY(plain->find("\\pngblip") == std::string::npos);

        session.analysisChartPage = true;
        const std::optional<std::string> text = DocumentText(session, DocumentKind::analysis);
        QVERIFY(text);
        std::string error;
        const std::optional<RtfDocument> read = ReadRtf(*text, &error);
        QVERIFY2(read.has_value(), error.c_str());
        // The chart page adds exactly one page to the same analysis without it.
        QCOMPARE(read->pageCount(), ReadRtf(*plain)->pageCount() + 1);
        const RtfRun* picture = nullptr;
        for (const RtfParagraph& paragraph : read->paragraphs) {
            for (const RtfRun& run : paragraph.runs) {
                if (run.picture) picture = &run;
            }
        }
        QVERIFY(picture != nullptr);
        QCOMPARE(ReadPngSize(picture->picture->png)->width, 1800);
        // 9360 twips at 1440 twips to the inch is 6.5 inches of width.
        QCOMPARE(picture->picture->widthTwips, 9360);
        QVERIFY(read->PlainText().find(kAnalysisChartHeading) != std::string::npos);
        QVERIFY(read->PlainText().find("This case: wage 40,000.00") != std::string::npos);

        QTextDocument document;
        // Lays the read document into a QTextDocument the way the preview does.
        FillTextDocument(document, *read, RtfTextStyle{{}, 100, 1440});
        int images = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat()) continue;
                ++images;
                // The laid-out picture keeps the same 9360 width as its twips.
                QCOMPARE(format.toImageFormat().width(), 9360.0);
                // The image is stored as a resource under the format's name; a non-null QImage
                // means its bytes decoded.
                const QVariant image = document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
                QVERIFY(!image.value<QImage>().isNull());
            }
        }
        QCOMPARE(images, 1);
    }

    // The chart page as the preview prints it (PDF) and as LibreOffice
    // converts the RTF: on each, the last page holds the heading and one
    // picture.
    void theChartPageShowsInThePreviewsPdfAndInLibreOffice() {
        const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Skipped, not failed, when poppler's tools are not on PATH.
        if (pdfimages.isEmpty() || pdftotext.isEmpty()) QSKIP("poppler's pdfimages and pdftotext are not installed");
        session.paintChartPng = [](const ChartDrawing& drawing) {
            const QByteArray png = ChartPng(drawing, 2.5);
            return std::string(png.constData(), static_cast<std::size_t>(png.size()));
        };
        session.analysisChartPage = true;
        const std::optional<std::string> text = DocumentText(session, DocumentKind::analysis);
        QVERIFY(text);
        const std::optional<RtfDocument> read = ReadRtf(*text);
        QVERIFY(read);
        QTemporaryDir folder;
        // BRENMOOR_KEEP_CHART_PAGES=DIR keeps both PDFs there, to look at.
        const QString keep = qEnvironmentVariable("BRENMOOR_KEEP_CHART_PAGES");
        if (!keep.isEmpty()) folder.setAutoRemove(false);
        // Runs a program, kills it if it has not finished within timeout milliseconds (60 s unless
        // given), and returns only its standard output; the exit status is not looked at.
        const auto run = [](const QString& program, const QStringList& arguments, int timeout = 60000) {
            QProcess process;
            process.start(program, arguments);
            if (!process.waitForFinished(timeout)) process.kill();
            return QString::fromUtf8(process.readAllStandardOutput());
        };
        // The images of a PDF's last page, and whether its text has the heading.
        const auto check = [&](const QString& pdf, const char* who) {
            const QString pages = run(QStringLiteral("pdfinfo"), {pdf});
            const QString images = run(pdfimages, {QStringLiteral("-list"), pdf});
            // The last page number is the text after "Pages:" in pdfinfo's output, trimmed and cut
            // at the line end: "Pages:          3\nEncrypted: no" gives "3".
            const QString last = pages.section(QStringLiteral("Pages:"), 1).trimmed().section(QLatin1Char('\n'), 0, 0);
            int onLast = 0;
            for (const QString& line : images.split(QLatin1Char('\n'))) {
                const QStringList fields = line.simplified().split(QLatin1Char(' '));
                // In pdfimages -list output, field 0 is the page and field 2 the type; only
                // "image" rows on the last page count, so mask rows and the header lines do not.
                if (fields.size() > 4 && fields[0] == last && fields[2] == QStringLiteral("image")) ++onLast;
            }
            QVERIFY2(onLast == 1, qPrintable(QStringLiteral("%1: %2 pictures on page %3\n%4").arg(QString::fromLatin1(who)).arg(onLast).arg(last, images)));
            // -f and -l limit the text to that one page, and "-" writes it to standard output.
            const QString lastText = run(pdftotext, {QStringLiteral("-f"), last, QStringLiteral("-l"), last, pdf, QStringLiteral("-")});
            QVERIFY2(lastText.contains(QString::fromLatin1(kAnalysisChartHeading)), qPrintable(lastText));
            QVERIFY2(lastText.contains(QStringLiteral("This case: wage 40,000.00")), qPrintable(lastText));
        };

        const QString preview = folder.filePath(QStringLiteral("preview.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(preview);
        QVERIFY(PrintPages(printer, *read, QString()));
        check(preview, "preview");

        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // Reached only after the preview passed its check, so this skip leaves the preview tested.
        if (soffice.isEmpty()) QSKIP("LibreOffice (soffice) is not installed: checked the preview only");
        const QString rtf = folder.filePath(QStringLiteral("analysis.rtf"));
        QFile file(rtf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(*text));
        file.close();
        // The conversion runs with its own LibreOffice profile inside the temporary folder, not
        // the user's, and gets up to 240 s; --outdir makes it write analysis.pdf beside
        // analysis.rtf.
        run(soffice,
            {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
             folder.path(), rtf},
            240000);
        check(folder.filePath(QStringLiteral("analysis.pdf")), "LibreOffice");
        if (!keep.isEmpty()) qInfo("the chart pages are in %s", qPrintable(folder.path()));
    }
};

}  // namespace brenmoor

// The test class lives in brenmoor, so QTEST_MAIN needs its qualified name.
QTEST_MAIN(brenmoor::SupportChartWindowTest)
#include "SupportChartWindowTest.moc"
