/*
 * Tests the main screen's amount inputs and related commands: a key filter for typed amounts,
 * commits that open a period selector and convert the amount to a yearly one before recalculating,
 * the focus rules while that selector is open, the wage calculator, the pension calculation driven
 * by queued dialog answers, the who-is-who summary, split custody protections, recalculation
 * triggers and the starting of outside programs. A fixture builds a session on a private program
 * folder with the guideline tables and a MainScreenInputs bound to that session. Each amount is
 * committed by focusing it, writing its text and leaving it, and most checks read the case's text
 * fields and the recalculation count afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "session/MainScreenInputs.h"
#include "session/ProgramStarter.h"
#include "session/Session.h"
#include "support/FakeUserDialogs.h"

namespace {

namespace fs = std::filesystem;
using namespace brenmoor;
using brenmoor::testing::FakeUserDialogs;

// Each AmountInput names one parent's amount field, which AmountTextOf resolves to a text in the
// support case.
constexpr AmountInput kNcWage{ParentSide::Noncustodial, AmountKind::WageIncome};
constexpr AmountInput kCWage{ParentSide::Custodial, AmountKind::WageIncome};
constexpr AmountInput kNcInterest{ParentSide::Noncustodial, AmountKind::InterestIncome};
constexpr AmountInput kNcUnionDues{ParentSide::Noncustodial, AmountKind::UnionDues};
constexpr AmountInput kNcSpousal{ParentSide::Noncustodial, AmountKind::PriorSpousalSupport};

// A program directory with the guideline tables, so that every
// recalculation runs to its end.
class MainScreenInputsTest : public ::testing::Test {
protected:
    // The process id and a counter give each fixture its own folder, so parallel test processes
    // and successive tests never share files; anything left from an earlier run is removed first.
    MainScreenInputsTest() {
        static int counter = 0;
        program_ = fs::temp_directory_path() /
                   ("brenmoor-inputs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(program_);
        fs::create_directories(program_);
        // Copies the five guideline tables brmnoc1 to brmnoc5 so that a recalculation finds them
        // and completes.
        for (int n = 1; n <= 5; ++n) {
            const std::string name = "brmnoc" + std::to_string(n);
            fs::copy_file(fs::path(BRENMOOR_DATA_DIR) / name, program_ / name);
        }
        session_.programDirectory = program_;
        session_.dialogs = &dialogs_;
    }
    ~MainScreenInputsTest() override { fs::remove_all(program_); }

    // Focus the input, type the text over what it held, leave it.
    MainScreenInputs::Commit Enter(AmountInput input, const std::string& text) {
        // Focus must come first: the input records the amount held at focus and compares it with
        // the committed one to decide between Unchanged and a conversion.
        inputs_.AmountFocused(input);
        AmountTextOf(session_.supportCase, input) = text;
        return inputs_.AmountCommitted(input);
    }

    SupportCase& c() { return session_.supportCase; }

    fs::path program_;
    FakeUserDialogs dialogs_;
    Session session_;
    // Declared after session_ so that session_ exists when inputs_ is bound to it; the declaration
    // order of these members is what guarantees that.
    MainScreenInputs inputs_{session_};
};

TEST(AmountKeyFilter, AcceptsDigitsOnePointAndBackspace) {
    struct Case {
        const char* text;
        char key;
        bool limit;
        bool accepted;
    };
    const Case cases[] = {
        {"", '5', false, true},         {"12", '.', false, true},     {"12.5", '.', false, false},
        {"12", 'a', false, false},      {"12", '-', false, false},    {"12", ',', false, false},
        {"12.5", kBackspace, false, true},
        // The noncustodial wage holds at most 8 integer digits.
        {"12345678", '9', true, false}, {"12345678", '.', true, true}, {"1234567", '8', true, true},
        {"12345678.5", kBackspace, true, true}, {"12345678.", '5', true, true},
        // The other amounts have no such rule.
        {"12345678", '9', false, true},
    };
    // A point is accepted only once, backspace always; with the limit, a ninth digit before the
    // point is refused while digits after it are not: "12345678" takes '.' and then "12345678."
    // takes '5'.
    for (const Case& k : cases) {
        EXPECT_EQ(AcceptAmountKey(k.text, k.key, k.limit), k.accepted) << k.text << " + " << k.key;
    }
    // Only the noncustodial wage has the eight-digit limit.
    EXPECT_TRUE(LimitsIntegerDigits(kNcWage));
    EXPECT_FALSE(LimitsIntegerDigits(kCWage));
}

TEST_F(MainScreenInputsTest, MonthlyWageBecomesYearlyWithOneRecalculation) {
    // The commit formats the text to two decimals and opens the period selector, with the amount
    // pending and nothing recalculated until a period is chosen.
    ASSERT_EQ(Enter(kCWage, "1500"), MainScreenInputs::Commit::PeriodSelectorOpened);
    EXPECT_EQ(c().custodial.wageIncome, "1500.00");
    EXPECT_EQ(inputs_.recalculations(), 0);
    ASSERT_TRUE(inputs_.pendingAmount().has_value());
    EXPECT_EQ(*inputs_.pendingAmount(), kCWage);

    // Monthly multiplies by 12: 1500.00 × 12 = 18000.00, followed by one recalculation; the
    // selector closes and its highlight returns to Yearly.
    inputs_.ChoosePeriod("Monthly");
    EXPECT_EQ(c().custodial.wageIncome, "18000.00");
    EXPECT_EQ(inputs_.recalculations(), 1);
    EXPECT_FALSE(inputs_.periodSelectorOpen());
    EXPECT_EQ(inputs_.highlightedPeriod(), "Yearly");
    EXPECT_EQ(c().monthlySupport, "$50.00");
}

TEST_F(MainScreenInputsTest, UnchangedAmountRunsNothingAndClearedAmountRecalculates) {
    c().noncustodial.interestIncome = "100";
    // The text changed from "100" to "100.00" but not its value, so the commit counts as
    // Unchanged, only reformats the text and opens no selector.
    EXPECT_EQ(Enter(kNcInterest, "100.00"), MainScreenInputs::Commit::Unchanged);
    EXPECT_EQ(c().noncustodial.interestIncome, "100.00");
    EXPECT_FALSE(inputs_.periodSelectorOpen());
    EXPECT_EQ(inputs_.recalculations(), 0);

    // A cleared amount needs no period and recalculates at once.
    EXPECT_EQ(Enter(kNcInterest, ""), MainScreenInputs::Commit::Recalculated);
    EXPECT_FALSE(inputs_.periodSelectorOpen());
    EXPECT_EQ(inputs_.recalculations(), 1);
}

TEST_F(MainScreenInputsTest, PeriodConversionAboveTheLimitGivesZero) {
    // Weekly multiplies by 52: 200000 × 52 = 10,400,000, over the limit, so a message is shown and
    // the amount becomes 0.00.
    Enter(kNcWage, "200000");
    inputs_.ChoosePeriod("Weekly");
    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kIncomeExceedsLimits});
    EXPECT_EQ(c().noncustodial.wageIncome, "0.00");

    dialogs_.Clear();
    // 192307.69 × 52 = 9,999,999.88 stays within the limit and is kept without a message.
    Enter(kNcWage, "192307.69");  // 9,999,999.88 a year: just within the limit
    inputs_.ChoosePeriod("Weekly");
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(c().noncustodial.wageIncome, "9999999.88");
}

TEST_F(MainScreenInputsTest, SpousalSupportConvertedExplainsTheTaxTreatment) {
    Enter(kNcSpousal, "500");
    // Biweekly multiplies by 26: 500 × 26 = 13000.00; a converted spousal support amount also
    // shows the tax treatment note.
    inputs_.ChoosePeriod("Biweekly");
    EXPECT_EQ(c().noncustodial.priorSpousalSupport, "13000.00");
    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kSpousalSupportNote});
}

TEST_F(MainScreenInputsTest, PeriodSelectorKeepsTheFocusUntilAPeriodIsChosen) {
    Enter(kNcWage, "100");
    // While the selector waits for the noncustodial wage, both focusing and leaving another input
    // send the focus back to the selector.
    EXPECT_EQ(inputs_.AmountFocused(kCWage).focus, MainScreenInputs::Focus::BackToPeriodSelector);
    EXPECT_EQ(inputs_.AmountCommitted(kCWage), MainScreenInputs::Commit::BackToPeriodSelector);

    // The highlight stops at both ends.
    inputs_.MovePeriodHighlight(-1);
    EXPECT_EQ(inputs_.highlightedPeriod(), "Yearly");
    for (int i = 0; i < 5; ++i) inputs_.MovePeriodHighlight(+1);
    EXPECT_EQ(inputs_.highlightedPeriod(), "Weekly");
    inputs_.MovePeriodHighlight(-1);
    EXPECT_EQ(inputs_.highlightedPeriod(), "Biweekly");
    inputs_.ChoosePeriod(inputs_.highlightedPeriod());
    // 100 × 26 = 2600.00 for the Biweekly period chosen from the highlight.
    EXPECT_EQ(c().noncustodial.wageIncome, "2600.00");
}

TEST_F(MainScreenInputsTest, FirstAmountOfAPageReturnsToTheAmountJustConverted) {
    Enter(kNcInterest, "100");
    inputs_.ChoosePeriod("Yearly");
    // Right after a conversion, focusing another input of the same page returns the focus to the
    // converted amount, and the pending amount is cleared.
    const auto answer = inputs_.AmountFocused(kNcWage);
    EXPECT_EQ(answer.focus, MainScreenInputs::Focus::MoveToPending);
    EXPECT_EQ(answer.moveTo, kNcInterest);
    EXPECT_FALSE(inputs_.pendingAmount().has_value());

    // A converted amount of the other page does not pull the focus over.
    Enter(kNcInterest, "200");
    inputs_.ChoosePeriod("Yearly");
    // Union dues sit on another page, so its focus is simply taken.
    EXPECT_EQ(inputs_.AmountFocused(kNcUnionDues).focus, MainScreenInputs::Focus::Take);
}

TEST_F(MainScreenInputsTest, ChildCareCountFollowsTheExpenses) {
    struct Case {
        const char* expenses;
        const char* countBefore;
        const char* countAfter;
    };
    // Entering expenses raises a count of 0 to 1 but keeps a count already set; clearing the
    // expenses sets the count to 0 whatever it was.
    const Case cases[] = {{"3000", "0", "1"}, {"3000", "2", "2"}, {"", "2", "0"}, {"", "0", "0"}};
    const AmountInput childCare{ParentSide::Custodial, AmountKind::ChildCareExpenses};
    for (const Case& k : cases) {
        c().custodial.childrenInChildCare = k.countBefore;
        Enter(childCare, k.expenses);
        // Only a non-empty amount opens the selector, so a period is chosen only when it did.
        if (inputs_.periodSelectorOpen()) inputs_.ChoosePeriod("Yearly");
        EXPECT_EQ(c().custodial.childrenInChildCare, k.countAfter) << k.expenses << " with " << k.countBefore;
    }
}

TEST_F(MainScreenInputsTest, WageCalculatorOpenKeepsThePeriodSelectorAway) {
    inputs_.SetWageCalculatorVisible(true);
    // With the wage calculator shown, the commit closes the selector instead of opening it, leaves
    // the text unformatted and recalculates nothing.
    EXPECT_EQ(Enter(kNcWage, "1234"), MainScreenInputs::Commit::PeriodSelectorClosed);
    EXPECT_FALSE(inputs_.periodSelectorOpen());
    EXPECT_EQ(c().noncustodial.wageIncome, "1234");  // left as typed
    EXPECT_EQ(inputs_.recalculations(), 0);
}

TEST_F(MainScreenInputsTest, WageCalculatorColumns) {
    const WageColumn column{"40", "10.00", "5", "15.00"};
    // Regular pay is 40 × 10.00 = 400 and overtime 5 × 15.00 = 75 a week; 475 × 52 = 24700. Time
    // and a half of 10.00 is 15.
    EXPECT_DOUBLE_EQ(YearlyWage(column), 24700);
    EXPECT_DOUBLE_EQ(TimeAndAHalf(column), 15);

    // UseWage writes the yearly wage without decimals and recalculates each time, so two uses give
    // two recalculations; an empty column gives "0".
    inputs_.UseWage(ParentSide::Noncustodial, column);
    EXPECT_EQ(c().noncustodial.wageIncome, "24700");
    inputs_.UseWage(ParentSide::Custodial, WageColumn{});
    EXPECT_EQ(c().custodial.wageIncome, "0");
    EXPECT_EQ(inputs_.recalculations(), 2);
    EXPECT_FALSE(inputs_.periodSelectorOpen());
}

TEST_F(MainScreenInputsTest, PensionFromWagesAndTheProposedPercentage) {
    c().noncustodial.wageIncome = "25000.00";
    dialogs_.AnswerYes();
    dialogs_.AnswerText("30000");
    dialogs_.AnswerText("3.70");
    // Answers are used in order: Yes to the opening question, 30000 as covered wages, 3.70 as the
    // percentage; the pension is 30000 × 3.70% = 1110.00.
    inputs_.CalculatePension(ParentSide::Noncustodial);

    EXPECT_EQ(c().noncustodial.mandatoryPension, "1110.00");
    // The covered wages exceed the 25000.00 on file, so the wage is replaced by them and a message
    // reports the update.
    EXPECT_EQ(c().noncustodial.wageIncome, "30000.00");
    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{"Income for the Noncustodial parent has been updated"});
    const auto& shown = dialogs_.shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].title, "NONCUSTODIAL IPERS - MANDATORY PENSION");
    EXPECT_FALSE(shown[0].yesIsDefault);
    // The wage prompt proposes the current wage as its default.
    EXPECT_EQ(shown[1].proposed, "25000.00");
    EXPECT_EQ(shown[3].proposed, "3.70");
    EXPECT_EQ(inputs_.recalculations(), 1);

    // Leaving the pension input afterwards recalculates without asking for a period.
    ASSERT_EQ(inputs_.pensionMarker(), ParentSide::Noncustodial);
    const AmountInput pension{ParentSide::Noncustodial, AmountKind::MandatoryPension};
    inputs_.AmountFocused(pension);
    c().noncustodial.mandatoryPension = "1200";
    // The pension marker left by the calculation makes this commit recalculate directly, without
    // the period selector, and clear the marker; the text stays as typed.
    EXPECT_EQ(inputs_.AmountCommitted(pension), MainScreenInputs::Commit::Recalculated);
    EXPECT_FALSE(inputs_.pensionMarker().has_value());
    EXPECT_EQ(c().noncustodial.mandatoryPension, "1200");
}

TEST_F(MainScreenInputsTest, PensionAnswersThatAreAskedAgain) {
    c().custodial.wageIncome = "40000.00";
    dialogs_.AnswerYes();
    dialogs_.AnswerText("30,000");
    dialogs_.AnswerText("$30000");
    dialogs_.AnswerText("30000");
    dialogs_.AnswerText("15.31");
    dialogs_.AnswerText("0");
    dialogs_.AnswerText("abc");
    dialogs_.AnswerText("15.3");
    // Wages with a comma or dollar sign are asked again, as are 15.31 (above the 15.3 maximum), 0
    // and "abc"; 15.3 then gives 30000 × 15.3% = 4590.00.
    inputs_.CalculatePension(ParentSide::Custodial);

    EXPECT_EQ(dialogs_.Messages(),
              (std::vector<std::string>{"Do not enter dollar signs or comma's", "Do not enter dollar signs or comma's",
                                        "Percentage is too large - 15.3% maximum",
                                        "Percentage must be greater than zero",
                                        "Percentage must be greater than zero"}));
    EXPECT_EQ(c().custodial.mandatoryPension, "4590.00");
    // 40000.00 is larger than the 30000 covered wages, so the wage is kept and no update message
    // appears.
    EXPECT_EQ(c().custodial.wageIncome, "40000.00");  // larger than the covered wages: kept
    EXPECT_EQ(dialogs_.UnusedAnswers(), 0u);
}

TEST_F(MainScreenInputsTest, PensionStops) {
    // No, then a cancelled wage question: the marker is cleared, nothing written.
    dialogs_.AnswerNo();
    // A No, or an empty answer to the wage question, clears the marker and writes nothing.
    inputs_.CalculatePension(ParentSide::Custodial);
    EXPECT_FALSE(inputs_.pensionMarker().has_value());
    dialogs_.AnswerYes();
    dialogs_.AnswerText("");
    inputs_.CalculatePension(ParentSide::Custodial);
    EXPECT_FALSE(inputs_.pensionMarker().has_value());
    // Wages of 0 stop with the marker still set; a cancelled percentage clears it.
    dialogs_.AnswerYes();
    dialogs_.AnswerText("0");
    // Wages of 0 stop the calculation but leave the marker set.
    inputs_.CalculatePension(ParentSide::Custodial);
    EXPECT_EQ(inputs_.pensionMarker(), ParentSide::Custodial);
    dialogs_.AnswerYes();
    dialogs_.AnswerText("1000");
    dialogs_.AnswerText("");
    // The wage of 1000 is written, with its message, before the percentage is asked, so cancelling
    // the percentage leaves the new wage while the pension stays empty and the marker is cleared.
    inputs_.CalculatePension(ParentSide::Custodial);
    EXPECT_FALSE(inputs_.pensionMarker().has_value());
    EXPECT_EQ(c().custodial.mandatoryPension, "");
    EXPECT_EQ(c().custodial.wageIncome, "1000.00");
    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{"Income for the Custodial parent has been updated."});
    // No run of the pension calculation above reached a recalculation.
    EXPECT_EQ(inputs_.recalculations(), 0);
}

TEST_F(MainScreenInputsTest, WhoIsWho) {
    c().custodial.name = "Carol";
    c().documentInformation.petitionerParent = "NC";
    c().documentInformation.representedParty = "Petitioner";
    // An empty name still prints its label and party role.
    EXPECT_EQ(WhoIsWhoMessage(c()),
              "Noncustodial Parent:     (Petitioner)\n\n"
              "Custodial Parent:          Carol  (Respondent)\n\n"
              "You represent:              (Noncustodial Parent)  (Petitioner)");

    c().noncustodial.name = "Ned";
    c().documentInformation.petitionerParent = "";
    c().documentInformation.representedParty = "";
    // An empty petitioner is read as the custodial parent, and an empty represented party as the
    // petitioner.
    EXPECT_EQ(WhoIsWhoMessage(c()),
              "Noncustodial Parent:   Ned  (Respondent)\n\n"
              "Custodial Parent:          Carol  (Petitioner)\n\n"
              "You represent:              Carol  (Petitioner)");
    // The custodial default is written back into the case, not only shown.
    EXPECT_EQ(c().documentInformation.petitionerParent, "C");

    c().documentInformation.representedParty = "Respondent";
    c().splitCustodyMode = 2;
    c().splitChildrenWithNoncustodial = "1";
    c().splitChildrenWithCustodial = "2";
    // Split custody mode 2 adds a block giving each party's children; a count of 1 is written
    // "child".
    EXPECT_EQ(WhoIsWhoMessage(c()),
              "Noncustodial Parent:   Ned  (Respondent)\n\n"
              "Custodial Parent:          Carol  (Petitioner)\n\n"
              "You represent:              Ned  (Respondent)\n\n"
              "Split Custody\n"
              "Petitioner has 2 children, Respondent has 1 child");
}

TEST_F(MainScreenInputsTest, SplitCustodyProtectsSupportChildrenAndVisitation) {
    // Without split custody the change is allowed silently; modes 1 and 2 refuse it and show the
    // message each time.
    EXPECT_FALSE(inputs_.RefuseSplitCustodyChange());
    for (int mode : {1, 2}) {
        c().splitCustodyMode = mode;
        EXPECT_TRUE(inputs_.RefuseSplitCustodyChange());
    }
    EXPECT_EQ(dialogs_.Messages(), (std::vector<std::string>{kSplitCustodyProtects, kSplitCustodyProtects}));

    c().visitationBand = "148 to 166";
    // Of these two bands only "0 to 127" makes VisitationBandChosen return true.
    EXPECT_FALSE(inputs_.VisitationBandChosen());
    c().visitationBand = "0 to 127";
    EXPECT_TRUE(inputs_.VisitationBandChosen());
}

TEST_F(MainScreenInputsTest, FlagsAndOverridesTriggers) {
    inputs_.OtherIncomeFlagClicked();
    inputs_.SpouseExemptionClicked();
    session_.loadingFlag = true;
    // While the loading flag is set, these triggers recalculate nothing, so only the two clicks
    // before it count.
    inputs_.OtherIncomeFlagClicked();
    inputs_.SpouseExemptionClicked();
    inputs_.SchoolDistrictChanged();
    EXPECT_EQ(inputs_.recalculations(), 2);
    session_.loadingFlag = false;

    // An override forcing zero takes effect when left, and so does deleting it.
    c().noncustodial.wageIncome = "40000.00";
    inputs_.RecalculateAll();
    const double computed = session_.result.noncustodial.federalTax;
    ASSERT_GT(computed, 0);
    std::string& federal = c().noncustodial.overrides.federalTaxOverride;
    federal = "0";
    // An override of "0" is formatted to "0.00" and forces the federal tax to zero once left.
    inputs_.OverrideCommitted(federal);
    EXPECT_EQ(federal, "0.00");
    EXPECT_EQ(session_.result.noncustodial.federalTax, 0);
    federal.clear();
    // Clearing the override and leaving it restores the computed federal tax.
    inputs_.OverrideCommitted(federal);
    EXPECT_EQ(federal, "");
    EXPECT_EQ(session_.result.noncustodial.federalTax, computed);

    std::string credit = "12.5";
    // Credit amounts are formatted to two decimals: "12.5" becomes "12.50".
    inputs_.CreditAmountCommitted(credit);
    EXPECT_EQ(credit, "12.50");
    EXPECT_EQ(inputs_.recalculations(), 5);
}

TEST(SchoolDistrict, FinishedWhenTheCreditsWindowIsLeft) {
    // Surrounding blanks are trimmed and a "%" is appended when missing, except for "(none
    // selected)".
    EXPECT_EQ(FinishSchoolDistrict(" (none selected) "), "(none selected)");
    EXPECT_EQ(FinishSchoolDistrict("Ames  7"), "Ames  7%");
    EXPECT_EQ(FinishSchoolDistrict("  Adel 10%  "), "Adel 10%");
}

// A program starter that records what it is asked to do: Start succeeds only for names in
// startable, and BringToFront reports whether the program is running.
class RecordingStarter : public ProgramStarter {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        started.push_back(program);
        lastArguments = arguments;
        return startable.count(program) != 0;
    }
    bool BringToFront(const std::string& title) override {
        fronted.push_back(title);
        return running;
    }
    std::set<std::string> startable;
    bool running = false;
    std::vector<std::string> started, fronted, lastArguments;
};

TEST_F(MainScreenInputsTest, OutsidePrograms) {
    RecordingStarter starter;
    starter.startable = {"kcalc"};
    // The calculators are tried in order until one starts: the first is refused here, so the
    // second is started.
    StartDesktopCalculator(session_, starter);
    EXPECT_EQ(starter.started, (std::vector<std::string>{"gnome-calculator", "kcalc"}));
    starter.running = true;
    starter.started.clear();
    // A running calculator is only brought to the front; nothing is started.
    StartDesktopCalculator(session_, starter);
    EXPECT_TRUE(starter.started.empty());
    EXPECT_TRUE(dialogs_.Messages().empty());

    starter.startable.clear();
    starter.running = false;
    StartDesktopCalculator(session_, starter);
    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{"Unable to start the desktop calculator."});
    // The copier is started without arguments, and its failure adds no message.
    StartPreviousYearCopier(starter);  // a failure is not reported
    EXPECT_EQ(starter.started.back(), "brmcopy");
    EXPECT_TRUE(starter.lastArguments.empty());
    EXPECT_EQ(dialogs_.Messages().size(), 1u);

    // The school district list opens in a text editor after a Yes.
    dialogs_.AnswerNo();
    // After a No nothing new is started, so the last program started is still the copier.
    EditSurtaxList(session_, starter);
    EXPECT_EQ(starter.started.back(), "brmcopy");
    dialogs_.AnswerYes();
    starter.startable = {"kate"};
    // After a Yes the editor receives the path of brmsrtx.txt in the program folder; the question
    // was titled "Surtax Changes".
    EditSurtaxList(session_, starter);
    EXPECT_EQ(starter.started.back(), "kate");
    EXPECT_EQ(starter.lastArguments, std::vector<std::string>{(program_ / "brmsrtx.txt").string()});
    EXPECT_EQ(dialogs_.shown().back().title, "Surtax Changes");
}

}  // namespace
