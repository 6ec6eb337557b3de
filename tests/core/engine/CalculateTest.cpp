/*
 * Checks Calculate against hand-worked support cases. Each case fills a fresh SupportCase through
 * a lambda, builds guideline tables in memory and may pass an earlier result. The test then
 * compares the completion flag, the failure text, the notice list and chosen result fields with
 * values worked out by hand. The NC, CU and TOP macros make each Check, whose lambda pulls one
 * number out of a CalculationResult. Two further tests cover the child tax credit lines, which
 * ApplyChildTaxCreditLines writes back, and which child count the table source is asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/Calculate.h"
#include "core/engine/GuidelineTable.h"
#include "core/engine/GuidelineTables.h"

namespace {

using namespace brenmoor;

// Tolerance for every field check, far below a cent, so a hand-worked figure must match the chain
// of sums exactly apart from floating rounding.
constexpr double kExact = 1e-9;

// A guideline table with one percentage in every cell; `rows` fewer than 64
// makes a table that runs out of data. Rows are keyed 100, 200, ... (the
// custodial band limits).
std::vector<double> FlatTable(double percent, int rows = kGuidelineRows) {
    // Flat row-major layout: each row is its key followed by kGuidelineColumns percentages, so
    // rows = 2 gives 100, p, p, ..., 200, p, p, ....
    std::vector<double> numbers;
    for (int row = 0; row < rows; ++row) {
        // Row 0 is keyed 100 and row 29 is keyed 3,000, so a 30-row table ends at 3,000 a month.
        numbers.push_back((row + 1) * 100.0);
        for (int column = 0; column < kGuidelineColumns; ++column) numbers.push_back(percent);
    }
    return numbers;
}

// Tables for 1 ... 5 children with 20 %, 25 %, ... 40 %.
GuidelineTablesInMemory AllTables() {
    GuidelineTablesInMemory tables;
    // n = 1 gives 20 and n = 5 gives 40. No table is set for more than five children.
    for (int n = 1; n <= 5; ++n) tables.Set(n, FlatTable(15.0 + 5.0 * n));
    return tables;
}

// A parent whose taxes are overridden to zero, so that the net monthly
// income is the yearly wage / 12 less deductions.
void Untaxed(ParentInputs& parent, const char* yearlyWage) {
    // With the federal, state and FICA overrides at "0.00", a wage of "48000" gives a net monthly
    // income of exactly 4,000.
    parent.wageIncome = yearlyWage;
    parent.overrides.federalTaxOverride = "0.00";
    parent.overrides.stateTaxOverride = "0.00";
    parent.overrides.ficaOverride = "0.00";
}

// One field of the result and the value worked out for it by hand.
struct Check {
    // Label streamed with a failed EXPECT_NEAR. The macros prefix it with "nc " or "c " to name
    // the parent.
    std::string field;
    // Converts the field to double so that integer flags such as minimumSupportApplied are
    // compared the same way as amounts.
    std::function<double(const CalculationResult&)> get;
    double expected;
};
// A field of one parent's result.
#define NC(field, value) \
    Check { "nc " #field, [](const CalculationResult& r) { return double(r.noncustodial.field); }, value }
#define CU(field, value) \
    Check { "c " #field, [](const CalculationResult& r) { return double(r.custodial.field); }, value }
// A field of the whole result: the support and how it was found.
#define TOP(field, value) \
    Check { #field, [](const CalculationResult& r) { return double(r.field); }, value }

// Exact notice text expected for a failed child care step of the tagged parent, "nc" or "c".
// Notices are compared as a whole vector, so their order matters.
std::string ChildCareNotice(const char* tag) {
    return "There was an error while calculating child care (" + std::string(tag) + ") - attempting to resolve...";
}
std::string SelfEmploymentNotice(const char* tag) {
    return "There was an error while calculating self employment tax (" + std::string(tag) +
           ") - attempting to resolve...";
}

// Every case runs on its own SupportCase and its own tables, so no case's setup reaches another.
TEST(Calculate, CasesAndTheirResults) {
    struct Case {
        const char* what;
        std::function<void(SupportCase&)> setup;
        std::vector<Check> checks{};
        // Unless a case says otherwise it gets all five flat tables, an empty earlier result, a
        // complete run, no failure and no notices.
        std::function<void(GuidelineTablesInMemory&)> tables = [](GuidelineTablesInMemory& t) { t = AllTables(); };
        // Passed to Calculate as the earlier run; a stopped run keeps some of its fields.
        CalculationResult previous{};
        bool complete = true;
        std::string failure{};
        std::vector<std::string> notices{};
    };

    // A result from an earlier run, for the fields a stopped run keeps.
    CalculationResult earlier;
    // Each value is distinct, so a check can tell which field came from this earlier result. The
    // missing-table case expects a guidelinePercentage of 0, not this 0.5, while the support
    // amounts of 111, 222 and 333 carry over.
    earlier.guidelinePercentage = 0.5;
    earlier.guidelineSupport = 111;
    earlier.visitationAdjustedSupport = 222;
    earlier.monthlySupport = 333;
    earlier.minimumSupportApplied = 1;
    earlier.beyondGuidelines = 1;

    const Case cases[] = {
        {.what = "both parents worked through, with a visitation reduction",
         .setup = [](SupportCase& c) {
             c.noncustodial.wageIncome = "40000";
             c.noncustodial.medicalInsurance = "1200";
             c.custodial.filingStatus = "Head of House";
             c.custodial.wageIncome = "20000";
             c.custodial.dependentChildren = "2";
             c.custodial.childCareExpenses = "3000";
             c.custodial.childrenInChildCare = "1";
             // Net monthly income is 29,217.87 / 12 = 2,434.8225. Twenty percent of that is
             // 486.9645, and the band's 20 % reduction gives 486.9645 x 0.8 = 389.5716.
             c.visitationBand = "148 to 166";
         },
         .checks = {
             // NC: 40,000 - 3,100 - 4,850 = 32,050 taxable: 4,000 + 25 % of 3,000.
             NC(federalTax, 4750),
             // Iowa: 40,000 - 4,750 - 1,580 = 33,670: 1,211.69 + 6.8 % of 8,830 = 1,812.13, less 40.
             NC(stateTableTax, 1812.13), NC(stateTax, 1772.13), NC(ficaTotal, 3060),
             // 40,000 - 4,750 - 1,772.13 - 3,060 - 1,200 = 29,217.87.
             NC(netAnnualIncome, 29217.87), NC(netMonthlyIncome, 2434.8225),
             // C: 20,000 - 9,300 - 7,150 = 3,550: 355, all taken by the 2,000 child tax credit.
             CU(federalTaxBeforeChildTaxCredit, 355), CU(federalTax, 0),
             // 20,000 - 0 - 3,880 = 16,120: 353.22 + 6.12 % of 4,942 = 655.6704, less 40 + 40 + 2 x 40.
             CU(stateTableTax, 655.6704), CU(stateTax, 495.6704),
             // Earned 20,000: 25 % of 2,400; state gross 20,000 is not below 20,000: 55 % of 600.
             CU(federalChildCareCreditComputed, 600), CU(stateChildCareCreditComputed, 330),
             CU(federalChildCareCredit, 0), CU(stateChildCareCredit, 330), CU(stateChildCareRefund, 0),
             CU(netChildCare, 2670),
             // 20,000 - 495.6704 - 1,530 - 2,670.
             CU(netAnnualIncome, 15304.3296),
             // One child: 20 % of 2,434.8225, less 20 % for 148 to 166 overnights.
             TOP(guidelinePercentage, 0.2), TOP(guidelineSupport, 486.9645),
             TOP(visitationAdjustedSupport, 389.5716), TOP(monthlySupport, 389.5716),
             TOP(minimumSupportApplied, 0),
         }},

        {.what = "the Iowa child care share follows state gross income, the federal one earned income",
         .setup = [](SupportCase& c) {
             c.custodial.wageIncome = "15000";
             // The 6,000 raises state gross income to 21,000 while FICA income stays at the 15,000
             // wage. This moves the state credit into a lower percentage band than the earned
             // income alone would.
             c.custodial.otherIncome[0] = {"Rent", "6000", 1, 1, 0, 0};
             c.custodial.childCareExpenses = "3000";
             c.custodial.childrenInChildCare = "1";
         },
         .checks = {
             CU(stateGrossIncome, 21000), CU(ficaIncome, 15000), CU(wageFica, 1147.5),
             // Earned 15,000: 30 % less one point for each 2,000 or part above 10,000 = 27 % of 2,400.
             CU(federalChildCareCreditComputed, 648),
             // State gross 21,000 (20,000 to 25,000): 55 % of 648, not the 65 % of 15,000.
             CU(stateChildCareCreditComputed, 356.4), CU(childCareCreditsComputedTotal, 1004.4),
         }},

        {.what = "prior spousal support counts in the low-income exemption test",
         .setup = [](SupportCase& c) {
             c.noncustodial.wageIncome = "12000";
             // A 3,500 deduction that brings the Iowa test income down to 8,500, under the Single
             // limit.
             c.noncustodial.priorSpousalSupport = "3500";
         },
         .checks = {
             // Federal: 12,000 - 3,100 - 4,850 - 3,500 = 550, 10 %.
             NC(federalTax, 55), NC(spousalSupportDeduction, 3500),
             // Iowa taxable 12,000 - 55 - 1,580 - 3,500 = 6,865, but the test income
             // 12,000 - 3,500 = 8,500 is at most 9,000 for Single: exempt.
             NC(stateTaxableIncome, 6865), NC(stateExemptionTestIncome, 8500), NC(stateLowIncomeExempt, 1),
             NC(stateTableTax, 0), NC(stateTax, 0),
         }},

        {.what = "spousal support kept taxable leaves the same parent above the exemption",
         .setup = [](SupportCase& c) {
             c.noncustodial.wageIncome = "12000";
             c.noncustodial.priorSpousalSupport = "3500";
             // Setting this flag keeps the 3,500 out of both tax computations, yet the checks show
             // it still reduces net income through totalDeductions.
             c.keepSpousalSupportTaxable = 1;
         },
         .checks = {
             // Federal: 12,000 - 3,100 - 4,850 = 4,050, 10 %.
             NC(federalTax, 405), NC(spousalSupportDeduction, 0),
             // Iowa: 12,000 - 405 - 1,580 = 10,015: 73.77 + 4.5 % of 5,047 = 300.885, less 40.
             NC(stateExemptionTestIncome, 12000), NC(stateLowIncomeExempt, 0), NC(stateTableTax, 300.885),
             NC(stateTax, 260.885),
             // Still deducted from net income.
             NC(totalDeductions, 3500),
         }},

        {.what = "a state tax of exactly half the Iowa credit: the rest is refunded",
         .setup = [](SupportCase& c) {
             c.custodial.wageIncome = "15000";
             c.custodial.childCareExpenses = "3000";
             c.custodial.childrenInChildCare = "1";
             // A federal tax of 5,000 is large enough to absorb the whole 648 federal child care
             // credit, leaving only the state side at its limit.
             c.custodial.overrides.federalTaxOverride = "5000";
             // Exactly half of the 421.20 state credit: the boundary at which the remainder is
             // refunded.
             c.custodial.overrides.stateTaxOverride = "210.60";
         },
         .checks = {
             // 27 % of 2,400 = 648; state gross 15,000: 65 % = 421.20, twice 210.60.
             CU(stateChildCareCreditComputed, 421.2), CU(federalChildCareCredit, 648),
             CU(stateChildCareCredit, 210.6), CU(stateChildCareRefund, 210.6),
             // 3,000 - 648 - 210.60 - 210.60.
             CU(netChildCare, 1930.8),
         }},

        {.what = "a state tax a cent above half the Iowa credit: no refund",
         .setup = [](SupportCase& c) {
             c.custodial.wageIncome = "15000";
             c.custodial.childCareExpenses = "3000";
             c.custodial.childrenInChildCare = "1";
             c.custodial.overrides.federalTaxOverride = "5000";
             // One cent over half of 421.20, which the checks show removes the refund entirely.
             c.custodial.overrides.stateTaxOverride = "210.61";
         },
         .checks = {
             CU(stateChildCareCredit, 210.61), CU(stateChildCareRefund, 0),
             // 3,000 - 648 - 210.61.
             CU(netChildCare, 2141.39),
         }},

        {.what = "overrides replace their values and feed the later steps",
         .setup = [](SupportCase& c) {
             ParentInputs& p = c.custodial;
             p.filingStatus = "Single";
             p.dependentChildren = "0";
             p.wageIncome = "30000";
             // The deduction override changes federal taxable income to 20,900. The tax computed
             // from it, 2,777.5, stays in federalTaxBeforeChildTaxCredit, while the 1,000 override
             // becomes federalTax and feeds the Iowa taxable income.
             p.overrides.federalStandardDeductionOverride = "6000";
             p.overrides.federalTaxOverride = "1000";
             p.overrides.stateStandardDeductionOverride = "2000";
             p.overrides.ficaOverride = "2000";
             // No child care expenses: the child care overrides win all the same.
             p.overrides.childCareFederalCreditOverride = "100";
             p.overrides.childCareStateCreditOverride = "50";
             p.overrides.childCareStateRefundOverride = "25";
             p.overrides.netChildCareOverride = "400";
         },
         .checks = {
             // 30,000 - 3,100 - 6,000 = 20,900: 715 + 15 % of 13,750 before the override.
             CU(federalTaxableIncome, 20900), CU(federalTaxBeforeChildTaxCredit, 2777.5), CU(federalTax, 1000),
             // Iowa: 30,000 - 1,000 - 2,000 = 27,000: 1,211.69 + 6.8 % of 2,160 = 1,358.57, less 40.
             CU(stateStandardDeduction, 2000), CU(stateTaxableIncome, 27000), CU(stateTableTax, 1358.57),
             CU(stateTax, 1318.57), CU(ficaTotal, 2000),
             CU(federalChildCareCredit, 100), CU(stateChildCareCredit, 50), CU(stateChildCareRefund, 25),
             CU(netChildCare, 400), CU(totalDeductions, 400),
             // 30,000 - 1,000 - 1,318.57 - 2,000 - 400.
             CU(netAnnualIncome, 25281.43),
         }},

        {.what = "a missing table stops the run at the lookup; the later fields keep the earlier run's",
         .setup = [](SupportCase& c) {
             // Untaxed 48,000 a year is 4,000 a month. Two children need a second table, but this
             // case sets only the one-child table, so the lookup fails and the failure names that
             // table.
             Untaxed(c.noncustodial, "48000");
             c.supportChildren = "2";
         },
         .checks = {
             NC(netMonthlyIncome, 4000), TOP(guidelinePercentage, 0), TOP(guidelineSupport, 111),
             TOP(visitationAdjustedSupport, 222), TOP(monthlySupport, 333), TOP(minimumSupportApplied, 1),
             TOP(beyondGuidelines, 1),
         },
         .tables = [](GuidelineTablesInMemory& t) { t.Set(1, FlatTable(20)); },
         .previous = earlier,
         .complete = false,
         .failure = "The guideline table brmnoc2 could not be read."},

        {.what = "a short table serves a lookup that ends inside it",
         .setup = [](SupportCase& c) {
             // Only the noncustodial parent has income here. A 30-row table serves this lookup: 25
             // % of 4,000 is 1,000.
             Untaxed(c.noncustodial, "48000");
             c.supportChildren = "2";
         },
         .checks = {TOP(guidelinePercentage, 0.25), TOP(guidelineSupport, 1000), TOP(monthlySupport, 1000),
          TOP(minimumSupportApplied, 0), TOP(beyondGuidelines, 0)},
         .tables = [](GuidelineTablesInMemory& t) { t.Set(2, FlatTable(25, 30)); },
         .previous = earlier},

        {.what = "a short table fails a lookup that runs past its end",
         .setup = [](SupportCase& c) {
             Untaxed(c.noncustodial, "48000");
             Untaxed(c.custodial, "42000");  // 3,500 a month: beyond the 30th row's 3,000
             c.supportChildren = "2";
         },
         .checks = {NC(netMonthlyIncome, 4000), CU(netMonthlyIncome, 3500), TOP(guidelineSupport, 111),
          TOP(monthlySupport, 333)},
         .tables = [](GuidelineTablesInMemory& t) { t.Set(2, FlatTable(25, 30)); },
         .previous = earlier,
         .complete = false,
         .failure = "The guideline table brmnoc2 could not be read."},

        {.what = "below 501 a month the minimum applies and no table is needed",
         .setup = [](SupportCase& c) {
             // 6,000 a year is 500 a month, under 501. The checks expect a fixed 75 for two
             // children with a guideline percentage of 0. The table lambda sets nothing, and the
             // run still completes.
             Untaxed(c.noncustodial, "6000");  // 500 a month
             c.supportChildren = "2";
         },
         .checks = {TOP(guidelinePercentage, 0), TOP(guidelineSupport, 75), TOP(monthlySupport, 75),
          TOP(minimumSupportApplied, 1)},
         .tables = [](GuidelineTablesInMemory&) {},
         .previous = earlier},

        {.what = "failing steps are told in order and the run goes on",
         .setup = [](SupportCase& c) {
             // Endless self-employment income: "other" income (inf - inf) and
             // net earnings fail, then the noncustodial earned income for
             // child care; the custodial expenses fail on their own.
             c.noncustodial.selfEmploymentIncome = "1e999";
             // The custodial wage keeps that parent's own tax steps working, so only the infinite
             // child care expenses fail. Those failing fields end as 0, the four notices arrive in
             // the listed order, and the run is still complete.
             c.custodial.wageIncome = "20000";
             c.custodial.childCareExpenses = "1e999";
             c.custodial.childrenInChildCare = "1";
         },
         .checks = {NC(selfEmploymentTaxHalf, 0), CU(childCareExpenseAmount, 0), CU(federalChildCareCreditComputed, 0)},
         .notices = {SelfEmploymentNotice("nc"), SelfEmploymentNotice("nc"), ChildCareNotice("nc"), ChildCareNotice("c")}},
    };

    for (const Case& k : cases) {
        // Tags every failure below with the case description.
        SCOPED_TRACE(k.what);
        SupportCase supportCase;
        k.setup(supportCase);
        GuidelineTablesInMemory tables;
        k.tables(tables);
        // Each case passes its own previous result, which is empty except where the case sets it.
        const CalculationOutcome outcome = Calculate(supportCase, tables, k.previous);
        EXPECT_EQ(outcome.complete, k.complete);
        EXPECT_EQ(outcome.failure, k.failure);
        EXPECT_EQ(outcome.notices, k.notices);
        for (const Check& check : k.checks) {
            // The field label tells which of a case's checks failed.
            EXPECT_NEAR(check.get(outcome.result), check.expected, kExact) << check.field;
        }
    }
}

// The child tax credit goes into the federal credit line unless updates are
// prevented; then the line as typed is subtracted.
TEST(Calculate, ChildTaxCreditLines) {
    SupportCase c;
    c.noncustodial.wageIncome = "40000";
    c.custodial.filingStatus = "Head of House";
    c.custodial.wageIncome = "20000";
    c.custodial.dependentChildren = "2";
    // A typed amount that the credit line's update replaces, and that counts only while updates
    // are prevented.
    c.custodial.credits.federalCreditAmount = "123.00";
    GuidelineTablesInMemory tables = AllTables();

    // Called without an earlier result.
    const CalculationOutcome updated = Calculate(c, tables);
    // Asserted so that the dereferences below are valid.
    ASSERT_TRUE(updated.noncustodialChildTaxCredit && updated.custodialChildTaxCredit);
    // The noncustodial parent gets an unnamed line of "0.00"; the custodial parent gets a named
    // 2,000 line.
    EXPECT_EQ(updated.noncustodialChildTaxCredit->amount, "0.00");
    EXPECT_FALSE(updated.noncustodialChildTaxCredit->named);
    EXPECT_EQ(updated.custodialChildTaxCredit->amount, "2000.00");
    EXPECT_TRUE(updated.custodialChildTaxCredit->named);
    // 20,000 - 9,300 - 7,150 = 3,550: 355, all taken by the 2,000 credit.
    EXPECT_NEAR(updated.result.custodial.federalTax, 0, kExact);
    // Calculate leaves the case untouched; the typed line changes only when the lines are applied.
    EXPECT_EQ(c.custodial.credits.federalCreditAmount, "123.00");

    // Writes each reported amount into the case and, for named lines, the description. The unnamed
    // noncustodial line leaves its description empty.
    ApplyChildTaxCreditLines(c, updated);
    EXPECT_EQ(c.custodial.credits.federalCreditAmount, "2000.00");
    EXPECT_EQ(c.custodial.credits.federalCreditDescription, "Child Tax Credit");
    EXPECT_EQ(c.noncustodial.credits.federalCreditDescription, "");

    c.custodial.credits.federalCreditAmount = "123.00";
    // With updates prevented, no lines are reported and the typed 123 is subtracted as it stands:
    // 355 - 123 = 232.
    c.preventCreditUpdate = 1;
    const CalculationOutcome kept = Calculate(c, tables);
    EXPECT_FALSE(kept.noncustodialChildTaxCredit.has_value());
    EXPECT_FALSE(kept.custodialChildTaxCredit.has_value());
    EXPECT_NEAR(kept.result.custodial.federalTax, 355 - 123, kExact);
}

// The lookup asks for the one table of the case's number of children, and
// only when the noncustodial net income needs it.
TEST(Calculate, AsksForATableOnlyWhenTheLookupNeedsIt) {
    // Logs each child count asked for, then answers from the in-memory tables.
    class RecordingTables : public GuidelineTablesInMemory {
    public:
        std::vector<double> asked;
        // Records the call first, so a failing lookup is still logged.
        std::optional<std::vector<double>> Numbers(double supportChildren) override {
            asked.push_back(supportChildren);
            return GuidelineTablesInMemory::Numbers(supportChildren);
        }
    };
    struct Case {
        const char* yearlyWage;
        const char* children;
        std::vector<double> asked;
    };
    // 6,000 is 500 a month: the minimum applies and nothing is asked. 6,012 is 501 a month, which
    // asks for the table of 3. With 7 children the request carries 7 exactly as typed, and the run
    // still completes.
    const Case cases[] = {{"6000", "3", {}}, {"6012", "3", {3}}, {"60000", "7", {7}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.yearlyWage);
        SupportCase c;
        Untaxed(c.noncustodial, k.yearlyWage);
        c.supportChildren = k.children;
        RecordingTables tables;
        for (int n = 1; n <= 5; ++n) tables.Set(n, FlatTable(20));
        EXPECT_TRUE(Calculate(c, tables).complete);
        EXPECT_EQ(tables.asked, k.asked);
    }
}

}  // namespace
