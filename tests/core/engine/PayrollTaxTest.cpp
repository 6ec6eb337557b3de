#include <gtest/gtest.h>

#include <limits>

#include "core/engine/PayrollTax.h"

namespace {

using namespace brenmoor;

TEST(SelfEmploymentTax, ShortAndLongSchedules) {
    struct Case {
        const char* what;
        double selfEmployment;
        double federalGross;
        double half;
    };
    const Case cases[] = {
        {"short schedule", 10000, 10000, 706.4775},
        {"below the 400 minimum", 300, 300, 0},
        {"short, larger", 50000, 50000, 3532.3875},
        {"long, no other income", 100000, 100000, 6788.875},
        {"long, other income above the base", 10000, 100000, 133.9075},
        {"long, net earnings above the remaining base", 20000, 100000, 757.615},
        {"long, net earnings below the remaining base", 5000, 88000, 353.23875},
        {"long has no 400 minimum", 300, 90000, 4.017225},
        {"a loss", -5000, -5000, 0},
        {"none", 0, 40000, 0},
    };
    int failures = 0;
    const StepFailure count = [&] { ++failures; };
    for (const Case& c : cases) {
        EXPECT_NEAR(SelfEmploymentTaxHalf(c.selfEmployment, c.federalGross, count), c.half, 1e-9) << c.what;
    }
    EXPECT_EQ(failures, 0);
}

TEST(SelfEmploymentTax, AStepThatOverflowsIsReportedAndSkipped) {
    int failures = 0;
    const double infinite = std::numeric_limits<double>::infinity();
    const double half = SelfEmploymentTaxHalf(infinite, infinite, [&] { ++failures; });
    EXPECT_EQ(half, 0);
    EXPECT_GE(failures, 2);  // other income and net earnings
}

TEST(WageFica, SocialSecurityStopsAtTheWageBase) {
    EXPECT_NEAR(WageFica(40000), 3060, 1e-9);
    EXPECT_NEAR(WageFica(90000), 6754.8, 1e-9);
    EXPECT_NEAR(WageFica(2000), 153, 1e-9);
    EXPECT_NEAR(WageFica(87900), 6724.35, 1e-9);
}

}  // namespace
