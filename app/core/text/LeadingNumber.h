#pragma once

#include <optional>
#include <string_view>

namespace brenmoor {

// The numeric value of the number at the start of a text. Blanks, tabs and
// line feeds anywhere in the text are skipped; then an optional sign, digits
// with at most one decimal point and an optional exponent are read. Reading
// stops at the first other character, so "1,234.00" is 1 and "12abc" is 12.
// No number at all gives 0. Every amount or count text becomes a number only
// through this function.
double LeadingNumber(std::string_view text);

// The number when the whole text is one, read the same way (blanks, tabs and
// line feeds skipped); nothing for an empty text or one with anything else
// in it ("12abc", "1,234").
std::optional<double> WholeNumberText(std::string_view text);

// Whether the text begins with a number as LeadingNumber reads one, so that
// a typed "0" can be told from letters typed where a number was asked.
bool StartsWithNumber(std::string_view text);

}  // namespace brenmoor
