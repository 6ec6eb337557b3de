/*
 * Packs an expense description and monthly amount into one fixed-width line and reads either part
 * back. It also turns a category's suggested items into zero-amount lines.
 */
#include "core/model/ExpenseLine.h"

#include "core/text/FixedWidthText.h"
#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"

namespace brenmoor {

std::string BuildExpenseLine(std::string_view description, std::string_view monthlyAmount) {
    const std::string amount = CommitAmountText(TrimBlanks(monthlyAmount));
    const std::string name = CharSlice(TrimBlanks(description), 0, kExpenseDescriptionWidth - 1);
    return PadRight(name, kExpenseDescriptionWidth) + AlignRight(amount, kExpenseAmountWidth);
}

std::string ExpenseLineDescription(std::string_view line) {
    return TrimBlanks(CharSlice(line, 0, kExpenseDescriptionWidth));
}

std::string ExpenseLineAmount(std::string_view line) { return TrimBlanks(CharSlice(line, kExpenseDescriptionWidth)); }

double ExpenseLineAmountValue(std::string_view line) {
    // This starts one column earlier than ExpenseLineAmount, at the description's blank last
    // column, so an overlong amount that was appended unpadded is still read.
    return LeadingNumber(CharSlice(line, kExpenseDescriptionWidth - 1));
}

std::vector<std::string> SuggestedExpenseLines(ExpenseCategory category) {
    std::vector<std::string> lines;
    // Each item is built with "0", which BuildExpenseLine rewrites the way it rewrites every
    // amount.
    for (std::string_view item : TextOf(category).suggestedItems) lines.push_back(BuildExpenseLine(item, "0"));
    return lines;
}

}  // namespace brenmoor
