#include "ui/forms/QtRtfTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QUrl>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextLayout>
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
constexpr double kEdgeTwips = 0.5;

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
    // A hanging indent: the lines after the first continue at the indent.
    format.setLeftMargin(FromTwips(paragraph.leftIndentTwips, style));
    format.setTextIndent(FromTwips(paragraph.firstLineIndentTwips, style));
    if (paragraph.pageBreakBefore) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

// Where a block's first or last line starts on the printed grid.
double LineTop(const QTextBlock& block, bool last) {
    const QTextLayout* lines = block.layout();
    if (lines == nullptr) return 0;
    const double top = lines->position().y();
    if (lines->lineCount() == 0) return top;
    return top + lines->lineAt(last ? lines->lineCount() - 1 : 0).y();
}

int PageAt(double y) { return static_cast<int>(std::floor(y / kBodyHeightTwips)); }

// Paragraphs kept with the next one (\keepn) and that next one print on one
// page: a run of them that the page end would split starts the next page,
// as a word processor does, so that a closing line (the maker's footer)
// never stands alone on its page.
void KeepParagraphsTogether(QTextDocument& document, const RtfDocument& rtf) {
    const std::vector<RtfParagraph>& paragraphs = rtf.paragraphs;
    QTextBlock block = document.begin();
    for (std::size_t i = 0; i < paragraphs.size() && block.isValid();) {
        if (!paragraphs[i].keepWithNext) {
            ++i;
            block = block.next();
            continue;
        }
        std::size_t j = i;
        QTextBlock end = block;
        while (j + 1 < paragraphs.size() && paragraphs[j].keepWithNext && end.next().isValid()) {
            ++j;
            end = end.next();
        }
        document.documentLayout()->documentSize();  // lays the document out as far as needed
        const int firstPage = PageAt(LineTop(block, false));
        const int lastPage = PageAt(LineTop(end, true));
        // A run longer than a page is left to break where it must.
        if (firstPage != lastPage && LineTop(end, true) - LineTop(block, false) < kBodyHeightTwips) {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
        }
        i = j + 1;
        block = end.next();
    }
}

// The document laid out on the printed page's grid.
void LayOutForPrinting(QTextDocument& document, const RtfDocument& rtf, const QString& fontFamily) {
    FillTextDocument(document, rtf, RtfTextStyle{fontFamily, 100, kTwipsPerInch});
    document.setDocumentMargin(0);
    document.setPageSize(QSizeF(kBodyWidthTwips, kBodyHeightTwips));
    KeepParagraphsTogether(document, rtf);
}

// A picture at its size in the document, kept in the document as a
// resource of its own. A picture that cannot be read shows nothing.
void InsertPicture(QTextDocument& target, QTextCursor& cursor, const RtfPicture& picture, const RtfTextStyle& style) {
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(picture.png.data()), static_cast<int>(picture.png.size()),
                            "PNG")) {
        return;
    }
    static int counter = 0;
    const QUrl name(QStringLiteral("rtf-picture:%1").arg(++counter));
    target.addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    // Never wider than the printed line.
    const double width = std::min<double>(FromTwips(picture.widthTwips, style), FromTwips(kBodyWidthTwips, style));
    const double height = picture.widthTwips > 0 ? width * picture.heightTwips / picture.widthTwips : 0;
    format.setWidth(width);
    format.setHeight(height);
    cursor.insertImage(format);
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
            if (run.picture) {
                InsertPicture(target, cursor, *run.picture, style);
                continue;
            }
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
    // The margins are placed by hand, from the paper's edge.
    printer.setFullPage(true);
    return PaintPages(printer, document, fontFamily, pages);
}

bool PaintPages(QPagedPaintDevice& device, const RtfDocument& document, const QString& fontFamily, int* pages) {
    if (pages != nullptr) *pages = 0;
    QTextDocument laidOut;
    LayOutForPrinting(laidOut, document, fontFamily);
    const int pageCount = laidOut.pageCount();

    device.setPageSize(QPageSize(QPageSize::Letter));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double scale = device.logicalDpiX() / kTwipsPerInch;
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0 && !device.newPage()) return false;
        painter.save();
        painter.scale(scale, scale);
        painter.translate(kMarginLeftTwips, kMarginTopTwips - page * kBodyHeightTwips);
        // The layout draws every line that touches the rectangle, so a line
        // that starts exactly where the next page begins (or ends where this
        // one starts) would be drawn on both; clipped out of sight, it is
        // still in the PDF's text. Half a twip inside each edge, each line is
        // drawn on its own page only.
        laidOut.drawContents(&painter, QRectF(0, page * kBodyHeightTwips + kEdgeTwips, kBodyWidthTwips,
                                              kBodyHeightTwips - 2 * kEdgeTwips));
        painter.restore();
        if (pages != nullptr) *pages = page + 1;
    }
    return painter.end();
}

}  // namespace brenmoor
