#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

// The documents' page: Letter with 1-inch side margins leaves 9360 twips of
// text width; nothing a generator writes on one line may reach past it.
constexpr int kDocumentTextWidthTwips = 9360;

// The width of plain (not bold) text in the documents' face, Times New Roman
// and its metric twins (Liberation Serif), in twips at a size in
// half-points. A character outside ASCII counts as a full em, so the width
// is never smaller than what prints.
int PrintedTextWidthTwips(std::string_view utf8, int halfPoints);
// The same in the bold face, which is wider.
int BoldTextWidthTwips(std::string_view utf8, int halfPoints);

// The longest start of `utf8` (whole characters, trailing blanks dropped)
// that is at most `twips` wide: a line that must stay on one line, such as a
// signature line in its column, is cut rather than wrapped into the margin.
std::string FittingStart(std::string_view utf8, int halfPoints, int twips);

// `utf8` broken between words into lines of at most `twips` (plain face),
// for a field that continues on the next line in its own column; a word
// wider than the column is cut where it must. Blanks at the line breaks
// are dropped; an empty or blank text gives no lines.
std::vector<std::string> ColumnLines(std::string_view utf8, int halfPoints, int twips);

// A field's text, or a line to write on when it is empty or blank, so that a
// label or sentence around a blank field reads as a form to fill in, never as
// a label followed by nothing or a doubled blank.
std::string TextOrWriteIn(std::string_view text, std::size_t underscores = 24);

// The paragraph setting of a hanging indent at `twips`: the first line starts
// at the margin, every line after it at `twips` ("\li360\fi-360").
std::string HangingIndent(int twips);

// Room kept for the renderers' own rounding of a text's width.
constexpr int kRenderingSafetyTwips = 144;

}  // namespace brenmoor
