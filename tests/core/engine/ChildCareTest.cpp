#include <gtest/gtest.h>

#include "core/engine/ChildCareCredits.h"

namespace {

using namespace brenmoor;

TEST(ChildCareCredits, FederalPercentageByEarnedIncome) {
    struct Case {
        double earned;
        double percentage;
    };
    const Case cases[] = {
        {0, 0.30},     {10000, 0.30},    {10000.01, 0.29}, {12000, 0.29}, {12000.01, 0.28},
        {15000, 0.27}, {20000, 0.25},    {22000, 0.24},    {24000, 0.23}, {26000, 0.22},
        {28000, 0.21}, {28000.01, 0.20}, {30000.01, 0.20}, {500000, 0.20},
    };
    for (const Case& c : cases) EXPECT_EQ(FederalChildCarePercentage(c.earned), c.percentage) << c.earned;
}

TEST(ChildCareCredits, IowaPercentageByStateGrossIncome) {
    struct Case {
        double income;
        double percentage;
    };
    const Case cases[] = {
        {9999.99, 0.75}, {10000, 0.65}, {19999.99, 0.65}, {20000, 0.55}, {25000, 0.50},
        {35000, 0.40},   {39999.99, 0.40}, {40000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(IowaChildCarePercentage(c.income), c.percentage) << c.income;
}

TEST(ChildCareCredits, CreditableExpensesByChildrenInCare) {
    EXPECT_EQ(CreditableChildCareExpenses(3000, 1), 2400);
    EXPECT_EQ(CreditableChildCareExpenses(10000, 2), 4800);
    EXPECT_EQ(CreditableChildCareExpenses(1000, 3), 1000);
    EXPECT_EQ(CreditableChildCareExpenses(10000, 0), 10000);  // no limit without a count
}

}  // namespace
