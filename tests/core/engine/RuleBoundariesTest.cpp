#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/engine/Calculate.h"
#include "core/engine/FederalTax.h"
#include "core/engine/GuidelineTable.h"
#include "core/engine/GuidelineTables.h"
#include "core/text/NumberPicture.h"

// Every rule of the tax and the guidelines that depends on the filing
// status, the number of children or the visitation band, worked through the
// whole calculation for each status (each count, each band) at its limit and
// a cent either side. The expected values are worked by hand from the 2004
// figures in docs/tax-rules.md; a slip in the code that picks a figure for
// one status only shows here, where a test of one status would not see it.

namespace {

using namespace brenmoor;

constexpr double kExact = 1e-9;

std::vector<double> FlatTable(double percent) {
    std::vector<double> numbers;
    for (int row = 0; row < kGuidelineRows; ++row) {
        numbers.push_back((row + 1) * 100.0);
        for (int column = 0; column < kGuidelineColumns; ++column) numbers.push_back(percent);
    }
    return numbers;
}

// Tables for 1 ... 5 (and more) support children with 20 %, 25 %, ... 40 %,
// so that the table used shows in the support.
GuidelineTablesInMemory TablesByChildren() {
    GuidelineTablesInMemory tables;
    for (int n = 1; n <= 5; ++n) tables.Set(n, FlatTable(15.0 + 5.0 * n));
    return tables;
}

// The noncustodial parent with a yearly wage and a filing status; the
// custodial parent has nothing.
SupportCase Earner(const char* status, double wage) {
    SupportCase c;
    c.noncustodial.filingStatus = status;
    c.noncustodial.wageIncome = FormatPicture(wage, "###0.00");
    return c;
}

// A noncustodial parent whose taxes are overridden to zero, so that the net
// monthly income is exactly the wage / 12.
SupportCase UntaxedMonthly(double monthly, const char* children, const char* band = "0 to 127") {
    SupportCase c;
    c.noncustodial.wageIncome = FormatPicture(monthly * 12, "###0.00");
    c.noncustodial.overrides.federalTaxOverride = "0.00";
    c.noncustodial.overrides.stateTaxOverride = "0.00";
    c.noncustodial.overrides.ficaOverride = "0.00";
    c.supportChildren = children;
    c.visitationBand = band;
    return c;
}

CalculationOutcome Calculated(const SupportCase& c) {
    GuidelineTablesInMemory tables = TablesByChildren();
    CalculationOutcome outcome = Calculate(c, tables);
    EXPECT_TRUE(outcome.complete) << outcome.failure;
    return outcome;
}

std::string Where(const char* status, double amount) {
    return std::string(status) + " at " + FormatPicture(amount, "###0.00");
}

// Federal taxable income is the gross less one exemption of 3,100 and the
// standard deduction (4,850 Single and Married-Separated, 7,150 Head of
// House), plus the addition for age 65 or blindness (1,200, 1,200, 950).
// Taxable income starts a cent above their sum.
TEST(StatusRules, FederalStandardDeductionAndAdditionByStatus) {
    struct Case {
        const char* status;
        bool over65;
        bool blind;
        double gross;
        double taxable;
    };
    const Case cases[] = {
        {"Single", false, false, 7949.99, 0},            {"Single", false, false, 7950, 0},
        {"Single", false, false, 7950.01, 0.01},         {"Head of House", false, false, 10249.99, 0},
        {"Head of House", false, false, 10250, 0},       {"Head of House", false, false, 10250.01, 0.01},
        {"Married-Separated", false, false, 7949.99, 0}, {"Married-Separated", false, false, 7950, 0},
        {"Married-Separated", false, false, 7950.01, 0.01},
        // One addition, for age or blindness or both.
        {"Single", true, false, 9149.99, 0},             {"Single", true, false, 9150.01, 0.01},
        {"Single", true, true, 9150.01, 0.01},           {"Head of House", false, true, 11449.99, 0},
        {"Head of House", false, true, 11450.01, 0.01},  {"Head of House", true, true, 11450.01, 0.01},
        {"Married-Separated", true, false, 8899.99, 0},  {"Married-Separated", true, false, 8900.01, 0.01},
        {"Married-Separated", false, true, 8900.01, 0.01},
    };
    for (const Case& c : cases) {
        SupportCase input = Earner(c.status, c.gross);
        input.noncustodial.over65 = c.over65 ? "Yes" : "No";
        input.noncustodial.blind = c.blind ? "Yes" : "No";
        EXPECT_NEAR(Calculated(input).result.noncustodial.federalTaxableIncome, c.taxable, kExact)
            << Where(c.status, c.gross) << (c.over65 ? " over 65" : "") << (c.blind ? " blind" : "");
    }
}

// Each status's rate schedule a cent either side of each of its limits: the
// tax at the limit less the lower line's rate of a cent, or plus the upper
// line's.
TEST(StatusRules, FederalScheduleLimitsByStatus) {
    struct Case {
        const char* code;
        double taxable;
        double tax;
    };
    const Case cases[] = {
        {"Si", 7149.99, 714.999},       {"Si", 7150, 715},           {"Si", 7150.01, 715.0015},
        {"Si", 29049.99, 3999.9985},    {"Si", 29050, 4000},         {"Si", 29050.01, 4000.0025},
        {"Si", 70349.99, 14324.9975},   {"Si", 70350, 14325},        {"Si", 70350.01, 14325.0028},
        {"Si", 146749.99, 35716.9972},  {"Si", 146750, 35717},       {"Si", 146750.01, 35717.0033},
        {"Si", 319099.99, 92592.4967},  {"Si", 319100, 92592.5},     {"Si", 319100.01, 92592.5035},
        {"He", 10199.99, 1019.999},     {"He", 10200, 1020},         {"He", 10200.01, 1020.0015},
        {"He", 38899.99, 5324.9985},    {"He", 38900, 5325},         {"He", 38900.01, 5325.0025},
        {"He", 100499.99, 20724.9975},  {"He", 100500, 20725},       {"He", 100500.01, 20725.0028},
        {"He", 162699.99, 38140.9972},  {"He", 162700, 38141},       {"He", 162700.01, 38141.0033},
        {"He", 319099.99, 89752.9967},  {"He", 319100, 89753},       {"He", 319100.01, 89753.0035},
        {"Ma", 7149.99, 714.999},       {"Ma", 7150, 715},           {"Ma", 7150.01, 715.0015},
        {"Ma", 29049.99, 3999.9985},    {"Ma", 29050, 4000},         {"Ma", 29050.01, 4000.0025},
        {"Ma", 58624.99, 11393.7475},   {"Ma", 58625, 11393.75},     {"Ma", 58625.01, 11393.7528},
        {"Ma", 89324.99, 19989.7472},   {"Ma", 89325, 19989.75},     {"Ma", 89325.01, 19989.7533},
        {"Ma", 159549.99, 43163.9967},  {"Ma", 159550, 43164},       {"Ma", 159550.01, 43164.0035},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(FederalScheduleTax(c.code, c.taxable), c.tax, 1e-7) << c.code << ' ' << c.taxable;
    }
}

// The exemptions (3,100 for the parent alone) lose 2 %, 62, at the
// threshold (139,500 Single, 174,400 Head of House, 104,625
// Married-Separated) and 62 more at each full step above it (2,500; 1,250
// for Married-Separated).
TEST(StatusRules, ExemptionReductionByStatus) {
    struct Case {
        const char* status;
        double agi;
        double exemptions;
    };
    const Case cases[] = {
        {"Single", 139499.99, 3100},            {"Single", 139500, 3038},
        {"Single", 139500.01, 3038},            {"Single", 141999.99, 3038},
        {"Single", 142000, 2976},               {"Single", 142000.01, 2976},
        {"Head of House", 174399.99, 3100},     {"Head of House", 174400, 3038},
        {"Head of House", 174400.01, 3038},     {"Head of House", 176899.99, 3038},
        {"Head of House", 176900, 2976},        {"Head of House", 176900.01, 2976},
        {"Married-Separated", 104624.99, 3100}, {"Married-Separated", 104625, 3038},
        {"Married-Separated", 104625.01, 3038}, {"Married-Separated", 105874.99, 3038},
        {"Married-Separated", 105875, 2976},    {"Married-Separated", 105875.01, 2976},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Calculated(Earner(c.status, c.agi)).result.noncustodial.exemptionAmount, c.exemptions, kExact)
            << Where(c.status, c.agi);
    }
}

