#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/AffidavitData.h"

namespace brenmoor {

// The rules of the affidavit's entry boxes and list pages that need no
// window: what an amount box accepts, how it is rewritten when left, which
// shown line a typed description names, and what clicking a line puts back
// into the entry boxes.

enum class AmountKey {
    accept,   // a digit, or the box's first decimal point
    refuse,   // anything else, and a second decimal point
    unknown,  // "u" in a market value or encumbrance box: the text becomes "Unknown"
};

inline constexpr const char* kUnknownAmount = "Unknown";

// A typed character (Backspace is always taken, before this is asked).
AmountKey AffidavitAmountKey(std::string_view boxText, char32_t typed, bool acceptsUnknown);

// The text of an amount box once it is left: "###0.00"; an empty box stays
// empty and "Unknown" stays "Unknown".
std::string LeftAmountText(std::string_view text);

// The place of the first shown line whose first 30 characters, trimmed,
// equal the trimmed description, ignoring case; nothing for a description
// that is blank or names no line.
std::optional<std::size_t> FindLineByDescription(const std::vector<std::string>& lines,
                                                 std::string_view description);

// Typing a description that names a line fills the other boxes as the line
// holds them (trimmed): an asset's ownership and both amounts, an expense's
// amount. The description stays as typed.
AssetEntry AssetFieldsOfLine(std::string_view line);
ExpenseEntry ExpenseAmountOfLine(std::string_view line);

// The owner a key typed in the ownership box picks: the legend's letters
// J, H, W, C and T, either case. Nothing for any other key.
std::optional<std::string> OwnershipOfTypedKey(char32_t typed);

// Clicking a line: its description and ownership, and its amounts rewritten
// "###0.00" ("Unknown" and empty fields kept as they are).
AssetEntry AssetEntryOfLine(std::string_view line);
ExpenseEntry ExpenseEntryOfLine(std::string_view line);
InstallmentEntry InstallmentEntryOfLine(std::string_view line);

// Add puts the line at its sorted place (asset and expense lists) or at the
// end (installments); Replace overwrites the line at `replaced`, which keeps
// its place. Returns the place of the line.
std::size_t AddOrReplaceLine(std::vector<std::string>& lines, std::optional<std::size_t> replaced, std::string line,
                             bool sorted);

}  // namespace brenmoor
