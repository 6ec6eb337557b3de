/*
 * Tests the finance calculator commands by scripting a FakeUserDialogs. Each test queues answers
 * in the order the command asks for them: OK to the introduction, text for each input box, then
 * Yes or No for the questions. It runs one command and checks the prompts, the messages and any
 * returned schedule. The fixture's dialogs_ serves a whole test and is cleared between runs, and
 * TearDown checks that every queued answer was used. Most worked numbers use a 10,000 loan at 12 %
 * a year over 12 months, that is 1 % a month.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/text/TextFile.h"
#include "session/FinanceCommands.h"
#include "support/FakeFileChooser.h"
#include "support/FakeUserDialogs.h"

namespace {

namespace fs = std::filesystem;
using namespace brenmoor;
using brenmoor::testing::FakeFileChooser;
using brenmoor::testing::FakeUserDialogs;
using Kind = FakeUserDialogs::Kind;

class FinanceCommandsTest : public ::testing::Test {
protected:
    // A leftover answer means a command asked fewer boxes than the script assumed, so it fails the
    // test even when every other check passes.
    void TearDown() override { EXPECT_EQ(dialogs_.UnusedAnswers(), 0u); }

    // OK to the introduction, then the answers to the input boxes in order.
    void Answer(std::initializer_list<const char*> texts) {
        dialogs_.AnswerOk();
        for (const char* text : texts) dialogs_.AnswerText(text);
    }
    // The final dialog shown, usually the result or the closing message.
    const FakeUserDialogs::Shown& Last() const { return dialogs_.shown().back(); }
    // Only input boxes count as prompts, so messages and Yes/No dialogs do not shift the
    // comparison.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const auto& shown : dialogs_.shown()) {
            if (shown.kind == Kind::Text) prompts.push_back(shown.text);
        }
        return prompts;
    }

    FakeUserDialogs dialogs_;
};

TEST_F(FinanceCommandsTest, MonthlyPaymentOfTheExampleLoan) {
    // A rate typed as a fraction is the same as one typed as a percentage.
    for (const char* rate : {"12", "0.12"}) {
        dialogs_.Clear();
        // Debt, rate and number of payments, in the order asked; "0.12" must give the same 1 % a
        // month as "12".
        Answer({"10000", rate, "12"});
        dialogs_.AnswerYes();  // at the end of the month
        dialogs_.AnswerYes();  // the breakdown
        const auto schedule = FindMonthlyPayment(dialogs_);
        // Six dialogs: the introduction, three input boxes, the end-of-month question, and the
        // results with the breakdown question.
        ASSERT_EQ(dialogs_.shown().size(), 6u) << rate;
        const auto& intro = dialogs_.shown()[0];
        EXPECT_EQ(intro.kind, Kind::OkCancel);
        EXPECT_EQ(intro.title, "Finance Calculator");
        EXPECT_TRUE(intro.text.starts_with("FIND THE MONTHLY PAYMENT FOR A DEBT\n\n"
                                           "This program returns monthly payments of an equal value on a debt or "
                                           "loan.\n\nAfterwards, "))
            << intro.text;
        EXPECT_EQ(Prompts(), (std::vector<std::string>{"How much is the debt or loan?",
                                                       "What is the annual percentage rate? \n\nIf 10% then enter 10.",
                                                       "How many monthly payments will be made?"}));
        EXPECT_EQ(dialogs_.shown()[4].text, "Will payments be made at the end of month?");
        EXPECT_EQ(Last().kind, Kind::YesNo);
        // 10,000 × 0.01 / (1 − 1.01^−12) rounds to 888.49; twelve payments make 10,661.85, of
        // which 661.85 is interest.
        EXPECT_EQ(Last().text,
                  "Amount of Debt or Loan\t10,000.00\n"
                  "Annual interest rate\t\t12%\n"
                  "Number of monthly payments\t12\n"
                  "Payment type\t\tEnding Period\n\n"
                  "RESULTS\n\n"
                  "The monthly payment is \t888.49\n"
                  "Total interest on debt is \t661.85\n"
                  "The total of all payments is \t10,661.85\n\n"
                  "Would you like a breakdown of the principal and interest per period?");
        ASSERT_TRUE(schedule) << rate;
        ASSERT_EQ(schedule->size(), 12u);
        // Period 1 of year 1: the interest is 1 % of 10,000, that is 100.00, and the other 788.49
        // of the 888.49 payment repays principal.
        EXPECT_EQ(ScheduleListLine(schedule->front()), "    1/1            888.49           788.49           100.00");
    }
}

TEST_F(FinanceCommandsTest, MonthlyPaymentAtTheBeginningAndWithoutInterest) {
    Answer({"10000", "12", "12"});
    dialogs_.AnswerNo();  // at the beginning
    dialogs_.AnswerNo();  // no breakdown
    // With the breakdown declined, no schedule is returned.
    EXPECT_FALSE(FindMonthlyPayment(dialogs_));
    EXPECT_NE(Last().text.find("Payment type\t\tBeginning Period\n"), std::string::npos);
    // Paid at the start of each month, the payment is the end-of-month one divided by 1.01: 888.49
    // / 1.01 = 879.69.
    EXPECT_NE(Last().text.find("The monthly payment is \t879.69\n"), std::string::npos);

    dialogs_.Clear();
    Answer({"1200", "", "12"});  // no rate: an interest-free loan
    dialogs_.AnswerYes();
    dialogs_.AnswerNo();
    EXPECT_FALSE(FindMonthlyPayment(dialogs_));
    // The empty rate shows as 0 %, and the payment is simply 1,200 / 12.
    EXPECT_NE(Last().text.find("Annual interest rate\t\t0%\n"), std::string::npos);
    EXPECT_NE(Last().text.find("The monthly payment is \t100.00\nTotal interest on debt is \t0.00\n"),
              std::string::npos);
}

TEST_F(FinanceCommandsTest, ScheduleStopsAtSixtyYears) {
    // 800 monthly payments cover more than 60 years; the schedule is cut at 720 rows with a
    // message, and its last row is period 720.
    Answer({"250000", "6", "800"});
    dialogs_.AnswerYes();
    dialogs_.AnswerYes();
    const auto schedule = FindMonthlyPayment(dialogs_);
    EXPECT_EQ(dialogs_.Messages(),
              std::vector<std::string>{"This program can only display up to 60 years (720 monthly periods)."});
    ASSERT_TRUE(schedule);
    EXPECT_EQ(schedule->size(), 720u);
    EXPECT_EQ(schedule->back().period, 720);
}

// Every calculation with its answers up to a required box, which is then
// cancelled (answered empty).
TEST_F(FinanceCommandsTest, CancellingARequiredBoxEndsTheCalculation) {
    // run is a std::function so that the free commands and the wrapped FindMonthlyPayment, whose
    // result is ignored, fit one type.
    struct Case {
        const char* what;
        std::function<void(UserDialogs&)> run;
        std::vector<const char*> answers;  // the last is the cancelled one
        const char* message;
    };
    const auto payment = [](UserDialogs& d) { FindMonthlyPayment(d); };
    // A zero count or payment ends a calculation just as an empty box does. An empty end-of-life
    // value is accepted, so the depreciation life case cancels on its third box.
    // FindInterestRate's cancel texts are matched exactly, digit included.
    const Case cases[] = {
        {"payment: debt", payment, {""}, "Calculation cancelled"},
        {"payment: count", payment, {"1000", "5", ""}, "Calculation cancelled"},
        {"months: rate", FindMonthsToRepay, {"1000", ""}, "Calculation cancelled"},
        {"months: payment", FindMonthsToRepay, {"1000", "5", "0"}, "Calculation cancelled"},
        {"interest: count", FindInterestOwed, {"1000", "5", ""}, "Calculation cancelled"},
        {"rate: debt", FindInterestRate, {""}, "Calculation cancelled0"},
        {"rate: count", FindInterestRate, {"1000", "100", "0"}, "Calculation cancelled0"},
        {"future: saving", FindFutureValue, {""}, "Calculation cancelled"},
        {"future: months", FindFutureValue, {"100", "5", ""}, "Calculation cancelled"},
        {"depreciation: cost", FindAssetDepreciation, {""}, "Calculation cancelled"},
        {"depreciation: life", FindAssetDepreciation, {"1000", "", ""}, "Calculation cancelled"},
    };
    for (const Case& c : cases) {
        dialogs_.Clear();
        dialogs_.AnswerOk();
        for (const char* answer : c.answers) dialogs_.AnswerText(answer);
        c.run(dialogs_);
        EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{c.message}) << c.what;
        // As many prompts as answers shows that nothing is asked after the cancelling box.
        EXPECT_EQ(Prompts().size(), c.answers.size()) << c.what;
    }

    // Cancel on the introduction asks nothing more.
    dialogs_.Clear();
    // Cancel on the introduction shows nothing more, not even the cancel message.
    dialogs_.AnswerCancel();
    FindFutureValue(dialogs_);
    EXPECT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_TRUE(dialogs_.shown()[0].text.starts_with("FUTURE VALUE\n\nThis example returns"));
}

// Letters typed for a number are asked again with a short message instead
// of ending the calculation; the calculation then goes on with the number.
TEST_F(FinanceCommandsTest, LettersForANumberAreAskedAgain) {
    const std::string again = "Please type a number, or click Cancel to end the calculation.";
    // Each word is followed by a number for the same box; at 888.49 a month, the loan from the
    // first test takes 12 months.
    Answer({"ten thousand", "10000", "twelve", "12", "888.49"});
    dialogs_.AnswerYes();
    FindMonthsToRepay(dialogs_);
    EXPECT_EQ(dialogs_.Messages(),
              (std::vector<std::string>{again, again, "It will take 12 months to pay off this debt or loan."}));
    // A rejected box is asked again with the same prompt, so each of the first two prompts appears
    // twice.
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"How much is the debt or loan?", "How much is the debt or loan?",
                                                   "What is the annual percentage rate of the debt or loan? If 10% then enter 10.",
                                                   "What is the annual percentage rate of the debt or loan? If 10% then enter 10.",
                                                   "How much will be paid each month?"}));

    // Cancel after the message still ends it; a number with text after it is
    // read as before ("12abc" is 12).
    dialogs_.Clear();
    Answer({"x", ""});
    FindFutureValue(dialogs_);
    EXPECT_EQ(dialogs_.Messages(), (std::vector<std::string>{again, "Calculation cancelled"}));
    dialogs_.Clear();
    // Only the leading number is read, so "12%" and "12 months" both give 12 and the result
    // matches the 12-month loan.
    Answer({"10000", "12%", "12 months"});
    dialogs_.AnswerYes();
    FindInterestOwed(dialogs_);
    EXPECT_EQ(Last().text, "There is a total of 661.85 in interest for this debt or loan.");
}

TEST_F(FinanceCommandsTest, MonthsToRepay) {
    Answer({"10000", "12", "888.49"});
    dialogs_.AnswerYes();
    FindMonthsToRepay(dialogs_);
    EXPECT_EQ(Last().text, "It will take 12 months to pay off this debt or loan.");

    // 22.4 months are 23.
    dialogs_.Clear();
    // 0.12 a year is 1 % a month, and 500 a month needs −ln(1 − 0.01 × 10,000 / 500) / ln(1.01) ≈
    // 22.4 payments, which rounds up to whole months.
    Answer({"10000", "0.12", "500"});
    dialogs_.AnswerYes();
    FindMonthsToRepay(dialogs_);
    EXPECT_EQ(Last().text, "It will take 23 months to pay off this debt or loan.");

    // A payment that never covers the interest.
    dialogs_.Clear();
    // The first month's interest, 1 % of 10,000, equals the whole payment of 100, so no count
    // exists and the cancel text is shown.
    Answer({"10000", "12", "100"});
    dialogs_.AnswerYes();
    FindMonthsToRepay(dialogs_);
    EXPECT_EQ(Last().text, "Calculation cancelled");
}

TEST_F(FinanceCommandsTest, InterestOwedAndFutureValue) {
    Answer({"10000", "12", "12"});
    dialogs_.AnswerYes();
    FindInterestOwed(dialogs_);
    EXPECT_EQ(Last().text, "There is a total of 661.85 in interest for this debt or loan.");

    dialogs_.Clear();
    Answer({"100", "6", "12"});
    dialogs_.AnswerYes();
    dialogs_.AnswerText("");  // nothing saved yet: not required
    FindFutureValue(dialogs_);
    // At 6 % a year, 0.5 % a month, 100 paid at each month's end grows to 100 × (1.005^12 − 1) /
    // 0.005 = 1,233.56.
    EXPECT_EQ(Last().text, "This savings will be worth 1,233.56.");

    dialogs_.Clear();
    Answer({"100", "6", "12"});
    dialogs_.AnswerNo();
    dialogs_.AnswerText("1000");
    // Moving the payments to the start of each month multiplies 1,233.56 by 1.005 to give
    // 1,239.72, and 1,000 × 1.005^12 adds 1,061.68, for 2,301.40.
    FindFutureValue(dialogs_);
    // 100 a month at the beginning plus 1,000 now.
    EXPECT_EQ(Last().text, "This savings will be worth 2,301.40.");
}

TEST_F(FinanceCommandsTest, InterestRateBehindAPayment) {
    Answer({"10000", "888.49", "12"});
    dialogs_.AnswerYes();
    FindInterestRate(dialogs_);
    // The rate is worked back from the 888.49 payment of the first test, so it comes out at 12.00.
    EXPECT_EQ(Last().text, "The interest rate is 12.00 percent.");
    EXPECT_TRUE(dialogs_.shown()[0].text.starts_with(
        "FIND THE INTEREST RATE BEHIND A DEBT PAYMENT\n\nINTEREST ON A DEBT\n\nThis program"));

    dialogs_.Clear();
    Answer({"1000", "50", "12"});
    // No Yes is queued: 50 × 12 = 600 is below the 1,000 debt, so the command stops with its
    // message before asking when payments are made.
    FindInterestRate(dialogs_);
    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{"Payments are less than loan amount"});

    // So many payments that the rate's equation overflows: no answer.
    dialogs_.Clear();
    Answer({"1", "1", "1000000"});
    dialogs_.AnswerYes();
    FindInterestRate(dialogs_);
    EXPECT_EQ(Last().text, "Calculation cancelled5");
}

TEST_F(FinanceCommandsTest, AssetDepreciation) {
    // A life under a year is asked again; 30 months are 3 years.
    Answer({"10000", "1000", "6", "30", "4", "2"});
    // The script runs as follows: 6 months is refused, 30 is accepted and counted as 3 years, year
    // 4 is outside 1 to 3, and year 2 is accepted.
    FindAssetDepreciation(dialogs_);
    const std::string bounds = "You must enter at least 1 but not more than 3 years.";
    const std::vector<std::string> expectedPrompts = {
        "What's the initial cost of the asset?", "Enter the asset's value at end of its life.",
        "What's the asset's useful life in months?", "What's the asset's useful life in months?",
        "Enter year for depreciation calculation.\n\n" + bounds, "Enter year for depreciation calculation.\n\n" + bounds};
    EXPECT_EQ(Prompts(), expectedPrompts);
    // For year 2, double declining takes 2/3 of 10,000 in year 1, leaving 3,333.33, then 2/3 of
    // that, 2,222.22. Straight line is (10,000 − 1,000) / 3, and sum-of-years gives 9,000 × 2/6.
    EXPECT_EQ(dialogs_.Messages(),
              (std::vector<std::string>{
                  "Asset life must be a year or more.", bounds,
                  "Depreciation of Assets\n\n"
                  "Initial Cost:           10000 \n"
                  "End of life value:    1000 \n"
                  "Useful life (months): 30 \n"
                  "Double declining balance method for year 2 is  $2,222.22.\n"
                  "Straight line depreciation is $3,000.00 per year.\n"
                  "Sum-of-years depreciation for year 2 is $3,000.00."}));

    // Year 0 and a part of a year are outside the bounds; a word is asked
    // again; Cancel ends it.
    dialogs_.Clear();
    // An empty end-of-life value is accepted and 12 months make a single year, so the bounds are 1
    // to 1. Both 0 and 1.5 get the bounds message, "one" gets the number message, and the empty
    // box ends the calculation.
    Answer({"10000", "", "12", "0", "1.5", "one", ""});
    FindAssetDepreciation(dialogs_);
    EXPECT_EQ(dialogs_.Messages(),
              (std::vector<std::string>{"You must enter at least 1 but not more than 1 years.",
                                        "You must enter at least 1 but not more than 1 years.",
                                        "Please type a number, or click Cancel to end the calculation.",
                                        "Calculation cancelled"}));
    // The introduction speaks of the months that are asked.
    EXPECT_NE(dialogs_.shown()[0].text.find("the useful life of the asset in months"), std::string::npos);

    // A salvage value above the cost is a spreadsheet error.
    dialogs_.Clear();
    // Every box is answered with 24 months and year 1, so only the salvage value above the cost
    // ends the calculation.
    Answer({"1000", "5000", "24", "1"});
    FindAssetDepreciation(dialogs_);
    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{"Calculation cancelled"});
}

TEST_F(FinanceCommandsTest, SavesTheScheduleAsCsv) {
    // A folder per process id keeps parallel runs apart; it is removed at the end of the test.
    const fs::path folder = fs::temp_directory_path() / ("brenmoor-finance-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // One row with an unrounded payment: the file must show it to two decimals, print 100 as
    // 100.00, and end every row, header included, with CRLF.
    const std::vector<ScheduleLine> lines = {{1, 1, 888.4878867834169, 788.49, 100}};
    const std::string csv = "Period,Year,Payment,Principal,Interest\r\n1,1,888.49,788.49,100.00\r\n";
    FakeFileChooser chooser;

    chooser.Choose(folder / "loan");  // ".csv" is added
    EXPECT_TRUE(SaveScheduleAsCsv(dialogs_, chooser, folder, lines));
    EXPECT_EQ(ReadFileBytes(folder / "loan.csv"), csv);
    ASSERT_EQ(chooser.asked().size(), 1u);
    EXPECT_TRUE(chooser.asked()[0].save);
    EXPECT_EQ(chooser.asked()[0].request.folder, folder);
    EXPECT_EQ(chooser.asked()[0].request.filters.front().patterns, "*.csv");

    // An existing file is replaced only after a Yes.
    WriteFileSafely(folder / "old.csv", "keep");
    chooser.Choose(folder / "old.csv");
    // No to the replace question makes the save return false and leaves the old contents in place.
    dialogs_.AnswerNo();
    EXPECT_FALSE(SaveScheduleAsCsv(dialogs_, chooser, folder, lines));
    EXPECT_EQ(ReadFileBytes(folder / "old.csv"), "keep");
    EXPECT_EQ(Last().text, (folder / "old.csv").string() + " already exists.\n\nDo you want to replace it?");
    chooser.Choose(folder / "old.csv");
    dialogs_.AnswerYes();
    EXPECT_TRUE(SaveScheduleAsCsv(dialogs_, chooser, folder, lines));
    EXPECT_EQ(ReadFileBytes(folder / "old.csv"), csv);

    // Cancelled, and a folder that cannot be written.
    chooser.Cancel();
    EXPECT_FALSE(SaveScheduleAsCsv(dialogs_, chooser, folder, lines));
    // A path inside a folder that does not exist cannot be written; the message names the full
    // chosen path.
    chooser.Choose(folder / "missing" / "plan.csv");
    EXPECT_FALSE(SaveScheduleAsCsv(dialogs_, chooser, folder, lines));
    EXPECT_EQ(dialogs_.Messages().back(),
              "The schedule could not be saved as " + (folder / "missing" / "plan.csv").string() + ".");
    fs::remove_all(folder);
}

}  // namespace
