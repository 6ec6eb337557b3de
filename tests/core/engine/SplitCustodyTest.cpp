/*
 * Tests turning split custody on and off through the session layer and the split pass that runs
 * after each recalculation. The fixture writes flat guideline tables brmnoc1 to brmnoc5 into its
 * directory, points the session at them, and feeds queued answers through fake dialogs. Each test
 * sets both parents' net monthly incomes, then calls ToggleSplitCustody or RecalculateSplit. It
 * checks the split supports, the shown support text, the notice, the button caption and the
 * dialogs. AsEntered recalculates a copy with split custody off, so a test can check that the
 * session's result still describes the case as entered after the split work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/model/CaseFields.h"
#include "core/text/NumberPicture.h"
#include "session/Session.h"
#include "core/engine/GuidelineFixture.h"
#include "session/Recalculate.h"
#include "core/engine/SplitCustody.h"
#include "session/SplitCustodyCommands.h"
#include "support/FakeUserDialogs.h"

namespace {

using namespace brenmoor;
using brenmoor::testing::FakeUserDialogs;

// The first count question is shown with this text in front of it; the other two dialogs carry no
// introduction.
constexpr const char* kIntroduction =
    "Split Custody\n\n"
    "This feature allows you to quickly determine split custody calculations and prepare a special Child Support "
    "Worksheet.\n\n"
    "In the field below, enter the number of children as a number (ie 1 and not 'One').\n\n";

// A parent whose taxes are overridden to zero: the net monthly income is
// exactly the yearly wage / 12.
void SetNetMonthly(ParentInputs& parent, double monthly) {
    // Exact only because all three taxes are overridden to zero; e.g. 2000 a month gives a wage of
    // 24000 and a net of 2000.
    parent.wageIncome = std::to_string(monthly * 12);
    parent.overrides.federalTaxOverride = "0.00";
    parent.overrides.stateTaxOverride = "0.00";
    parent.overrides.ficaOverride = "0.00";
}

// Flat tables that tell the number of children apart: 20 % for one child,
// 25 % for two, 30 %, 35 %, and 40 % for five or more.
class SplitCustodyTest : public ::testing::Test {
protected:
    // Table n holds 15 + 5n percent everywhere, so a support shows which table was read: 400 from
    // 2000 means 20 %, table 1. Alan and Beth are the names the notices expect.
    SplitCustodyTest() {
        for (int n = 1; n <= 5; ++n) WriteTable(n);
        session.programDirectory = fixture.directory();
        session.dialogs = &dialogs;
        session.supportCase.noncustodial.name = "Alan";
        session.supportCase.custodial.name = "Beth";
    }

    void WriteTable(int n) {
        const double percentage = 15.0 + 5.0 * n;
        // The lambda ignores row and column, so every cell of the table holds the same percentage.
        fixture.Write("brmnoc" + std::to_string(n), [percentage](int, int) { return percentage; });
    }

    void Incomes(double noncustodialMonthly, double custodialMonthly) {
        SetNetMonthly(session.supportCase.noncustodial, noncustodialMonthly);
        SetNetMonthly(session.supportCase.custodial, custodialMonthly);
        // Recalculating here gives each test a session result for the entered case before split
        // custody is touched.
        ASSERT_TRUE(Recalculate(session));
    }

    // Answers the two counts and turns split custody on.
    void TurnOn(const std::string& withNoncustodial, const std::string& withCustodial) {
        // The answers are used in the order the questions are asked: the noncustodial parent's
        // count first, then the custodial parent's.
        dialogs.AnswerText(withNoncustodial);
        dialogs.AnswerText(withCustodial);
        ToggleSplitCustody(session);
    }

    // The result of the case as entered, worked out on a copy without split
    // custody.
    CalculationResult AsEntered() const {
        // The copy shares the program directory so it reads the same tables. It works with mode 0
        // so that the split pass cannot touch its result.
        Session copy;
        copy.programDirectory = session.programDirectory;
        copy.supportCase = session.supportCase;
        copy.supportCase.splitCustodyMode = 0;
        EXPECT_TRUE(Recalculate(copy));
        return copy.result;
    }

    // Compares the fields a split pass could change while it calculates with its own counts, so
    // any leftover shows as a mismatch.
    void ExpectResultAsEntered() const {
        const CalculationResult expected = AsEntered();
        const CalculationResult& actual = session.result;
        EXPECT_EQ(actual.guidelineSupport, expected.guidelineSupport);
        EXPECT_EQ(actual.guidelinePercentage, expected.guidelinePercentage);
        EXPECT_EQ(actual.minimumSupportApplied, expected.minimumSupportApplied);
        EXPECT_EQ(actual.noncustodial.netMonthlyIncome, expected.noncustodial.netMonthlyIncome);
        EXPECT_EQ(actual.custodial.netMonthlyIncome, expected.custodial.netMonthlyIncome);
        EXPECT_EQ(actual.noncustodial.exemptionCount, expected.noncustodial.exemptionCount);
        EXPECT_EQ(actual.custodial.exemptionCount, expected.custodial.exemptionCount);
    }

    GuidelineFixture fixture;
    FakeUserDialogs dialogs;
    Session session;
};

TEST_F(SplitCustodyTest, TurningOnAsksBothCountsAndReportsTheOffset) {
    struct Case {
        const char* what;
        const char* noncustodialName;
        const char* custodialName;
        double noncustodialMonthly;
        double custodialMonthly;
        double supportNoncustodial;
        double supportCustodial;
        const char* difference;
        const char* owedBy;
        const char* owesLine;
        const char* notice;
    };
    // With one child each at 20 %: 2000 gives 400 and 1250 gives 250, so the noncustodial parent
    // owes 150. Equal incomes give "$0.00", no owner and no notice. Empty names fall back to
    // "Custodial" in the notice and "the Custodial parent" in the question.
    const Case cases[] = {
        {"noncustodial owes", "Alan", "Beth", 2000, 1250, 400, 250, "$150.00", "NC", "Noncustodial owes: $150.00",
         "Owed by Alan"},
        {"custodial owes", "Alan", "Beth", 1250, 2000, 250, 400, "$150.00", "C", "Custodial owes: $150.00",
         "Owed by Beth"},
        {"equal supports cancel out", "Alan", "Beth", 2000, 2000, 400, 400, "$0.00", "", "Child Support Cancels Out",
         ""},
        {"empty names in the notice", "", "", 1250, 2000, 250, 400, "$150.00", "C", "Custodial owes: $150.00",
         "Owed by Custodial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.Clear();
        // Reset each round so the toggle turns the mode on rather than off.
        session.supportCase.splitCustodyMode = 0;
        session.supportCase.noncustodial.name = c.noncustodialName;
        session.supportCase.custodial.name = c.custodialName;
        Incomes(c.noncustodialMonthly, c.custodialMonthly);

        TurnOn("1", "1");

        EXPECT_EQ(session.supportCase.splitCustodyMode, 2);
        EXPECT_DOUBLE_EQ(session.split.splitSupportNoncustodial, c.supportNoncustodial);
        EXPECT_DOUBLE_EQ(session.split.splitSupportCustodial, c.supportCustodial);
        EXPECT_DOUBLE_EQ(session.split.splitPercentageNoncustodial, 0.20);
        EXPECT_EQ(session.split.splitDifferenceText, c.difference);
        EXPECT_EQ(session.split.splitOwedBy, c.owedBy);
        // The support text takes the split difference in place of the ordinary support.
        EXPECT_EQ(session.supportCase.monthlySupport, c.difference);
        EXPECT_EQ(session.display.splitNotice, c.notice);
        EXPECT_EQ(session.display.splitButtonCaption, "UNSPLIT");

        // Three dialogs: the two count questions and the summary.
        ASSERT_EQ(dialogs.shown().size(), 3u);
        // Dereferencing tests whether the name is empty, the case where the question names the
        // parent by role.
        const std::string ncName = *c.noncustodialName ? c.noncustodialName : "the Noncustodial parent";
        const std::string cName = *c.custodialName ? c.custodialName : "the Custodial parent";
        EXPECT_EQ(dialogs.shown()[0].text, kIntroduction + ("How many children will " + ncName + " have?"));
        EXPECT_EQ(dialogs.shown()[1].text, "How many children will " + cName + " have?");
        EXPECT_EQ(dialogs.shown()[2].text,
                  "Noncustodial Child Support: " + FormatPicture(c.supportNoncustodial, "$##,##0.00") + "\n" +
                      "Custodial Child Support: " + FormatPicture(c.supportCustodial, "$##,##0.00") + "\n" +
                      c.owesLine + "\n\n" + "This program is now in the SPLIT CUSTODY mode.\n\n" +
                      "Click the button UNSPLIT to end split custody calculations and forms.");
        ExpectResultAsEntered();
    }
}

TEST_F(SplitCustodyTest, EachCountPicksTheTableOfThePaidForChildren) {
    Incomes(2000, 1250);
    // The custodial parent's count has no upper limit: 16 children use the
    // table for five or more.
    TurnOn("2", "16");
    EXPECT_EQ(session.supportCase.splitChildrenWithNoncustodial, "2");
    EXPECT_EQ(session.supportCase.splitChildrenWithCustodial, "16");
    // The noncustodial parent pays for the 16 with the other parent, from the table for five or
    // more: 40 % of 2000 is 800. The custodial parent pays 25 % of 1250 for the 2.
    EXPECT_DOUBLE_EQ(session.split.splitSupportNoncustodial, 0.40 * 2000);  // pays for the 16
    EXPECT_DOUBLE_EQ(session.split.splitSupportCustodial, 0.25 * 1250);     // pays for the 2
    // The support children count is left at 1 while split custody is on.
    EXPECT_EQ(session.supportCase.supportChildren, "1");
    EXPECT_EQ(dialogs.UnusedAnswers(), 0u);
}

TEST_F(SplitCustodyTest, UnusableCountsAreAskedAgain) {
    Incomes(2000, 1250);
    // The first count refuses 16 with its own message. It refuses 0, words, negatives and
    // fractions with "Please enter a number" and takes 3. The second count is then asked alone and
    // refuses 0 before taking 1. That makes five "Please enter a number" messages in all.
    dialogs.AnswerText("16");   // too many for the first count
    dialogs.AnswerText("0");
    dialogs.AnswerText("two");
    dialogs.AnswerText("-2");   // no real number of children
    dialogs.AnswerText("1.5");
    dialogs.AnswerText("3");
    dialogs.AnswerText("0");    // the second count is asked again on its own
    dialogs.AnswerText("1");
    ToggleSplitCustody(session);

    const std::vector<std::string> expected = {
        "Wow! That seems like a lot of kids!\nSorry, this program can only handle 15 children or less.",
        "Please enter a number",
        "Please enter a number",
        "Please enter a number",
        "Please enter a number",
        "Please enter a number",
    };
    std::vector<std::string> messages = dialogs.Messages();
    // The last message is the summary, which another test checks.
    messages.pop_back();  // the result
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(dialogs.UnusedAnswers(), 0u);
    EXPECT_EQ(session.supportCase.splitChildrenWithNoncustodial, "3");
    EXPECT_EQ(session.supportCase.splitChildrenWithCustodial, "1");
    EXPECT_EQ(session.supportCase.splitCustodyMode, 2);
}

TEST_F(SplitCustodyTest, CancellingEitherCountLeavesTheModeOff) {
    // Cancel is an empty answer, given at the first question or after the first count has been
    // answered.
    for (const bool atFirst : {true, false}) {
        SCOPED_TRACE(atFirst ? "first count" : "second count");
        dialogs.Clear();
        session.supportCase.splitCustodyMode = 0;
        // Values unlike the defaults, so a restore to the wrong value would show.
        session.supportCase.supportChildren = "3";
        session.supportCase.splitChildrenWithNoncustodial = "4";
        session.supportCase.splitChildrenWithCustodial = "5";
        session.supportCase.noncustodial.dependentChildren = "2";
        session.supportCase.custodial.dependentChildren = "1";
        Incomes(2000, 1250);
        const std::string shownBefore = session.supportCase.monthlySupport;

        if (!atFirst) dialogs.AnswerText("2");
        dialogs.AnswerText("");  // Cancel
        ToggleSplitCustody(session);

        EXPECT_EQ(session.supportCase.splitCustodyMode, 0);
        EXPECT_EQ(session.display.splitButtonCaption, "Split");
        EXPECT_EQ(session.display.splitNotice, "");
        // Cancelling leaves the shown support, the stored split counts, and the support and
        // dependent counts as they were.
        EXPECT_EQ(session.supportCase.monthlySupport, shownBefore);
        EXPECT_EQ(session.supportCase.splitChildrenWithNoncustodial, "4");
        EXPECT_EQ(session.supportCase.splitChildrenWithCustodial, "5");
        // The support children set to 1 for the questions are put back with
        // the dependents: the case is the one whose amount is shown.
        EXPECT_EQ(session.supportCase.supportChildren, "3");
        EXPECT_EQ(session.supportCase.noncustodial.dependentChildren, "2");
        EXPECT_EQ(session.supportCase.custodial.dependentChildren, "1");
        ExpectResultAsEntered();
        EXPECT_EQ(session.supportCase.monthlySupport, FormatPicture(AsEntered().monthlySupport, "$##,##0.00"));
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"The number of children considered for support may need "
                                                                "to be reset if you leave the SPLIT CUSTODY mode."});
    }
}

// Extraordinary visitation is refused with a message. An open period selector is refused silently,
// with no dialog at all.
TEST_F(SplitCustodyTest, RefusedWithExtraordinaryVisitationOrWhileAPeriodIsAsked) {
    Incomes(2000, 1250);
    session.supportCase.visitationBand = "148 to 166";
    ToggleSplitCustody(session);
    EXPECT_EQ(session.supportCase.splitCustodyMode, 0);
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"Sorry.  We are currently unable to perform the split custoday calculation "
                                       "when a parent has extraordinary visitation days."});

    dialogs.Clear();
    session.supportCase.visitationBand = "0 to 127";
    session.display.periodSelectorOpen = true;
    ToggleSplitCustody(session);
    EXPECT_EQ(session.supportCase.splitCustodyMode, 0);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(SplitCustodyTest, UnsplitShowsTheOrdinarySupportAgain) {
    Incomes(2000, 1250);
    TurnOn("1", "1");
    ASSERT_EQ(session.supportCase.monthlySupport, "$150.00");

    dialogs.Clear();
    ToggleSplitCustody(session);
    EXPECT_EQ(session.supportCase.splitCustodyMode, 0);
    EXPECT_EQ(session.display.splitButtonCaption, "Split");
    EXPECT_EQ(session.display.splitNotice, "");
    // Off again, the ordinary support is shown: 20 % of 2000 is $400.00.
    EXPECT_EQ(session.supportCase.monthlySupport, "$400.00");
    EXPECT_TRUE(dialogs.shown().empty());

    // Off, the split pass only clears the notice.
    session.display.splitNotice = "Owed by Alan";
    const std::string shown = session.supportCase.monthlySupport;
    EXPECT_TRUE(RecalculateSplit(session));
    EXPECT_EQ(session.display.splitNotice, "");
    EXPECT_EQ(session.supportCase.monthlySupport, shown);
}

TEST_F(SplitCustodyTest, AfterEachTriggerTheResultDescribesTheCaseAsEntered) {
    session.supportCase.noncustodial.dependentChildren = "2";
    session.supportCase.custodial.dependentChildren = "1";
    Incomes(2000, 1250);
    TurnOn("2", "1");

    // A client file's 1 is on as well.
    for (const int mode : {2, 1}) {
        SCOPED_TRACE(mode);
        session.supportCase.splitCustodyMode = mode;
        // With 2 children with the noncustodial parent and 1 with the custodial parent, the
        // noncustodial parent pays 20 % of 3000, 600. The custodial parent pays 25 % of 1250,
        // 312.50. The difference is $287.50, owed by Alan.
        session.supportCase.noncustodial.wageIncome = "36000.00";  // 3000 a month
        ASSERT_TRUE(Recalculate(session));
        // A snapshot of every input field; the split pass changes counts while it calculates and
        // must put them all back.
        const auto inputsBefore = CaseFieldValues(session.supportCase);
        ASSERT_TRUE(RecalculateSplit(session));

        EXPECT_DOUBLE_EQ(session.split.splitSupportNoncustodial, 0.20 * 3000);
        EXPECT_DOUBLE_EQ(session.split.splitSupportCustodial, 0.25 * 1250);
        EXPECT_EQ(session.supportCase.monthlySupport, "$287.50");
        EXPECT_EQ(session.display.splitNotice, "Owed by Alan");
        // The split pass sets the caption as "UnSplit"; turning on sets "UNSPLIT".
        EXPECT_EQ(session.display.splitButtonCaption, "UnSplit");
        EXPECT_EQ(CaseFieldValues(session.supportCase), inputsBefore);
        ExpectResultAsEntered();
    }
}

TEST_F(SplitCustodyTest, AFailingCalculationStillPutsEverythingBack) {
    session.supportCase.noncustodial.dependentChildren = "2";
    session.supportCase.custodial.dependentChildren = "1";
    Incomes(2000, 1250);
    TurnOn("2", "1");
    const SplitResult before = session.split;
    int recoveries = 0;
    // Counts calls to the recovery hook, which the pass calls once when a calculation fails.
    session.recoverProgramDirectory = [&](Session&) { ++recoveries; };

    struct Case {
        const char* what;
        const char* withNoncustodial;
        const char* withCustodial;
    };
    // Without brmnoc3 the first calculation fails, or the second one, while
    // the parents are reversed.
    std::filesystem::remove(fixture.directory() / "brmnoc3");
    const Case cases[] = {{"first calculation", "1", "3"}, {"second calculation", "3", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recoveries = 0;
        session.supportCase.splitChildrenWithNoncustodial = c.withNoncustodial;
        session.supportCase.splitChildrenWithCustodial = c.withCustodial;
        ASSERT_TRUE(Recalculate(session));
        const auto inputsBefore = CaseFieldValues(session.supportCase);

        EXPECT_FALSE(RecalculateSplit(session));

        EXPECT_EQ(CaseFieldValues(session.supportCase), inputsBefore);
        // The pass reverses the parents for one calculation, so the name and the petitioner parent
        // show that the reversal was undone.
        EXPECT_EQ(session.supportCase.noncustodial.name, "Alan");
        EXPECT_EQ(session.supportCase.documentInformation.petitionerParent, "NC");
        EXPECT_EQ(recoveries, 1);
        // A failed pass keeps the split figures of the last successful one.
        EXPECT_EQ(session.split.splitDifferenceText, before.splitDifferenceText);
        EXPECT_EQ(session.split.splitSupportNoncustodial, before.splitSupportNoncustodial);
        ExpectResultAsEntered();
    }
}

TEST_F(SplitCustodyTest, AFailingTableWhileTurningOnLeavesTheModeOff) {
    Incomes(2000, 1250);
    std::filesystem::remove(fixture.directory() / "brmnoc2");
    // A do-nothing hook, so the failure's recovery step has no effect here.
    session.recoverProgramDirectory = [](Session&) {};
    // The noncustodial parent pays for the 2 with the custodial parent, so the first calculation
    // needs the removed brmnoc2.
    TurnOn("1", "2");
    EXPECT_EQ(session.supportCase.splitCustodyMode, 0);
    EXPECT_EQ(session.display.splitButtonCaption, "Split");
    EXPECT_TRUE(dialogs.Messages().empty());
    // The mode stays off without a message, and the support children count keeps the 1 set for the
    // questions.
    EXPECT_EQ(session.supportCase.supportChildren, "1");
}

}  // namespace