// Two children earn 2,000, less 50 for each full 1,000 of federal gross
// income above 75,000 Single, 110,000 Head of House, 55,000
// Married-Separated.
TEST(StatusRules, ChildTaxCreditThresholdByStatus) {
    struct Case {
        const char* status;
        double gross;
        const char* credit;
    };
    const Case cases[] = {
        {"Single", 75000, "2000.00"},             {"Single", 75999.99, "2000.00"},
        {"Single", 76000, "1950.00"},             {"Single", 76000.01, "1950.00"},
        {"Single", 77000, "1900.00"},             {"Head of House", 110000, "2000.00"},
        {"Head of House", 110999.99, "2000.00"},  {"Head of House", 111000, "1950.00"},
        {"Head of House", 111000.01, "1950.00"},  {"Head of House", 112000, "1900.00"},
        {"Married-Separated", 55000, "2000.00"},  {"Married-Separated", 55999.99, "2000.00"},
        {"Married-Separated", 56000, "1950.00"},  {"Married-Separated", 56000.01, "1950.00"},
        {"Married-Separated", 57000, "1900.00"},
    };
    for (const Case& c : cases) {
        SupportCase input = Earner(c.status, c.gross);
        input.noncustodial.dependentChildren = "2";
        const CalculationOutcome outcome = Calculated(input);
        ASSERT_TRUE(outcome.noncustodialChildTaxCredit);
        EXPECT_EQ(outcome.noncustodialChildTaxCredit->amount, c.credit) << Where(c.status, c.gross);
    }
}

