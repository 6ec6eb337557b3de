#pragma once

#include <string>
#include <string_view>

namespace brenmoor {

// An installment or other debt, held as one 54-character line:
//   1-30  description, left-aligned, padded with blanks
//  31-32  two blanks
//  33-42  monthly payment, right-aligned
//  43-44  two blanks
//  45-54  balance due, right-aligned
// Installments keep the order in which they were added.
inline constexpr std::size_t kInstallmentLineWidth = 54;
inline constexpr std::size_t kInstallmentDescriptionWidth = 30;
inline constexpr std::size_t kInstallmentAmountWidth = 10;

// Add and Replace on the installment page: the three texts trimmed, the
// description padded (and cut) to 30, the amounts right-aligned in 10. An
// amount longer than 10 is kept whole and makes the line longer.
std::string BuildInstallmentLine(std::string_view description, std::string_view monthlyPayment,
                                 std::string_view balanceDue);

std::string InstallmentLineDescription(std::string_view line);  // the first 30 characters, trimmed

// Positions 33-42 and 45-54, trimmed. A line longer than 54 characters
// holds an amount that did not fit its column; its amounts are then read as
// the words after position 32.
std::string InstallmentLineMonthlyPayment(std::string_view line);
std::string InstallmentLineBalanceDue(std::string_view line);

}  // namespace brenmoor
