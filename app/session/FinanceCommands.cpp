#include "session/FinanceCommands.h"

#include <cmath>
#include <string>

#include "core/finance/FinanceFunctions.h"
#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"
#include "core/text/TextFile.h"
#include "session/CsvFileChoice.h"
#include "session/FileChooser.h"
#include "session/UserDialogs.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCancelled = "Calculation cancelled";
// The monthly payment's own spelling.
constexpr const char* kPaymentCancelled = "Calculation Cancelled";
constexpr const char* kNotANumber = "Please type a number, or click Cancel to end the calculation.";
constexpr const char* kTooManyPeriods = "This program can only display up to 60 years (720 monthly periods).";
// What the interest rate calculation reports after its message: 0 when
// nothing failed, 5 (an invalid argument) when no rate answers the payments.
constexpr int kNoError = 0;
constexpr int kNoAnswerError = 5;

constexpr const char* kSaveTitle = "Save Schedule as CSV";

std::string Money(double value) { return FormatPicture(value, "###,###,##0.00"); }

enum Button { kMonthlyPayment, kMonthsToRepay, kInterestOwed, kInterestRate, kFutureValue, kAssetDepreciation };

// One calculation's conversation with the user.
class Calculation {
public:
    explicit Calculation(UserDialogs& dialogs) : dialogs_(dialogs) {}

    // The introduction: the button's caption in capitals, then the
    // explanation; false for Cancel.
    bool Introduce(Button button, const std::string& explanation) {
        return dialogs_.AskOkCancel(UpperCase(kFinanceCalculatorButtons[button]) + "\n\n" + explanation,
                                    kFinanceCalculatorTitle);
    }

    // The answer as typed; empty when the box was cancelled. Letters typed
    // where a number is asked are not taken for 0: the question comes again
    // until a number is typed or the box is cancelled.
    std::string AskText(const std::string& prompt) {
        for (;;) {
            const auto answer = dialogs_.AskText(prompt, kFinanceCalculatorTitle);
            if (!answer) return {};
            if (StartsWithNumber(*answer)) return *answer;
            Tell(kNotANumber);
        }
    }

    double AskNumber(const std::string& prompt) { return LeadingNumber(AskText(prompt)); }

    // A required answer: nothing (the user has been told) when it reads as 0.
    std::optional<double> AskRequired(const std::string& prompt) {
        const double value = AskNumber(prompt);
        if (value == 0) {
            Tell(kCancelled);
            return std::nullopt;
        }
        return value;
    }

    // The monthly rate of an annual rate as typed.
    static double MonthlyRate(double typed) { return AnnualRate(typed) / 12; }
    static double AnnualRate(double typed) { return typed > 1 ? typed / 100 : typed; }

    // Timing 0 (end of the month) for Yes, 1 (beginning) for No.
    int AskTiming(const std::string& question) {
        return dialogs_.AskYesNo(question, kFinanceCalculatorTitle, true) ? 0 : 1;
    }

    bool AskYesNo(const std::string& question) { return dialogs_.AskYesNo(question, kFinanceCalculatorTitle, true); }

    void Tell(const std::string& text) { dialogs_.ShowMessage(text, kFinanceCalculatorTitle); }

private:
    UserDialogs& dialogs_;
};

}  // namespace

std::optional<std::vector<ScheduleLine>> FindMonthlyPayment(UserDialogs& dialogs) {
    Calculation c(dialogs);
    if (!c.Introduce(kMonthlyPayment,
                     "This program returns monthly payments of an equal value on a debt or loan.\n\n"
                     "Afterwards, you will be offered a breakdown of principal and interest.\n\n"
                     "You provide the amount of the debt or loan, the annual interest percentage rate, the payment "
                     "period, the total number of payments, and whether the payment is due at the beginning or end "
                     "of the payment period.  The future value of the debt is assumed to be zero.")) {
        return std::nullopt;
    }
    const auto debt = c.AskRequired("How much is the debt or loan?");
    if (!debt) return std::nullopt;
    // Not required: 0 is an interest-free loan.
    const double typedRate = c.AskNumber("What is the annual percentage rate? \n\nIf 10% then enter 10.");
    const std::string countText = c.AskText("How many monthly payments will be made?");
    const double payments = LeadingNumber(countText);
    if (payments == 0) {
        c.Tell(kCancelled);
        return std::nullopt;
    }
    const int timing = c.AskTiming("Will payments be made at the end of month?");
    const double monthlyRate = Calculation::MonthlyRate(typedRate);
    const double payment = std::fabs(Pmt(monthlyRate, payments, *debt, 0, timing));
    const double total = payments * payment;
    if (!std::isfinite(total - *debt)) {
        c.Tell(kPaymentCancelled);
        return std::nullopt;
    }
    const std::string result =
        "Amount of Debt or Loan\t" + Money(*debt) + "\n" +
        "Annual interest rate\t\t" + FormatPlainNumber(100 * Calculation::AnnualRate(typedRate)) + "%\n" +
        "Number of monthly payments\t" + countText + "\n" +
        "Payment type\t\t" + (timing == 0 ? "Ending Period" : "Beginning Period") + "\n\n" +
        "RESULTS\n\n" +
        "The monthly payment is \t" + Money(payment) + "\n" +
        "Total interest on debt is \t" + Money(total - *debt) + "\n" +
        "The total of all payments is \t" + Money(total) + "\n\n" +
        "Would you like a breakdown of the principal and interest per period?";
    if (!c.AskYesNo(result)) return std::nullopt;

    if (payments > kMaxSchedulePeriods) c.Tell(kTooManyPeriods);
    std::vector<ScheduleLine> lines = PaymentSchedule(monthlyRate, payments, *debt, timing, payment);
    for (const ScheduleLine& line : lines) {
        if (!std::isfinite(line.principal) || !std::isfinite(line.interest)) {
            c.Tell(kPaymentCancelled);
            return std::nullopt;
        }
    }
    return lines;
}

