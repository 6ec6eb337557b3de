#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/AffidavitCategories.h"

namespace brenmoor {

// A personal expense of Division II, held as one 39-character line:
//   1-30  description, left-aligned, padded with blanks; typed descriptions
//         have at most 29 characters, so position 30 stays blank
//  31-39  monthly amount "###0.00", right-aligned
// An amount of more than 9 characters is appended unpadded and makes the
// line longer; the readers below still find it.
inline constexpr std::size_t kExpenseLineWidth = 39;
inline constexpr std::size_t kExpenseDescriptionWidth = 30;
inline constexpr std::size_t kExpenseAmountWidth = 9;

// Add Item and Replace Item: the amount is rewritten "###0.00" (empty stays
// empty), the description trimmed and padded to 30 (a longer one is cut to
// 29, keeping position 30 blank), the amount right-aligned in 9.
std::string BuildExpenseLine(std::string_view description, std::string_view monthlyAmount);

// The first 30 characters, trimmed.
std::string ExpenseLineDescription(std::string_view line);

// The amount text as the page shows it: everything after position 30,
// trimmed (for a line of the usual width, its last 9 characters).
std::string ExpenseLineAmount(std::string_view line);

// The amount as the document counts it: LeadingNumber of everything after
// position 29 (for a line of the usual width, its last 10 characters).
double ExpenseLineAmountValue(std::string_view line);

// The category's suggested items as lines with amount "0.00", in the order
// of the category table.
std::vector<std::string> SuggestedExpenseLines(ExpenseCategory category);

}  // namespace brenmoor