// Iowa taxable income is the Iowa gross less the federal tax (none on these
// small incomes) and the Iowa standard deduction: 1,580 Single and
// Married-Separated, 3,880 Head of House.
TEST(StatusRules, IowaStandardDeductionByStatus) {
    struct Case {
        const char* status;
        double gross;
        double taxable;
    };
    const Case cases[] = {
        {"Single", 1579.99, 0},         {"Single", 1580, 0},         {"Single", 1580.01, 0.01},
        {"Head of House", 3879.99, 0},  {"Head of House", 3880, 0},  {"Head of House", 3880.01, 0.01},
        {"Married-Separated", 1579.99, 0}, {"Married-Separated", 1580, 0}, {"Married-Separated", 1580.01, 0.01},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Calculated(Earner(c.status, c.gross)).result.noncustodial.stateTaxableIncome, c.taxable, kExact)
            << Where(c.status, c.gross);
    }
}

// Iowa credits: 40 personal (80 Head of House), 20 for age 65, 20 for
// blindness, 40 for each dependent.
TEST(StatusRules, IowaPersonalCreditsByStatus) {
    struct Case {
        const char* status;
        bool over65;
        bool blind;
        const char* dependents;
        double credits;
    };
    const Case cases[] = {
        {"Single", false, false, "0", 40},            {"Single", true, false, "0", 60},
        {"Single", false, true, "3", 180},            {"Head of House", false, false, "0", 80},
        {"Head of House", true, true, "0", 120},      {"Head of House", false, false, "2", 160},
        {"Married-Separated", false, false, "0", 40}, {"Married-Separated", true, false, "1", 100},
        {"Married-Separated", false, true, "5", 260},
    };
    for (const Case& c : cases) {
        SupportCase input = Earner(c.status, 30000);
        input.noncustodial.over65 = c.over65 ? "Yes" : "No";
        input.noncustodial.blind = c.blind ? "Yes" : "No";
        input.noncustodial.dependentChildren = c.dependents;
        EXPECT_EQ(Calculated(input).result.noncustodial.statePersonalCredits, c.credits)
            << c.status << ' ' << c.over65 << c.blind << ' ' << c.dependents;
    }
}