void FindMonthsToRepay(UserDialogs& dialogs) {
    Calculation c(dialogs);
    if (!c.Introduce(kMonthsToRepay,
                     "This program returns the number of periods over which payments must be made to pay off a "
                     "debt or loan.\n\n"
                     "You will need to provide the interest percentage rate per period, the payment, and whether "
                     "the payment is due at the beginning or end of the payment period. The future value is assumed "
                     "to be zero.")) {
        return;
    }
    const auto debt = c.AskRequired("How much is the debt or loan?");
    if (!debt) return;
    const auto rate = c.AskRequired("What is the annual percentage rate of the debt or loan? If 10% then enter 10.");
    if (!rate) return;
    const auto payment = c.AskRequired("How much will be paid each month?");
    if (!payment) return;
    const int timing = c.AskTiming("Will payments be made at the end of each month?");
    const auto months = Nper(Calculation::MonthlyRate(*rate), -*payment, *debt, 0, timing);
    if (!months) return c.Tell(kCancelled);
    double whole = std::floor(*months);
    if (whole < *months) whole += 1;
    c.Tell("It will take " + FormatPlainNumber(whole) + " months to pay off this debt or loan.");
}

void FindInterestOwed(UserDialogs& dialogs) {
    Calculation c(dialogs);
    if (!c.Introduce(kInterestOwed,
                     "This program calculates how much of a payment is interest when all the payments are of equal "
                     "value.\n\n"
                     "You must provide the interest percentage rate per period, the payment period for which the "
                     "interest portion is desired, the total number of payments, the present value or principal of "
                     "the loan, and whether the payment is due at the beginning or end of the payment period. The "
                     "future value is assumed to be zero.")) {
        return;
    }
    const auto debt = c.AskRequired("How much is the debt or loan?");
    if (!debt) return;
    const auto rate = c.AskRequired("What is the annual percentage rate?\nIf 10% then enter 10.");
    if (!rate) return;
    const auto payments = c.AskRequired("How many monthly payments?");
    if (!payments) return;
    const int timing = c.AskTiming("Will payments be made at end of the month?");
    double total = 0;
    for (double period = 1; period <= *payments; ++period) {
        total += Ipmt(Calculation::MonthlyRate(*rate), period, *payments, -*debt, 0, timing);
    }
    if (!std::isfinite(total)) return c.Tell(kCancelled);
    c.Tell("There is a total of " + Money(total) + " in interest for this debt or loan.");
}

void FindInterestRate(UserDialogs& dialogs) {
    Calculation c(dialogs);
    if (!c.Introduce(kInterestRate,
                     "INTEREST ON A DEBT\n\n"
                     "This program calculates the interest rate of a debt or loan given the total number of "
                     "payments, the amount of the loan payment, the present value or principal of the loan, the "
                     "future value of the loan, and whether the payment is due at the beginning or end of the "
                     "payment period.")) {
        return;
    }
    const std::string cancelled = kCancelled + std::to_string(kNoError);
    const double debt = c.AskNumber("How much is the debt?");
    if (debt == 0) return c.Tell(cancelled);
    const double payment = c.AskNumber("What is the monthly payment?");
    if (payment == 0) return c.Tell(cancelled);
    const double payments = c.AskNumber("How many monthly payments will be made?");
    if (payments == 0) return c.Tell(cancelled);
    if (debt > payments * payment) return c.Tell("Payments are less than loan amount");
    const int timing = c.AskTiming("Are payments at the end of the month?");
    const auto rate = Rate(payments, -payment, debt, 0, timing, 0.1);
    if (!rate || !std::isfinite(*rate * 12 * 100)) return c.Tell(kCancelled + std::to_string(kNoAnswerError));
    c.Tell("The interest rate is " + FormatPicture(std::round(*rate * 12 * 100), "##0.00") + " percent.");
}

