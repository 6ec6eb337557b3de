#include <gtest/gtest.h>

#include "core/engine/FederalTax.h"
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
        {"Head of House", 2, 0, 111999.99, 1950},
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
        {"Ma", 3100, 107125, 2914},       // steps of 1,250: 3 reductions of 62
        {"He", 6200, 174400, 6076},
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
        {" (none selected) ", 0}, {"(none selected)", 0},    {"%", 0},          {"", 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(SchoolSurtaxRate(c.district), c.rate, kExact) << '"' << c.district << '"';
}

}  // namespace