// No Iowa tax at or below 9,000 Single and 13,500 for the other statuses;
// the test income is the Iowa gross less spousal support paid and half the
// self-employment tax (here: the wage).
TEST(StatusRules, IowaLowIncomeExemptionByStatus) {
    struct Case {
        const char* status;
        double income;
        int exempt;
    };
    const Case cases[] = {
        {"Single", 8999.99, 1},             {"Single", 9000, 1},             {"Single", 9000.01, 0},
        {"Head of House", 13499.99, 1},     {"Head of House", 13500, 1},     {"Head of House", 13500.01, 0},
        {"Married-Separated", 13499.99, 1}, {"Married-Separated", 13500, 1}, {"Married-Separated", 13500.01, 0},
    };
    for (const Case& c : cases) {
        const ParentResult r = Calculated(Earner(c.status, c.income)).result.noncustodial;
        EXPECT_EQ(r.stateLowIncomeExempt, c.exempt) << Where(c.status, c.income);
        if (c.exempt) {
            EXPECT_EQ(r.stateTableTax, 0) << Where(c.status, c.income);
            EXPECT_EQ(r.stateTax, 0) << Where(c.status, c.income);
        } else {
            EXPECT_GT(r.stateTableTax, 0) << Where(c.status, c.income);
        }
    }
    // Just above the Single limit the schedule applies: 9,000.01 less the
    // federal tax of 10 % of 1,050.01 and 1,580 is 7,315.009, taxed
    // 73.77 + 4.5 % of the amount over 4,968.
    EXPECT_NEAR(Calculated(Earner("Single", 9000.01)).result.noncustodial.stateTableTax, 73.77 + 0.045 * 2347.009, kExact);
}

// For each number of dependent children: 1,000 of child tax credit each
// (less those aged 17 or older), one more exemption of 3,100 each, and 40
// more Iowa credit each.
TEST(ChildrenRules, CreditsAndExemptionsByDependentChildren) {
    struct Case {
        const char* children;
        const char* age17AndOlder;
        const char* credit;
        double exemptions;
        double iowaCredits;
    };
    const Case cases[] = {
        {"0", "0", "0.00", 3100, 40},     {"1", "0", "1000.00", 6200, 80},  {"2", "0", "2000.00", 9300, 120},
        {"3", "0", "3000.00", 12400, 160}, {"4", "0", "4000.00", 15500, 200}, {"5", "0", "5000.00", 18600, 240},
        {"7", "0", "7000.00", 24800, 320}, {"3", "1", "2000.00", 12400, 160}, {"2", "3", "0.00", 9300, 120},
    };
    for (const Case& c : cases) {
        SupportCase input = Earner("Single", 30000);
        input.noncustodial.dependentChildren = c.children;
        input.noncustodial.credits.dependentsAge17AndOlder = c.age17AndOlder;
        const CalculationOutcome outcome = Calculated(input);
        ASSERT_TRUE(outcome.noncustodialChildTaxCredit);
        EXPECT_EQ(outcome.noncustodialChildTaxCredit->amount, c.credit) << c.children << " / " << c.age17AndOlder;
        EXPECT_EQ(outcome.result.noncustodial.exemptionAmount, c.exemptions) << c.children;
        EXPECT_EQ(outcome.result.noncustodial.statePersonalCredits, c.iowaCredits) << c.children;
    }
}

// Creditable child care expenses: at most 2,400 for one child in care, 4,800
// for two or more, no limit when none is counted. Earned income of 30,000
// gives 20 % of them.
TEST(ChildrenRules, ChildCareExpenseLimitByChildrenInCare) {
    struct Case {
        const char* children;
        double expenses;
        double credit;
    };
    const Case cases[] = {
        {"1", 2399.99, 479.998}, {"1", 2400, 480},  {"1", 2400.01, 480},
        {"2", 4799.99, 959.998}, {"2", 4800, 960},  {"2", 4800.01, 960},
        {"5", 4799.99, 959.998}, {"5", 4800.01, 960}, {"0", 4800.01, 960.002},
    };
    for (const Case& c : cases) {
        SupportCase input = Earner("Single", 30000);
        input.noncustodial.childrenInChildCare = c.children;
        input.noncustodial.childCareExpenses = FormatPicture(c.expenses, "###0.00");
        EXPECT_NEAR(Calculated(input).result.noncustodial.federalChildCareCreditComputed, c.credit, kExact)
            << c.children << " in care, " << c.expenses;
    }
}