void FindFutureValue(UserDialogs& dialogs) {
    Calculation c(dialogs);
    if (!c.Introduce(kFutureValue,
                     "This example returns the future value of an investment given the percentage rate that accrues "
                     "per period, the total number of payments, the payment, the current value of the investment, "
                     "and whether the payment is made at the beginning or end of the payment period.")) {
        return;
    }
    const auto saving = c.AskRequired("How much do you plan to save each month?");
    if (!saving) return;
    const auto rate = c.AskRequired("Enter the expected interest annual percentage rate.");
    if (!rate) return;
    const auto months = c.AskRequired("For how many months do you expect to save?");
    if (!months) return;
    const int timing = c.AskTiming("Will payments be made at the end of the month?");
    const double balance = c.AskNumber("How much is in this savings account now?");
    const double value = Fv(Calculation::MonthlyRate(*rate), *months, -*saving, -balance, timing);
    if (!std::isfinite(value)) return c.Tell(kCancelled);
    c.Tell("This savings will be worth " + Money(value) + ".");
}

void FindAssetDepreciation(UserDialogs& dialogs) {
    Calculation c(dialogs);
    if (!c.Introduce(kAssetDepreciation,
                     "This program returns the depreciation of an asset using the Double Declining Balance method, "
                     "Straight Line depreciation and the 'Sum-Of-Years' method. \n\n"
                     "You will need to provide the initial cost, the salvage value at the end of the asset's useful "
                     "life, the useful life of the asset in months, and the year of its life for which the "
                     "depreciation is calculated.")) {
        return;
    }
    const std::string costText = c.AskText("What's the initial cost of the asset?");
    const double cost = LeadingNumber(costText);
    if (cost == 0) return c.Tell(kCancelled);
    const std::string salvageText = c.AskText("Enter the asset's value at end of its life.");
    const double salvage = LeadingNumber(salvageText);
    std::string monthsText;
    double months = 0;
    for (;;) {
        monthsText = c.AskText("What's the asset's useful life in months?");
        months = LeadingNumber(monthsText);
        if (months == 0) return c.Tell(kCancelled);
        if (months >= 12) break;
        c.Tell("Asset life must be a year or more.");
    }
    const double life = std::ceil(months / 12);
    const std::string bounds = "You must enter at least 1 but not more than " + FormatPlainNumber(life) + " years.";
    double year = 0;
    for (;;) {
        const std::string typed = c.AskText("Enter year for depreciation calculation.\n\n" + bounds);
        if (typed.empty()) return c.Tell(kCancelled);
        const auto answer = WholeNumberText(typed);
        year = answer.value_or(0);
        if (answer && year == std::floor(year) && year >= 1 && year <= life) break;
        c.Tell(bounds);
    }
    const double ddb = Ddb(cost, salvage, life, year);
    const double sln = Sln(cost, salvage, life);
    const double syd = Syd(cost, salvage, life, year);
    if (!std::isfinite(ddb) || !std::isfinite(sln) || !std::isfinite(syd)) return c.Tell(kCancelled);
    const auto money = [](double value) { return FormatPicture(value, "###,##0.00"); };
    const std::string y = FormatPlainNumber(year);
    c.Tell("Depreciation of Assets\n\n"
           "Initial Cost:           " + costText + " \n" +
           "End of life value:    " + salvageText + " \n" +
           "Useful life (months): " + monthsText + " \n" +
           "Double declining balance method for year " + y + " is  $" + money(ddb) + ".\n" +
           "Straight line depreciation is $" + money(sln) + " per year.\n" +
           "Sum-of-years depreciation for year " + y + " is $" + money(syd) + ".");
}

bool SaveScheduleAsCsv(UserDialogs& dialogs, FileChooser& chooser, const fs::path& folder,
                       const std::vector<ScheduleLine>& lines) {
    const auto file = ChooseCsvFileToSave(dialogs, chooser, kSaveTitle, folder, "Payment Schedule.csv");
    if (!file) return false;
    if (!WriteFileSafely(*file, ScheduleCsv(lines))) {
        dialogs.ShowMessage("The schedule could not be saved as " + file->string() + ".", kSaveTitle,
                            MessageIcon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace brenmoor
