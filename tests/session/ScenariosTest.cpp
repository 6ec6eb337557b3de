/*
 * Checks that each what-if calculation works on copies: split custody's two runs, next year's
 * alternate-year claims, Form 2's section VIII and the analysis. After each one, the entered case
 * fields, the last calculation result and the split difference text must be exactly as they were.
 * A helper builds a recalculated session from the shipped tables, with or without split custody.
 * Each scenario in the table gets its own fresh session, which is snapshotted before the run and
 * compared after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/documents/DocumentKind.h"
#include "core/engine/EveryOtherYear.h"
#include "core/model/CaseFields.h"
#include "session/DocumentCommands.h"
#include "session/Recalculate.h"
#include "session/Session.h"
#include "session/SplitCustodyCommands.h"
#include "support/ResultDifferences.h"
#include "support/ShippedTablesSession.h"

namespace brenmoor {
namespace {

// The shipped-tables case with a child in child care and the custodial
// parent claiming one, recalculated as the main screen leaves it.
Session CalculatedSession(bool splitCustody) {
    // The lambda edits the case fields as text, in the same form the entry screen stores them, so
    // amounts and counts are strings here.
    Session session = testing::ShippedTablesSession([splitCustody](SupportCase& c) {
        c.custodial.dependentChildren = "1";
        c.custodial.filingStatus = "Head of House";
        c.custodial.childCareExpenses = "3000.00";
        c.supportChildren = "3";
        // The documents fill in these defaults when they are empty.
        c.documentInformation.petitionerParent = "NC";
        c.documentInformation.representedParty = "Respondent";
        // In split mode supportChildren drops to 1, the same count as
        // splitChildrenWithNoncustodial, and the other two go to the custodial side; 1 + 2 keeps
        // the three children of the plain case.
        if (splitCustody) {
            c.supportChildren = "1";
            c.splitCustodyMode = 2;
            c.splitChildrenWithNoncustodial = "1";
            c.splitChildrenWithCustodial = "2";
        }
    });
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value; a failed recalculation is reported and the session is still returned.
    EXPECT_TRUE(RecalculateSplit(session));
    return session;
}

// Every scenario calculates on copies: the case as entered and its last
// result are the same before and after.
TEST(Scenarios, LeaveTheCaseAndTheLastResultAsTheyWere) {
    // Each scenario has a label for the trace, says whether its session is built in split custody,
    // and has an action that returns true only when it produced its output.
    struct Scenario {
        const char* what;
        bool splitCustody;
        std::function<bool(Session&)> run;
    };
    const Scenario scenarios[] = {
        {"split custody's two calculations", true, [](Session& s) { return RecalculateSplit(s); }},
        {"next year's claims (Form 1 for alternate years)", false,
         [](Session& s) {
             // Presets come from the case itself; producing Form 1 afterwards must succeed and
             // leave the every-other-year state at stage 3.
             RecordEveryOtherYearScenario(s, EveryOtherYearPresets(s.supportCase));
             return DocumentText(s, DocumentKind::worksheetForm1).has_value() && s.everyOtherYear.stage == 3;
         }},
        {"next year's claims in split custody", true,
         [](Session& s) {
             RecordEveryOtherYearScenario(s, EveryOtherYearPresets(s.supportCase));
             return DocumentText(s, DocumentKind::worksheetForm1).has_value() && s.everyOtherYear.stage == 3;
         }},
        {"Form 2's section VIII", false,
         [](Session& s) { return DocumentText(s, DocumentKind::worksheetForm2).has_value(); }},
        {"the analysis", false, [](Session& s) { return DocumentText(s, DocumentKind::analysis).has_value(); }},
        {"the analysis in split custody", true,
         [](Session& s) { return DocumentText(s, DocumentKind::analysis).has_value(); }},
    };
    // A fresh session per scenario means one scenario's leftover changes cannot mask or cause a
    // failure in the next.
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.what);
        Session session = CalculatedSession(scenario.splitCustody);
        // The snapshots are taken after CalculatedSession's recalculation, so they hold what the
        // main screen shows before the scenario runs.
        const auto inputsBefore = CaseFieldValues(session.supportCase);
        const CalculationResult resultBefore = session.result;
        const std::string splitBefore = session.split.splitDifferenceText;

        // ASSERT here returns from the whole test, so a scenario that fails to produce output
        // stops the remaining scenarios too.
        ASSERT_TRUE(scenario.run(session));

        EXPECT_EQ(CaseFieldValues(session.supportCase), inputsBefore);
        // An empty list of differences means every compared part of the result is unchanged, and a
        // failure names the parts that moved.
        EXPECT_TRUE(testing::ResultDifferences(session.result, resultBefore).empty());
        EXPECT_EQ(session.split.splitDifferenceText, splitBefore);
    }
}

}  // namespace
}  // namespace brenmoor