// The table of the support children (brmnoc1 ... brmnoc5, 5 for more) and
// the minimum support below a net monthly income of 501: 50, 75, 100, 125.
TEST(ChildrenRules, TableAndMinimumSupportBySupportChildren) {
    struct Case {
        const char* children;
        double minimum;
        double percent;  // of the table the count picks
    };
    const Case cases[] = {
        {"1", 50, 0.20}, {"2", 75, 0.25}, {"3", 100, 0.30}, {"4", 125, 0.35}, {"5", 125, 0.40}, {"7", 125, 0.40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.children) + " support children");
        const CalculationResult below = Calculated(UntaxedMonthly(500.99, c.children)).result;
        EXPECT_EQ(below.guidelineSupport, c.minimum);
        EXPECT_EQ(below.monthlySupport, c.minimum);
        EXPECT_EQ(below.minimumSupportApplied, 1);
        EXPECT_EQ(below.guidelinePercentage, 0);
        for (const double monthly : {501.0, 501.01}) {
            const CalculationResult at = Calculated(UntaxedMonthly(monthly, c.children)).result;
            EXPECT_EQ(at.minimumSupportApplied, 0) << monthly;
            EXPECT_NEAR(at.guidelinePercentage, c.percent, kExact) << monthly;
            EXPECT_NEAR(at.monthlySupport, c.percent * monthly, kExact) << monthly;
        }
    }
}

// The visitation bands take 15 %, 20 % and 25 % off the support, never
// below the minimum for the number of support children, and nothing off the
// minimum itself.
TEST(BandRules, VisitationReductionByBandAndChildren) {
    struct Case {
        const char* band;
        const char* children;
        double monthly;  // noncustodial net monthly income
        double shown;
    };
    // One child, 20 %: 1,500 gives 300.
    const Case cases[] = {
        {"0 to 127", "1", 1500, 300},
        {"128 to 147", "1", 1500, 255},
        {"148 to 166", "1", 1500, 240},
        {"167 and more", "1", 1500, 225},
        // The band is known by its first three characters.
        {"128", "1", 1500, 255},
        {"148", "1", 1500, 240},
        {"167", "1", 1500, 225},
        // 2 children, 25 %: 400 of support at 1,600.
        {"0 to 127", "2", 1600, 400},
        {"128 to 147", "2", 1600, 340},
        {"148 to 166", "2", 1600, 320},
        {"167 and more", "2", 1600, 300},
        // The minimum applies below 501 whatever the band.
        {"167 and more", "1", 500.99, 50},
        {"128 to 147", "3", 500.99, 100},
        {"148 to 166", "5", 500.99, 125},
    };
    for (const Case& c : cases) {
        const CalculationResult r = Calculated(UntaxedMonthly(c.monthly, c.children, c.band)).result;
        EXPECT_NEAR(r.monthlySupport, c.shown, kExact) << c.band << ", " << c.children << ", " << c.monthly;
    }
}

