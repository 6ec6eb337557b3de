#pragma once

#include <QString>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

namespace brenmoor {

struct RtfDocument;

// How a document is laid out: the viewing font (empty: the documents' own
// Times New Roman, or the nearest serif) and the zoom, in a unit of
// `unitsPerInch` (the screen's logical dots, or a fixed grid for printing).
struct RtfTextStyle {
    QString fontFamily;
    int zoomPercent = 100;
    double unitsPerInch = 96;
};

// The documents' family when no viewing font is chosen.
QString DefaultViewingFamily();

// Replaces the content of `target` with the document: bold, italic,
// underline and sizes per run, alignment, left and right tab stops (amounts
// end on a right stop), page breaks before their paragraph. Sizes and tab
// positions scale with the zoom.
void FillTextDocument(QTextDocument& target, const RtfDocument& document, const RtfTextStyle& style);

// The width of the printed text (between the margins) in the style's units
// at its zoom: the preview breaks lines where the printed page does.
double PrintedTextWidth(const RtfTextStyle& style);

// The printed pages: Letter, margins 1 inch left, right and top and 900
// twips at the bottom, 100 % with the viewing font.
int PrintedPageCount(const RtfDocument& document, const QString& fontFamily);

// Prints every page onto `printer` (a real printer or PDF output). False when
// the printer could not be started; `pages` gets the number printed.
bool PrintPages(QPrinter& printer, const RtfDocument& document, const QString& fontFamily, int* pages = nullptr);

// The same pages onto any paged device (a QPdfWriter), its margins set to
// none: the pages place their margins themselves.
bool PaintPages(QPagedPaintDevice& device, const RtfDocument& document, const QString& fontFamily, int* pages = nullptr);

}  // namespace brenmoor
