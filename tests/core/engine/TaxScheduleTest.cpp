#include <gtest/gtest.h>

#include <utility>

#include "core/engine/FederalTax.h"
#include "core/engine/PayrollTax.h"
#include "core/engine/StateTax.h"

namespace {

using namespace brenmoor;

constexpr double kExact = 1e-9;

TEST(FederalScheduleTax, EveryLineOfTheThreeSchedules) {
    struct Case {
        const char* code;
        double taxable;
        double tax;
    };
    const Case cases[] = {
        {"Si", 0, 0},           {"Si", 7150, 715},          {"Si", 29050, 4000},
        {"Si", 32050, 4750},    {"Si", 70350, 14325},       {"Si", 146750, 35717},
        {"Si", 319100, 92592.5}, {"Si", 400000, 120907.5},
        {"He", 3550, 355},      {"He", 10200, 1020},        {"He", 38900, 5325},
        {"He", 100500, 20725},  {"He", 162700, 38141},      {"He", 315000, 88400},
        {"He", 319100, 89753},  {"He", 320000, 90068},
        {"Ma", 7150, 715},      {"Ma", 29050, 4000},        {"Ma", 58625, 11393.75},
        {"Ma", 89325, 19989.75}, {"Ma", 159550, 43164},     {"Ma", 200000, 57321.5},
        {"Xy", 50000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(FederalScheduleTax(c.code, c.taxable), c.tax, kExact) << c.code << ' ' << c.taxable;
    }
}

// Half a dollar inside each end of every line. The lines meet at their
// limits, so a limit typed a dollar or more off (limits are whole dollars),
// a base or a rate shows only at points inside the lines. Worked from the
// 2004 rate schedules.
TEST(FederalScheduleTax, PointsInsideEveryLine) {
    struct Case {
        const char* code;
        double taxable;
        double tax;
    };
    const Case cases[] = {
        {"Si", 0.5, 0.05},          {"Si", 7149.5, 714.95},       // 10 %
        {"Si", 7150.5, 715.075},    {"Si", 29049.5, 3999.925},    // 715 + 15 % over 7,150
        {"Si", 29050.5, 4000.125},  {"Si", 70349.5, 14324.875},   // 4,000 + 25 % over 29,050
        {"Si", 70350.5, 14325.14},  {"Si", 146749.5, 35716.86},   // 14,325 + 28 % over 70,350
        {"Si", 146750.5, 35717.165}, {"Si", 319099.5, 92592.335}, // 35,717 + 33 % over 146,750
        {"Si", 319100.5, 92592.675}, {"Si", 419100, 127592.50},   // 92,592.50 + 35 % over 319,100

        {"He", 0.5, 0.05},           {"He", 10199.5, 1019.95},
        {"He", 10200.5, 1020.075},   {"He", 38899.5, 5324.925},   // 1,020 + 15 % over 10,200
        {"He", 38900.5, 5325.125},   {"He", 100499.5, 20724.875}, // 5,325 + 25 % over 38,900
        {"He", 100500.5, 20725.14},  {"He", 162699.5, 38140.86},  // 20,725 + 28 % over 100,500
        {"He", 162700.5, 38141.165}, {"He", 319099.5, 89752.835}, // 38,141 + 33 % over 162,700
        {"He", 319100.5, 89753.175}, {"He", 419100, 124753},      // 89,753 + 35 % over 319,100

        {"Ma", 0.5, 0.05},           {"Ma", 7149.5, 714.95},
        {"Ma", 7150.5, 715.075},     {"Ma", 29049.5, 3999.925},
        {"Ma", 29050.5, 4000.125},   {"Ma", 58610, 11390},        // 4,000 + 25 % over 29,050
        {"Ma", 58624.5, 11393.625},
        {"Ma", 58625.5, 11393.89},   {"Ma", 89324.5, 19989.61},   // 11,393.75 + 28 % over 58,625
        {"Ma", 89325.5, 19989.915},  {"Ma", 159549.5, 43163.835}, // 19,989.75 + 33 % over 89,325
        {"Ma", 159550.5, 43164.175}, {"Ma", 259550, 78164},       // 43,164 + 35 % over 159,550
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(FederalScheduleTax(c.code, c.taxable), c.tax, kExact) << c.code << ' ' << c.taxable;
    }
}

TEST(ChildTaxCredit, PhasesOutByFullThousandsAboveTheThreshold) {
    struct Case {
        const char* status;
        double children;
        double over17;
        double gross;
        double credit;
    };
    const Case cases[] = {
        {"Single", 2, 0, 80500, 1750},           // 5 reductions of 50
        {"Single", 2, 0, 75999, 2000},           // 999 over: none
        {"Single", 2, 0, 76000, 1950},           // exactly 1,000 over: one
        // Each status's threshold: a cent short of the first full 1,000 above it, and at it.
        {"Head of House", 2, 0, 110999.99, 2000},
        {"Head of House", 2, 0, 111000, 1950},
        {"Head of House", 2, 0, 111999.99, 1950},
        {"Married-Separated", 1, 0, 55999.99, 1000},
        {"Married-Separated", 1, 0, 56000, 950},
        {"Married-Separated", 1, 0, 57500, 900},
        {"Single", 2, 3, 20000, 0},              // more 17-year-olds than children
        {"Single", 3, 1, 20000, 2000},
        {"Single", 1, 0, 200000, 0},             // never below 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChildTaxCredit(c.status, c.children, c.over17, c.gross), c.credit) << c.status << ' ' << c.gross;
    }
}

TEST(FederalDeductions, StandardAdditionalAndExemptionReduction) {
    EXPECT_EQ(FederalStandardDeduction("Single"), 4850);
    EXPECT_EQ(FederalStandardDeduction("Head of House"), 7150);
    EXPECT_EQ(FederalStandardDeduction("Married-Separated"), 4850);
    EXPECT_EQ(AdditionalStandardDeduction("Single", true, true), 1200);  // one addition for both
    EXPECT_EQ(AdditionalStandardDeduction("Head of House", false, true), 1200);
    EXPECT_EQ(AdditionalStandardDeduction("Married-Separated", true, false), 950);
    EXPECT_EQ(AdditionalStandardDeduction("Single", false, false), 0);

    struct Case {
        const char* code;
        double exemptions;
        double agi;
        double reduced;
    };
    const Case cases[] = {
        {"Si", 9300, 145000, 8742},       // 3 reductions of 186
        {"Si", 9300, 139500, 9114},       // one at the threshold itself
        {"Si", 9300, 139499.99, 9300},
        {"Si", 9300, 141999.99, 9114},    // a cent short of the first full step of 2,500
        {"Si", 9300, 142000, 8928},       // the step: a second reduction
        {"Ma", 3100, 104624.99, 3100},
        {"Ma", 3100, 105874.99, 3038},    // steps of 1,250: one reduction of 62 ...
        {"Ma", 3100, 105875, 2976},       // ... two at the first full step
        {"Ma", 3100, 107125, 2914},       // 3 reductions of 62
        {"He", 6200, 174399.99, 6200},
        {"He", 6200, 174400, 6076},
        {"He", 6200, 176899.99, 6076},
        {"He", 6200, 176900, 5952},
        {"Si", 3100, 1000000, 0},         // never below 0
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ReducedExemptionAmount(c.code, c.exemptions, c.agi), c.reduced, kExact) << c.code << ' ' << c.agi;
    }
}

TEST(StateScheduleTax, EveryLineOfTheIowaSchedule) {
    struct Case {
        double taxable;
        double tax;
    };
    const Case cases[] = {
        {0, 0},          {1242, 4.4712},   {2484, 13.4124},  {4968, 73.7712},  {11178, 353.22},
        {16120, 655.6704}, {18630, 809.2824}, {24840, 1211.688}, {25920, 1285.13}, {33670, 1812.13},
        {37260, 2056.25}, {55890, 3531.746}, {60000, 3900.828},
    };
    for (const Case& c : cases) EXPECT_NEAR(StateScheduleTax(c.taxable), c.tax, kExact) << c.taxable;
}

// The Iowa lines do not quite meet (their bases are rounded to the cent) and
// neighbouring rates differ by as little as 0.32 %: half a dollar inside each
// end of every line, compared exactly, pins every limit, base and rate.
TEST(StateScheduleTax, PointsInsideEveryLine) {
    struct Case {
        double taxable;
        double tax;
    };
    const Case cases[] = {
        {0.5, 0.0018},        {1241.5, 4.4694},      // 0.36 %
        {1242.5, 4.4736},     {2483.5, 13.4088},     // 4.47 + 0.72 % over 1,242
        {2484.5, 13.42215},   {4967.5, 73.75905},    // 13.41 + 2.43 % over 2,484
        {4968.5, 73.7925},    {11177.5, 353.1975},   // 73.77 + 4.5 % over 4,968
        {11178.5, 353.2506},  {18629.5, 809.2518},   // 353.22 + 6.12 % over 11,178
        {18630.5, 809.3124},  {24839.5, 1211.6556},  // 809.28 + 6.48 % over 18,630
        {24840.5, 1211.724},  {37259.5, 2056.216},   // 1,211.69 + 6.8 % over 24,840
        {37260.5, 2056.2896}, {55889.5, 3531.7064},  // 2,056.25 + 7.92 % over 37,260
        {55890.5, 3531.7949}, {155890, 12511.75},    // 3,531.75 + 8.98 % over 55,890
    };
    for (const Case& c : cases) EXPECT_NEAR(StateScheduleTax(c.taxable), c.tax, kExact) << c.taxable;
}

TEST(StateTaxRules, CreditsExemptionAndSurtaxRate) {
    EXPECT_EQ(StatePersonalCredits("Head of House", true, true, 3), 240);
    EXPECT_EQ(StatePersonalCredits("Single", false, false, 0), 40);
    EXPECT_EQ(StateStandardDeduction("Head of House"), 3880);
    EXPECT_EQ(StateStandardDeduction("Married-Separated"), 1580);

    EXPECT_TRUE(StateLowIncomeExempt("Single", 9000));
    EXPECT_FALSE(StateLowIncomeExempt("Single", 9000.01));
    EXPECT_TRUE(StateLowIncomeExempt("Head of House", 13500));
    EXPECT_FALSE(StateLowIncomeExempt("Head of House", 13500.01));
    EXPECT_TRUE(StateLowIncomeExempt("Married-Separated", 13500));

    struct Case {
        const char* district;
        double rate;
    };
    const Case cases[] = {
        {"AGWSR SD  8%", 0.08}, {"Some District 10%", 0.10}, {"Lone 5%", 0.05}, {"5%", 0.05},
        {"Area 12 7%", 0.07},  // two characters, not the district's number before them
        {" (none selected) ", 0}, {"(none selected)", 0},    {"%", 0},          {"", 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(SchoolSurtaxRate(c.district), c.rate, kExact) << '"' << c.district << '"';
}

// Either side of each limit of the self-employment schedules (net earnings
// N = 92.35 % of S) and of the FICA wage base.
TEST(PayrollTaxSchedule, PointsEitherSideOfEveryLimit) {
    struct Case {
        const char* what;
        double selfEmployment;
        double federalGross;
        double half;
    };
    const Case cases[] = {
        {"short, N 399.8755 under the minimum", 433, 433, 0},
        {"short, N 400.799 at 15.3 %", 434, 434, 30.6611235},
        {"short, N 87,732.50 still at 15.3 %", 95000, 87000, 6711.53625},
        {"short, N 87,917.20 above the base", 95200, 87900, 6724.5994},
        {"short up to a gross of 87,900", 300, 87900, 0},
        {"long above a gross of 87,900, no minimum", 300, 87901, 21.194325},
        {"long, N a dollar under the remaining base", 20000, 89429, 1412.955},
        {"long, N a dollar over the remaining base", 20000, 89431, 1412.893},
        {"long, remaining base 12,900", 20000, 95000, 1067.615},
    };
    int failures = 0;
    for (const Case& c : cases) {
        EXPECT_NEAR(SelfEmploymentTaxHalf(c.selfEmployment, c.federalGross, [&] { ++failures; }), c.half, kExact)
            << c.what;
    }
    EXPECT_EQ(failures, 0);

    const std::pair<double, double> wages[] = {
        {1, 0.0765}, {87899, 6724.2735}, {87901, 6724.3645}, {100000, 6899.80},
    };
    for (const auto& [wage, fica] : wages) EXPECT_NEAR(WageFica(wage), fica, kExact) << wage;
}

}  // namespace
