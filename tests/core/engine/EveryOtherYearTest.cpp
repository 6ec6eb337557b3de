#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/Session.h"
#include "core/engine/EveryOtherYear.h"
#include "core/engine/GuidelineTables.h"
#include "core/engine/Calculate.h"
#include "session/DocumentCommands.h"
#include "core/engine/GuidelineFixture.h"
#include "session/Recalculate.h"
#include "core/engine/SplitCustody.h"
#include "support/ShippedTablesSession.h"
#include "session/SplitCustodyCommands.h"

namespace {

using namespace brenmoor;
using brenmoor::testing::ShippedTablesSession;

// Taxes overridden to zero: the net income is the wage.
void NoTaxes(ParentInputs& parent) {
    parent.overrides.federalTaxOverride = "0.00";
    parent.overrides.stateTaxOverride = "0.00";
    parent.overrides.ficaOverride = "0.00";
}

TEST(EveryOtherYear, TheWindowOffersTheSwappedClaims) {
    struct Case {
        const char* noncustodialCount;
        const char* custodialCount;
        const char* noncustodialNextStatus;
        const char* custodialNextStatus;
    };
    const Case cases[] = {
        {"2", "0", "Single", "Head of House"},
        {"0", "3", "Head of House", "Single"},
        {"1", "1", "Head of House", "Head of House"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.noncustodialCount) + "/" + c.custodialCount);
        SupportCase supportCase;
        supportCase.noncustodial.dependentChildren = c.noncustodialCount;
        supportCase.custodial.dependentChildren = c.custodialCount;
        const EveryOtherYearChoices presets = EveryOtherYearPresets(supportCase);
        EXPECT_EQ(presets.noncustodial.dependentChildren, c.custodialCount);
        EXPECT_EQ(presets.custodial.dependentChildren, c.noncustodialCount);
        EXPECT_EQ(presets.noncustodial.filingStatus, c.noncustodialNextStatus);
        EXPECT_EQ(presets.custodial.filingStatus, c.custodialNextStatus);
    }
}

TEST(EveryOtherYear, WindowTextsComeFromTheMainScreen) {
    SupportCase supportCase;
    supportCase.noncustodial.name = "Alan";
    supportCase.noncustodial.dependentChildren = "2";
    supportCase.noncustodial.filingStatus = "Head of House";
    supportCase.custodial.dependentChildren = "0";
    supportCase.custodial.filingStatus = "Single";

    const EveryOtherYearParentTexts nc = EveryOtherYearTexts(supportCase, true);
    EXPECT_EQ(nc.currentYear, "For the current year, Alan claims 2 child(ren) filing as Head of House");
    EXPECT_EQ(nc.countQuestion, "Next year, how many children will Alan claim?");
    EXPECT_EQ(nc.filingStatusQuestion, "Next year, what will be Alan's filing status?");
    const EveryOtherYearParentTexts c = EveryOtherYearTexts(supportCase, false);
    EXPECT_EQ(c.currentYear, "For the current year, Custodial Parent claims 0 child(ren) filing as Single");
    EXPECT_EQ(c.filingStatusQuestion, "Next year, what will be Custodial Parent's filing status?");

    const std::vector<std::string> counts = EveryOtherYearCountList();
    ASSERT_EQ(counts.size(), 12u);
    EXPECT_EQ(counts.front(), "1");
    EXPECT_EQ(counts.back(), "12");
}

// That the case and its result stay as entered is checked with the other
// scenarios, in the session's scenario tests.
TEST(EveryOtherYear, NextYearIsACopyWithTheSwappedClaims) {
    Session session = ShippedTablesSession();
    const CalculationResult resultAsEntered = session.result;

    RecordEveryOtherYearScenario(session, EveryOtherYearPresets(session.supportCase));
    EXPECT_EQ(session.everyOtherYear.stage, 1);
    const SupportCase next = NextYearCase(session.supportCase, session.everyOtherYear);
    EXPECT_EQ(next.noncustodial.dependentChildren, "0");
    EXPECT_EQ(next.noncustodial.filingStatus, "Single");
    EXPECT_EQ(next.custodial.dependentChildren, "2");
    EXPECT_EQ(next.custodial.filingStatus, "Head of House");

    ASSERT_TRUE(DocumentText(session, DocumentKind::worksheetForm1));
    const EveryOtherYearScenario& s = session.everyOtherYear;
    EXPECT_EQ(s.stage, 3);
    EXPECT_EQ(s.yearOneSupport, resultAsEntered.guidelineSupport);
    GuidelineTableFiles tables(session.programDirectory);
    const CalculationOutcome nextYear = Calculate(next, tables, resultAsEntered);
    ASSERT_TRUE(nextYear.complete);
    // Losing the children's exemptions and credit raises the payer's taxes.
    EXPECT_LT(s.yearTwoSupport, s.yearOneSupport);
    EXPECT_EQ(s.yearTwoSupport, nextYear.result.guidelineSupport);

    // The next Form 1 is an ordinary one.
    ASSERT_TRUE(DocumentText(session, DocumentKind::worksheetForm1));
    EXPECT_EQ(session.everyOtherYear.stage, 0);
}

TEST(EveryOtherYear, TheYearsSupportFollowsVisitationAndSplitCustody) {
    GuidelineFixture fixture;
    struct Case {
        const char* what;
        double percentage;  // of a 2,000.00 net monthly income, two children
        const char* band;
        double support;
    };
    const Case cases[] = {
        {"ordinary visitation: the guideline amount", 20, "0 to 127", 400},
        {"148 to 166 takes 20 %", 20, "148 to 166", 320},
        {"never below the minimum for two", 4, "148 to 166", 75},
        {"167 and more takes 25 %", 20, "167 and more", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture.Write("brmnoc2", [&](int, int) { return c.percentage; });
        Session session;
        session.programDirectory = fixture.directory();
        session.supportCase.noncustodial.wageIncome = "24000.00";
        NoTaxes(session.supportCase.noncustodial);
        session.supportCase.supportChildren = "2";
        session.supportCase.visitationBand = c.band;
        ASSERT_TRUE(Recalculate(session));
        EXPECT_DOUBLE_EQ(EveryOtherYearMonthlySupport(session.supportCase, session.result, session.split), c.support);
        EXPECT_EQ(EveryOtherYearOwedBy(session.supportCase, session.split), "NC");
    }

    // In split custody the year's amount is the offset, owed by whoever owes it.
    fixture.Write("brmnoc1", [](int, int) { return 20.0; });
    Session session;
    session.programDirectory = fixture.directory();
    session.supportCase.noncustodial.wageIncome = "15000.00";  // 1,250.00 a month
    NoTaxes(session.supportCase.noncustodial);
    session.supportCase.custodial.wageIncome = "24000.00";     // 2,000.00 a month
    NoTaxes(session.supportCase.custodial);
    session.supportCase.splitCustodyMode = 2;
    session.supportCase.splitChildrenWithCustodial = "1";
    session.supportCase.splitChildrenWithNoncustodial = "1";
    ASSERT_TRUE(Recalculate(session));
    ASSERT_TRUE(RecalculateSplit(session));
    EXPECT_DOUBLE_EQ(EveryOtherYearMonthlySupport(session.supportCase, session.result, session.split), 150);
    EXPECT_EQ(EveryOtherYearOwedBy(session.supportCase, session.split), "C");
}

}  // namespace