// Where the reduced support meets the minimum for the number of children:
// 20 % off ("148 to 166") of a support a cent either side of 1.25 times the
// minimum. A table of 10 % everywhere gives that support at ten times it.
TEST(BandRules, ReducedSupportNeverBelowTheMinimumForTheChildren) {
    GuidelineTablesInMemory tables;
    for (int n = 1; n <= 5; ++n) tables.Set(n, FlatTable(10));
    struct Case {
        const char* children;
        double minimum;
    };
    const Case cases[] = {{"1", 50}, {"2", 75}, {"3", 100}, {"4", 125}, {"5", 125}, {"6", 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.children) + " support children");
        const double meets = c.minimum * 1.25;  // the support whose 80 % is the minimum
        for (const double support : {meets - 0.01, meets, meets + 0.01}) {
            const auto outcome = Calculate(UntaxedMonthly(support * 10, c.children, "148 to 166"), tables);
            ASSERT_TRUE(outcome.complete);
            EXPECT_NEAR(outcome.result.guidelineSupport, support, 1e-6);
            const double reduced = support * 0.8;
            EXPECT_NEAR(outcome.result.monthlySupport, reduced < c.minimum ? c.minimum : reduced, 1e-6) << support;
        }
        // 25 % off ("167 and more") of the same support falls below the minimum.
        const auto further = Calculate(UntaxedMonthly(meets * 10, c.children, "167 and more"), tables);
        EXPECT_NEAR(further.result.monthlySupport, c.minimum, 1e-6);
    }
}

// Only a band text of more than two characters that does not begin with "0"
// is extraordinary visitation: it takes its reduction (none for a text the
// program does not know) and is never below the minimum. Any other text
// leaves the support as the table gives it, even below the minimum, and
// leaves the adjusted support of the last run as it was. 10 % of 600 with
// four children is 60, below their minimum of 125.
TEST(BandRules, OnlyExtraordinaryBandsAreAdjusted) {
    GuidelineTablesInMemory tables;
    tables.Set(4, FlatTable(10));
    CalculationResult previous;
    previous.visitationAdjustedSupport = 777;
    struct Case {
        const char* band;
        double shown;
        double adjusted;
    };
    const Case cases[] = {
        {"0 to 127", 60, 777}, {"", 60, 777},   {"9", 60, 777},        {"99", 60, 777},
        {"0999", 60, 777},     {"999", 125, 125}, {"128 to 147", 125, 125}, {"167 and more", 125, 125},
    };
    for (const Case& c : cases) {
        const auto outcome = Calculate(UntaxedMonthly(600, "4", c.band), tables, previous);
        ASSERT_TRUE(outcome.complete);
        EXPECT_NEAR(outcome.result.monthlySupport, c.shown, kExact) << '"' << c.band << '"';
        EXPECT_NEAR(outcome.result.visitationAdjustedSupport, c.adjusted, kExact) << '"' << c.band << '"';
    }
    // The minimum support is not reduced, and the adjusted support of the
    // last run stays.
    const auto minimum = Calculate(UntaxedMonthly(500.99, "4", "167 and more"), tables, previous);
    EXPECT_EQ(minimum.result.monthlySupport, 125);
    EXPECT_EQ(minimum.result.visitationAdjustedSupport, 777);
}

// Support is figured on at most 10,000 of noncustodial net monthly income;
// above it the case is beyond the guidelines.
TEST(GuidelineRules, IncomeCapAtTenThousand) {
    struct Case {
        double monthly;
        double support;
        int beyond;
    };
    const Case cases[] = {{9999.99, 1999.998, 0}, {10000, 2000, 0}, {10000.01, 2000, 1}, {12000, 2000, 1}};
    for (const Case& c : cases) {
        const CalculationResult r = Calculated(UntaxedMonthly(c.monthly, "1")).result;
        EXPECT_NEAR(r.guidelineSupport, c.support, kExact) << c.monthly;
        EXPECT_EQ(r.beyondGuidelines, c.beyond) << c.monthly;
    }
}

// The deduction for qualified additional dependents, by their number: 1,620,
// 2,556, 3,348, 3,960, and 4,596 for five or more.
TEST(ChildrenRules, AdditionalDependentsDeductionByCount) {
    const std::pair<const char*, double> cases[] = {{"0", 0},    {"1", 1620}, {"2", 2556}, {"3", 3348},
                                                    {"4", 3960}, {"5", 4596}, {"6", 4596}};
    for (const auto& [count, deduction] : cases) {
        SupportCase input = Earner("Single", 30000);
        input.custodial.qualifiedAdditionalDependents = count;
        EXPECT_EQ(Calculated(input).result.custodial.additionalDependentsDeduction, deduction) << count;
    }
}

}  // namespace
