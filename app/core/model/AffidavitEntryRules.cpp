/*
 * Applies the entry-box rules of the affidavit's list pages without any window: which typed keys
 * an amount box takes, how an amount is rewritten when the box is left, which shown line a typed
 * description names, and what a clicked or named line puts back into the boxes. The fields come
 * out of a line through the AssetLine, ExpenseLine and InstallmentLine readers, and amounts are
 * rewritten with CommitAmountText. AddOrReplaceLine then puts the finished line into the page's
 * list. No state is kept between calls.
 */
#include "core/model/AffidavitEntryRules.h"

#include "core/model/AssetLine.h"
#include "core/model/ExpenseLine.h"
#include "core/model/InstallmentLine.h"
#include "core/text/FixedWidthText.h"
#include "core/text/NumberPicture.h"
#include "core/text/TextFile.h"

namespace brenmoor {

// Only the typed character and the box's current text are checked, not the cursor position. So
// "12.5" refuses a second '.', while "125" takes one anywhere. A 'u' is refused outright in a box
// that does not accept "Unknown".
AmountKey AffidavitAmountKey(std::string_view boxText, char32_t typed, bool acceptsUnknown) {
    if (typed >= U'0' && typed <= U'9') return AmountKey::accept;
    if (typed == U'.') return boxText.find('.') == std::string_view::npos ? AmountKey::accept : AmountKey::refuse;
    if (typed == U'u' && acceptsUnknown) return AmountKey::unknown;
    return AmountKey::refuse;
}

// "Unknown" is checked first so that the word is kept as it stands rather than handed to the
// amount rewriter.
std::string LeftAmountText(std::string_view text) {
    if (text == kUnknownAmount) return std::string(text);
    return CommitAmountText(text);
}

std::optional<std::size_t> FindLineByDescription(const std::vector<std::string>& lines,
                                                 std::string_view description) {
    // A description of only blanks trims to empty, so a blank box never matches a line whose
    // description column is blank.
    const std::string wanted = AsciiLowerCase(TrimBlanks(description));
    if (wanted.empty()) return std::nullopt;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Every list, expense lines included, is compared on the first kAssetDescriptionWidth (30)
        // characters. The first match wins, so with duplicate descriptions the earliest line is
        // the one found.
        if (AsciiLowerCase(TrimBlanks(CharSlice(lines[i], 0, kAssetDescriptionWidth))) == wanted) return i;
    }
    return std::nullopt;
}

AssetEntry AssetFieldsOfLine(std::string_view line) {
    // The description is left empty so the caller keeps what was typed. The amounts are taken as
    // the line holds them, trimmed but not rewritten, unlike AssetEntryOfLine.
    AssetEntry entry;
    entry.ownershipName = OwnershipName(AssetLineOwnership(line));
    entry.marketValue = AssetLineMarketValue(line);
    entry.encumbrance = AssetLineEncumbrance(line);
    return entry;
}

ExpenseEntry ExpenseAmountOfLine(std::string_view line) {
    ExpenseEntry entry;
    entry.amount = ExpenseLineAmount(line);
    return entry;
}

std::optional<std::string> OwnershipOfTypedKey(char32_t typed) {
    // Only ASCII a-z is shifted to upper case, so 'c' becomes 'C' and picks "With Child". Any
    // other character is compared unchanged.
    const char32_t upper = (typed >= U'a' && typed <= U'z') ? typed - U'a' + U'A' : typed;
    for (const OwnershipCode& code : kOwnershipCodes) {
        if (upper == static_cast<char32_t>(code.letter)) return std::string(code.name);
    }
    return std::nullopt;
}

AssetEntry AssetEntryOfLine(std::string_view line) {
    AssetEntry entry;
    entry.description = AssetLineDescription(line);
    entry.ownershipName = OwnershipName(AssetLineOwnership(line));
    // Passing through LeftAmountText keeps "Unknown" and empty amounts as they are and rewrites
    // the rest.
    entry.marketValue = LeftAmountText(AssetLineMarketValue(line));
    entry.encumbrance = LeftAmountText(AssetLineEncumbrance(line));
    return entry;
}

ExpenseEntry ExpenseEntryOfLine(std::string_view line) {
    return ExpenseEntry{ExpenseLineDescription(line), ExpenseLineAmount(line)};
}

InstallmentEntry InstallmentEntryOfLine(std::string_view line) {
    // Installment amounts go straight to CommitAmountText, since an installment box never takes
    // "Unknown".
    return InstallmentEntry{InstallmentLineDescription(line), CommitAmountText(InstallmentLineMonthlyPayment(line)),
                            CommitAmountText(InstallmentLineBalanceDue(line))};
}

std::size_t AddOrReplaceLine(std::vector<std::string>& lines, std::optional<std::size_t> replaced, std::string line,
                             bool sorted) {
    // A replaced index past the end is not an error: the call falls through and adds the line as
    // new.
    if (replaced && *replaced < lines.size()) {
        lines[*replaced] = std::move(line);
        return *replaced;
    }
    // InsertSorted puts the line after any equal line and returns its place. The unsorted path
    // appends and returns the last index.
    if (sorted) return InsertSorted(lines, std::move(line));
    lines.push_back(std::move(line));
    return lines.size() - 1;
}

}  // namespace brenmoor
