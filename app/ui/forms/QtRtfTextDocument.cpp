#include "ui/forms/QtRtfTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "core/documents/RtfDocument.h"

namespace brenmoor {
namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kHalfPointsPerInch = 144;
// RTF's size when a document sets none is 12 points, but every document of
// ours starts with 10, and so does the viewing font.
constexpr int kDefaultHalfPoints = 20;
constexpr double kDefaultTabTwips = 720;

// The printed page: Letter with the documents' margins, in twips. Printing
// lays out on this grid and scales the painter to the printer, so that tab
// stops and line breaks do not depend on the printer's resolution.
constexpr double kPageWidthTwips = 12240;
constexpr double kPageHeightTwips = 15840;
constexpr double kMarginLeftTwips = 1440;
constexpr double kMarginRightTwips = 1440;
constexpr double kMarginTopTwips = 1440;
constexpr double kMarginBottomTwips = 900;
constexpr double kBodyWidthTwips = kPageWidthTwips - kMarginLeftTwips - kMarginRightTwips;
constexpr double kBodyHeightTwips = kPageHeightTwips - kMarginTopTwips - kMarginBottomTwips;

double Scale(const RtfTextStyle& style) { return style.zoomPercent / 100.0; }

double FromTwips(double twips, const RtfTextStyle& style) {
    return twips * style.unitsPerInch / kTwipsPerInch * Scale(style);
}

int PixelSize(int halfPoints, const RtfTextStyle& style) {
    const double size = halfPoints * style.unitsPerInch / kHalfPointsPerInch * Scale(style);
    return std::max(1, static_cast<int>(std::lround(size)));
}

QTextCharFormat CharFormat(const RtfTextStyle& style, int halfPoints) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{style.fontFamily.isEmpty() ? DefaultViewingFamily() : style.fontFamily});
    format.setFontStyleHint(QFont::Serif);
    format.setProperty(QTextFormat::FontPixelSize, PixelSize(halfPoints, style));
    return format;
}

QTextCharFormat RunFormat(const RtfRun& run, const RtfTextStyle& style) {
    QTextCharFormat format = CharFormat(style, run.fontSizeHalfPoints);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    return format;
}

Qt::Alignment ToQt(RtfAlignment alignment) {
    switch (alignment) {
        case RtfAlignment::center: return Qt::AlignHCenter;
        case RtfAlignment::right: return Qt::AlignRight;
        case RtfAlignment::justify: return Qt::AlignJustify;
        case RtfAlignment::left: break;
    }
    return Qt::AlignLeft;
}

QTextBlockFormat BlockFormat(const RtfParagraph& paragraph, const RtfTextStyle& style) {
    QTextBlockFormat format;
    format.setAlignment(ToQt(paragraph.alignment));
    QList<QTextOption::Tab> tabs;
    for (const RtfTabStop& stop : paragraph.tabStops) {
        tabs.append(QTextOption::Tab(FromTwips(stop.twips, style),
                                     stop.right ? QTextOption::RightTab : QTextOption::LeftTab));
    }
    // The reader keeps stops in the order written; the layout wants them sorted.
    std::sort(tabs.begin(), tabs.end(),
              [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
    format.setTabPositions(tabs);
    if (paragraph.pageBreakBefore) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

// The document laid out on the printed page's grid.
void LayOutForPrinting(QTextDocument& document, const RtfDocument& rtf, const QString& fontFamily) {
    FillTextDocument(document, rtf, RtfTextStyle{fontFamily, 100, kTwipsPerInch});
    document.setDocumentMargin(0);
    document.setPageSize(QSizeF(kBodyWidthTwips, kBodyHeightTwips));
}

}  // namespace

double PrintedTextWidth(const RtfTextStyle& style) { return FromTwips(kBodyWidthTwips, style); }

QString DefaultViewingFamily() { return QStringLiteral("Times New Roman"); }

void FillTextDocument(QTextDocument& target, const RtfDocument& document, const RtfTextStyle& style) {
    target.clear();
    target.setUndoRedoEnabled(false);
    QTextOption option = target.defaultTextOption();
    option.setTabStopDistance(FromTwips(kDefaultTabTwips, style));
    target.setDefaultTextOption(option);
    QFont font(style.fontFamily.isEmpty() ? DefaultViewingFamily() : style.fontFamily);
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(PixelSize(kDefaultHalfPoints, style));
    target.setDefaultFont(font);

    QTextCursor cursor(&target);
    bool first = true;
    for (const RtfParagraph& paragraph : document.paragraphs) {
        const QTextBlockFormat blockFormat = BlockFormat(paragraph, style);
        const int blockHalfPoints =
            paragraph.runs.empty() ? paragraph.fontSizeHalfPoints : paragraph.runs.front().fontSizeHalfPoints;
        if (first) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(CharFormat(style, blockHalfPoints));
            first = false;
        } else {
            cursor.insertBlock(blockFormat, CharFormat(style, blockHalfPoints));
        }
        for (const RtfRun& run : paragraph.runs) {
            QString text = QString::fromStdString(run.text);
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            cursor.insertText(text, RunFormat(run, style));
        }
    }
}

int PrintedPageCount(const RtfDocument& document, const QString& fontFamily) {
    QTextDocument laidOut;
    LayOutForPrinting(laidOut, document, fontFamily);
    return laidOut.pageCount();
}

bool PrintPages(QPrinter& printer, const RtfDocument& document, const QString& fontFamily, int* pages) {
    if (pages != nullptr) *pages = 0;
    QTextDocument laidOut;
    LayOutForPrinting(laidOut, document, fontFamily);
    const int pageCount = laidOut.pageCount();

    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The margins are placed by hand below, from the paper's edge.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double scale = printer.resolution() / kTwipsPerInch;
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0 && !printer.newPage()) return false;
        painter.save();
        painter.scale(scale, scale);
        painter.translate(kMarginLeftTwips, kMarginTopTwips - page * kBodyHeightTwips);
        laidOut.drawContents(&painter, QRectF(0, page * kBodyHeightTwips, kBodyWidthTwips, kBodyHeightTwips));
        painter.restore();
        if (pages != nullptr) *pages = page + 1;
    }
    return painter.end();
}

}  // namespace brenmoor
