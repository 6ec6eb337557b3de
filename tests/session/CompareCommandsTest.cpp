/*
 * Tests the compare commands: reading a password-protected client file, listing input differences
 * against the case on screen, taking one of their values with recalculation, and undoing that. The
 * fixture copies the five shipped table files into the temporary folder and recalculates our case.
 * It then writes their file as a copy of our case that differs in the noncustodial wage and
 * carries a password, so a correct password yields one difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/engine/CaseCalculation.h"
#include "core/model/CaseFields.h"
#include "session/ClientFileCommands.h"
#include "session/CompareCommands.h"
#include "session/Recalculate.h"
#include "support/SessionOnTemporaryFolder.h"

namespace brenmoor {
namespace {

// Our case on screen and their client file, protected with "pw1", which
// differs in the noncustodial wage; the shipped tables.
class CompareCommandsTest : public testing::SessionOnTemporaryFolder {
protected:
    void SetUp() override {
        SessionOnTemporaryFolder::SetUp();
        // Copies brmnoc1 through brmnoc5 from the data folder, so the session folder holds the
        // shipped tables.
        for (int n = 1; n <= 5; ++n) {
            const std::string name = "brmnoc" + std::to_string(n);
            std::filesystem::copy_file(std::filesystem::path(BRENMOOR_DATA_DIR) / name, directory / name);
        }
        session.supportCase.noncustodial.wageIncome = "52000.00";
        session.supportCase.custodial.wageIncome = "18000.00";
        session.supportCase.custodial.dependentChildren = "2";
        ASSERT_TRUE(Recalculate(session));
        // The copy is taken after recalculating, so their case starts from our computed values,
        // including the monthly support.
        SupportCase theirs = session.supportCase;
        theirs.noncustodial.wageIncome = "58000.00";
        theirs.filePassword = "pw1";
        file = directory / "theirs.brm";
        ASSERT_TRUE(WriteClientFile(file, theirs, {}));
    }

    std::filesystem::path file;
};

TEST_F(CompareCommandsTest, AWrongPasswordComparesNothingAndLeavesOurCase) {
    const auto before = CaseFieldValues(session.supportCase);
    dialogs.AnswerText("nope");
    EXPECT_FALSE(ReadCaseToCompare(session, file).has_value());
    // Two dialogs are expected: the masked password prompt first, then the message that nothing
    // was compared.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown()[0].masked);
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"The password you entered was not correct!\n\nThe cases have not been compared."});
    EXPECT_EQ(CaseFieldValues(session.supportCase), before);
}

TEST_F(CompareCommandsTest, TakesTheirValueRecalculatesAndPutsItBack) {
    dialogs.AnswerText("pw1");
    const auto other = ReadCaseToCompare(session, file);
    ASSERT_TRUE(other.has_value());
    EXPECT_TRUE(other->protectedFile);
    const CaseComparison comparison = CompareWithCaseOnScreen(session, *other);
    ASSERT_EQ(comparison.differences.size(), 1u);
    // Kept so the test can check that undoing restores the support as it was before taking.
    const std::string ourSupport = session.supportCase.monthlySupport;

    const auto taken = TakeOtherCaseValue(session, *other, comparison.differences.front());
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(session.supportCase.noncustodial.wageIncome, "58000.00");
    // The support after taking must match the support the difference predicted for taking that
    // value.
    EXPECT_EQ(session.supportCase.monthlySupport, MonthlySupportText(comparison.differences.front().supportIfTaken));
    // Once their wage is taken, the two cases no longer differ in any input.
    EXPECT_TRUE(CompareWithCaseOnScreen(session, *other).differences.empty());

    UndoTakenValues(session, *taken);
    EXPECT_EQ(session.supportCase.noncustodial.wageIncome, "52000.00");
    EXPECT_EQ(session.supportCase.monthlySupport, ourSupport);
}

TEST_F(CompareCommandsTest, OurSideClaimsEveryOtherYearAfterSuchAForm1) {
    // With no every-other-year scenario set, our side has no claims.
    EXPECT_FALSE(CaseOnScreen(session).everyOtherYear.has_value());
    session.everyOtherYear = EveryOtherYearScenarioFor(session.supportCase, {{"2", "Head of House"}, {"0", "Single"}});
    // Stage 3 is set by hand, and with it our side carries the claims.
    session.everyOtherYear.stage = 3;
    const ComparedCase ours = CaseOnScreen(session);
    ASSERT_TRUE(ours.everyOtherYear.has_value());
    EXPECT_EQ(ours.everyOtherYear->noncustodial.dependentChildren, "2");
    EXPECT_EQ(ours.everyOtherYear->custodial.filingStatus, "Single");

    // The claims are no input of the case: they cannot be taken over.
    dialogs.AnswerText("pw1");
    const auto other = ReadCaseToCompare(session, file);
    ASSERT_TRUE(other.has_value());
    const CaseComparison comparison = CompareWithCaseOnScreen(session, *other);
    const auto claims = std::find_if(comparison.differences.begin(), comparison.differences.end(),
                                     [](const InputDifference& d) { return d.everyOtherYear; });
    ASSERT_NE(claims, comparison.differences.end());
    const auto before = CaseFieldValues(session.supportCase);
    // Taking a claims difference returns nothing, leaves every field of our case as it was, and
    // shows one message.
    EXPECT_FALSE(TakeOtherCaseValue(session, *other, *claims).has_value());
    EXPECT_EQ(CaseFieldValues(session.supportCase), before);
    EXPECT_EQ(dialogs.Messages().size(), 1u);
}

}  // namespace
}  // namespace brenmoor
