#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/finance/PaymentSchedule.h"

namespace brenmoor {

class FileChooser;
class UserDialogs;

// The finance calculator's buttons, top to bottom; the first six are the
// calculations below, in this order.
inline constexpr const char* kFinanceCalculatorButtons[] = {
    "Find the monthly payment for a debt",
    "Monthly payment known, find the number of months to repay a debt",
    "Find the interest owed on a debt",
    "Find the interest rate behind a debt payment",
    "Future Value",
    "Asset Depreciation (DDB Method, Straight Line, Sum of Years)",
    "Calculator",
    "Exit",
};

inline constexpr const char* kFinanceCalculatorTitle = "Finance Calculator";

// Each calculation introduces itself (OK goes on, Cancel ends it), asks its
// questions in input boxes and Yes/No boxes and shows its result in a
// message. Answers are read with LeadingNumber; an annual rate above 1 is a
// percentage (8 means 8 %), else a fraction; payments are monthly. An
// answer that does not begin with a number (letters typed) is asked again
// after a short message; Cancel ends. A required answer that reads as 0
// (a cancelled box included) ends the calculation with "Calculation
// cancelled", and so does a result the spreadsheet functions cannot give.

// The equal monthly payment on a debt. When the user asks for the
// breakdown, the schedule lines (at most 720; more are announced first);
// nothing otherwise.
std::optional<std::vector<ScheduleLine>> FindMonthlyPayment(UserDialogs& dialogs);

// The number of months a known monthly payment needs to pay off a debt.
void FindMonthsToRepay(UserDialogs& dialogs);

// The total interest over all payments of a debt.
void FindInterestOwed(UserDialogs& dialogs);

// The annual interest rate behind a debt's payments, to a whole percent.
void FindInterestRate(UserDialogs& dialogs);

// What monthly savings and a current balance will be worth.
void FindFutureValue(UserDialogs& dialogs);

// Double declining balance, straight line and sum-of-years depreciation of
// an asset for one year of its life.
void FindAssetDepreciation(UserDialogs& dialogs);

// "Save Schedule as CSV...": asks where (starting in `folder`), asks before
// replacing a file, and writes the schedule. False when cancelled or when
// the file could not be written (the user is told).
bool SaveScheduleAsCsv(UserDialogs& dialogs, FileChooser& chooser, const std::filesystem::path& folder,
                       const std::vector<ScheduleLine>& lines);

}  // namespace brenmoor
