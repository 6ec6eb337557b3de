#pragma once

#include <string>
#include <string_view>

namespace brenmoor {

// The documents' page: Letter with 1-inch side margins leaves 9360 twips of
// text width; nothing a generator writes on one line may reach past it.
constexpr int kDocumentTextWidthTwips = 9360;

// The width of plain (not bold) text in the documents' face, Times New Roman
// and its metric twins (Liberation Serif), in twips at a size in
// half-points. A character outside ASCII counts as a full em, so the width
// is never smaller than what prints.
int PrintedTextWidthTwips(std::string_view utf8, int halfPoints);

// The longest start of `utf8` (whole characters, trailing blanks dropped)
// that is at most `twips` wide: a line that must stay on one line, such as a
// signature line in its column, is cut rather than wrapped into the margin.
std::string FittingStart(std::string_view utf8, int halfPoints, int twips);

}  // namespace brenmoor
