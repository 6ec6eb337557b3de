#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brenmoor {

// An asset of Division I, held as one 58-character line (positions from 1):
//   1-30  description, left-aligned, padded with blanks
//  31-32  two blanks
//  33     ownership letter (J, H, W, C, T)
//  34-35  two blanks
//  36-46  market value, right-aligned: an amount "###0.00", "Unknown" or blanks
//  47     one blank
//  48-58  encumbrance, right-aligned, same forms
// The line is what the client file stores, so the columns are fixed.
inline constexpr std::size_t kAssetLineWidth = 58;
inline constexpr std::size_t kAssetDescriptionWidth = 30;
inline constexpr std::size_t kAssetAmountWidth = 11;

struct OwnershipCode {
    char letter;
    const char* name;  // as the ownership drop-down offers it
};

inline constexpr OwnershipCode kOwnershipCodes[] = {
    {'J', "Joint"}, {'H', "Husband"}, {'W', "Wife"}, {'C', "With Child"}, {'T', "With 3rd Party"},
};

// The letter of an ownership name ("With Child" -> 'C'); a name not in the
// list counts as "Joint", the drop-down's start value.
char OwnershipLetter(std::string_view name);

// The name of an ownership letter; an unknown letter gives "Joint".
std::string OwnershipName(char letter);

// Add and Replace on an asset page, from the entry boxes: the texts are
// trimmed, the description padded (and cut) to 30, the amounts right-aligned
// in 11. Nothing when an amount is longer than 11 characters: it would push
// the columns out of place, so the page must refuse it.
std::optional<std::string> BuildAssetLine(std::string_view description, std::string_view ownershipName,
                                          std::string_view marketValue, std::string_view encumbrance);

// Readers of an asset line.
std::string AssetLineDescription(std::string_view line);          // the first 30 characters, trimmed
std::string AssetLineDocumentDescription(std::string_view line);  // the first 32 characters, trimmed
char AssetLineOwnership(std::string_view line);                   // position 33; a blank when missing
std::string AssetLineMarketValue(std::string_view line);          // positions 36-46, trimmed
std::string AssetLineEncumbrance(std::string_view line);          // positions 47-58, trimmed

// LeadingNumber(market value) - LeadingNumber(encumbrance); "Unknown" and
// blanks count as 0.
double AssetLineNetValue(std::string_view line);

}  // namespace brenmoor
