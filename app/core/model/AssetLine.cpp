/*
 * Writes and reads the fixed-column asset line. BuildAssetLine lays out the columns from the entry
 * boxes, and the readers cut them back out by position, so both sides depend on the layout given
 * in the header. Ownership names and letters are translated through kOwnershipCodes, with Joint as
 * the fallback in both directions.
 */
#include "core/model/AssetLine.h"

#include "core/text/FixedWidthText.h"
#include "core/text/LeadingNumber.h"

namespace brenmoor {

char OwnershipLetter(std::string_view name) {
    for (const OwnershipCode& code : kOwnershipCodes) {
        if (name == code.name) return code.letter;
    }
    // A name not in the legend still writes a letter the legend knows.
    return 'J';
}

std::string OwnershipName(char letter) {
    for (const OwnershipCode& code : kOwnershipCodes) {
        if (letter == code.letter) return code.name;
    }
    return "Joint";
}

std::optional<std::string> BuildAssetLine(std::string_view description, std::string_view ownershipName,
                                          std::string_view marketValue, std::string_view encumbrance) {
    const std::string value = TrimBlanks(marketValue);
    const std::string debt = TrimBlanks(encumbrance);
    // Lengths are counted in characters after trimming. An 11-character amount such as
    // "12345678.00" fits, while a 12-character one refuses the whole line.
    if (CharCount(value) > kAssetAmountWidth || CharCount(debt) > kAssetAmountWidth) return std::nullopt;
    // The description is cut to 30 before padding, so the line is always 30 + 2 + 1 + 2 + 11 + 1 +
    // 11 = 58 characters.
    const std::string name = CharSlice(TrimBlanks(description), 0, kAssetDescriptionWidth);
    std::string line = PadRight(name, kAssetDescriptionWidth);
    line += "  ";
    line += OwnershipLetter(TrimBlanks(ownershipName));
    line += "  ";
    line += AlignRight(value, kAssetAmountWidth);
    line += ' ';
    line += AlignRight(debt, kAssetAmountWidth);
    return line;
}

std::string AssetLineDescription(std::string_view line) { return TrimBlanks(CharSlice(line, 0, 30)); }

// The 32 characters include the two blanks after the description; trimming removes them again.
std::string AssetLineDocumentDescription(std::string_view line) { return TrimBlanks(CharSlice(line, 0, 32)); }

char AssetLineOwnership(std::string_view line) {
    // Position 33 is index 32. A line shorter than 33 characters yields a blank rather than a
    // letter.
    const std::string letter = CharSlice(line, 32, 1);
    return letter.size() == 1 ? letter[0] : ' ';
}

std::string AssetLineMarketValue(std::string_view line) { return TrimBlanks(CharSlice(line, 35, 11)); }

// The slice starts at index 46 and takes 12 characters, so it includes the separating blank, which
// trimming removes.
std::string AssetLineEncumbrance(std::string_view line) { return TrimBlanks(CharSlice(line, 46, 12)); }

double AssetLineNetValue(std::string_view line) {
    // For a market value "1500.00" and an encumbrance "250.00" this gives 1250.
    return LeadingNumber(AssetLineMarketValue(line)) - LeadingNumber(AssetLineEncumbrance(line));
}

}  // namespace brenmoor
