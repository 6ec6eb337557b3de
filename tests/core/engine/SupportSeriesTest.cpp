#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/engine/CaseCalculation.h"
#include "core/engine/GuidelineFixture.h"
#include "core/engine/GuidelineTables.h"
#include "core/engine/SupportSeries.h"
#include "core/model/CaseFields.h"
#include "core/model/SupportCase.h"

namespace {

using namespace brenmoor;

// A parent whose taxes are overridden to zero: the net monthly income is
// exactly the yearly wage / 12, so the table's steps lie at known wages.
void UntaxedWage(ParentInputs& parent, double yearly) {
    parent.wageIncome = std::to_string(yearly);
    parent.overrides.federalTaxOverride = "0.00";
    parent.overrides.stateTaxOverride = "0.00";
    parent.overrides.ficaOverride = "0.00";
}

// Each noncustodial column its own percentage: 20 % up to 600 a month,
// 21 % for 601 to 700, ... 26 % for 2,001 to 3,000, 27 % for 3,001 to
// 4,000, ... 33 % over 9,000; every custodial row alike.
class SupportSeriesTest : public ::testing::Test {
protected:
    SupportSeriesTest() {
        for (int n = 1; n <= 5; ++n) {
            fixture.Write("brmnoc" + std::to_string(n), [](int, int column) { return 20.0 + column; });
        }
        UntaxedWage(supportCase.noncustodial, 30000);
        UntaxedWage(supportCase.custodial, 0);
    }

    SupportSeries Series(SeriesInput input, std::optional<SeriesRange> range = std::nullopt) {
        return CalculateSupportSeries(supportCase, tables, input, range);
    }

    // The last point below `input` and the first at or above it.
    static std::pair<SeriesPoint, SeriesPoint> Around(const SupportSeries& series, double input) {
        const auto above = std::find_if(series.points.begin(), series.points.end(),
                                        [input](const SeriesPoint& p) { return p.input >= input; });
        EXPECT_NE(above, series.points.begin());
        EXPECT_NE(above, series.points.end());
        return {*(above - 1), *above};
    }

    static bool HasMark(const SupportSeries& series, SeriesMarkKind kind, double near) {
        return std::any_of(series.marks.begin(), series.marks.end(), [&](const SeriesMark& mark) {
            return mark.kind == kind && std::abs(mark.input - near) <= 1.0;
        });
    }

    GuidelineFixture fixture;
    GuidelineTableFiles tables{fixture.directory()};
    SupportCase supportCase;
};

TEST_F(SupportSeriesTest, EvenlySpacedPointsWithTheCaseAndBothSidesOfEveryStep) {
    const SupportSeries series = Series(SeriesInput::noncustodialWage);
    ASSERT_TRUE(series.complete) << series.failure;
    // Default: 0 to twice the case's wage, 200 evenly spaced points.
    EXPECT_EQ(series.range.from, 0);
    EXPECT_EQ(series.range.to, 60000);
    EXPECT_EQ(series.range.points, 200);
    EXPECT_GT(series.points.size(), 200u);
    EXPECT_TRUE(std::is_sorted(series.points.begin(), series.points.end(),
                               [](const SeriesPoint& a, const SeriesPoint& b) { return a.input < b.input; }));
    // The case's own point, calculated as entered: 2,500 a month at 26 %.
    EXPECT_EQ(series.casePoint.input, 30000);
    EXPECT_NEAR(series.casePoint.support, 650, 1e-9);
    EXPECT_EQ(std::count_if(series.points.begin(), series.points.end(), [](const SeriesPoint& p) { return p.casePoint; }),
              1);
    // Every step of the table between 0 and 5,000 a month is found: the
    // minimum, then each column's limit.
    for (double monthlyLimit : {501.0, 600.0, 700.0, 800.0, 900.0, 1000.0, 2000.0, 3000.0, 4000.0}) {
        const double wage = monthlyLimit * 12;
        EXPECT_TRUE(HasMark(series, monthlyLimit == 501 ? SeriesMarkKind::minimumSupport : SeriesMarkKind::guidelineBand,
                            monthlyLimit == 501 ? wage : wage + 0.12))
            << monthlyLimit;
    }
}

// Points inside a band and either side of a band's limit, the minimum and
// the cap, each as the series shows them.
TEST_F(SupportSeriesTest, StepsAreJumpsBetweenPointsADollarApart) {
    struct Case {
        const char* what;
        double from, to;
        double firstNew;          // the first yearly wage (in cents) on the new side of the rule
        double supportBefore;     // as a share of the net monthly income, or a fixed amount
        double supportAfter;
        bool fixedBefore, fixedAfter;
    };
    const Case cases[] = {
        // 3,000.00 a month is the 2,001 to 3,000 column (26 %); more is looked up as 3,001 (27 %).
        {"band limit", 30000, 42000, 36000.01, 0.26, 0.27, false, false},
        // Below 501 a month: the minimum support of 50 for one child; 501 is the first column (20 %).
        {"minimum", 0, 12000, 6012, 50, 0.20, true, false},
        // Above 10,000 a month the support stays at 33 % of 10,000.
        {"cap", 100000, 150000, 120000.01, 0.33, 3300, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SupportSeries series = Series(SeriesInput::noncustodialWage, SeriesRange{c.from, c.to, 100});
        ASSERT_TRUE(series.complete) << series.failure;
        const auto [before, after] = Around(series, c.firstNew);
        EXPECT_LE(after.input - before.input, 1.0);
        EXPECT_NEAR(before.support, c.fixedBefore ? c.supportBefore : c.supportBefore * before.noncustodialNetMonthly,
                    1e-6);
        EXPECT_NEAR(after.support, c.fixedAfter ? c.supportAfter : c.supportAfter * after.noncustodialNetMonthly, 1e-6);
    }
    // Inside a band the support follows the income: 26 % of 2,500.
    const SupportSeries inside = Series(SeriesInput::noncustodialWage, SeriesRange{24500, 35500, 12});
    const auto point = std::find_if(inside.points.begin(), inside.points.end(),
                                    [](const SeriesPoint& p) { return p.input == 30000; });
    ASSERT_NE(point, inside.points.end());
    EXPECT_NEAR(point->support, 650, 1e-9);
    EXPECT_FALSE(point->minimumSupportApplied);

    const SupportSeries capped = Series(SeriesInput::noncustodialWage, SeriesRange{100000, 150000, 100});
    EXPECT_TRUE(HasMark(capped, SeriesMarkKind::incomeCap, 120000));
    EXPECT_TRUE(capped.points.back().beyondGuidelines);
    const SupportSeries low = Series(SeriesInput::noncustodialWage, SeriesRange{0, 12000, 100});
    EXPECT_TRUE(low.points.front().minimumSupportApplied);
}

TEST_F(SupportSeriesTest, CustodialWageAndVisitationBands) {
    // The custodial parent's income moves the row: here 0 % up to 1,000 a
    // month of custodial income, 10 % above it.
    fixture.Write("brmnoc1", [](int row, int) { return row < 10 ? 20.0 : 10.0; });
    const SupportSeries custodial = Series(SeriesInput::custodialWage, SeriesRange{0, 24000, 100});
    ASSERT_TRUE(custodial.complete) << custodial.failure;
    const auto [before, after] = Around(custodial, 12000.01);
    EXPECT_NEAR(before.support, 500, 1e-9);  // 20 % of 2,500
    EXPECT_NEAR(after.support, 250, 1e-9);
    EXPECT_TRUE(HasMark(custodial, SeriesMarkKind::guidelineBand, 12000.12));

    const SupportSeries visitation = Series(SeriesInput::visitation);
    ASSERT_EQ(visitation.points.size(), 4u);
    EXPECT_EQ(visitation.labels, (std::vector<std::string>{"0 to 127", "128 to 147", "148 to 166", "167 and more"}));
    const double expected[] = {500, 425, 400, 375};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(visitation.points[i].support, expected[i], 1e-9) << i;
    EXPECT_TRUE(visitation.points[0].casePoint);
}

TEST_F(SupportSeriesTest, SplitCustodyIsSignedByWhoOwes) {
    supportCase.splitCustodyMode = 2;
    supportCase.splitChildrenWithCustodial = "1";
    supportCase.splitChildrenWithNoncustodial = "1";
    UntaxedWage(supportCase.custodial, 24000);  // 2,000 a month: 25 %, 500
    const SupportSeries series = Series(SeriesInput::noncustodialWage, SeriesRange{0, 48000, 101});
    ASSERT_TRUE(series.complete) << series.failure;
    EXPECT_TRUE(series.splitCustody);
    // The case as entered: the noncustodial parent owes 26 % of 2,500 less 500.
    EXPECT_NEAR(series.casePoint.support, 650 - 500, 1e-9);
    // A noncustodial parent with no wage owes the minimum; the custodial parent owes more.
    EXPECT_NEAR(series.points.front().support, 50 - 500, 1e-9);
    // Equal wages cancel out.
    const auto equal = std::find_if(series.points.begin(), series.points.end(),
                                    [](const SeriesPoint& p) { return p.input == 24000; });
    ASSERT_NE(equal, series.points.end());
    EXPECT_NEAR(equal->support, 0, 1e-9);
    EXPECT_FALSE(Series(SeriesInput::visitation).complete);
}

TEST_F(SupportSeriesTest, TheCaseIsNotChanged) {
    supportCase.visitationBand = "148 to 166";
    const auto before = CaseFieldValues(supportCase);
    for (SeriesInput input : kSeriesInputs) Series(input);
    EXPECT_EQ(CaseFieldValues(supportCase), before);
}

TEST_F(SupportSeriesTest, RefusedRangesAndUnreadableTables) {
    const SeriesRange refused[] = {{100, 100, 50}, {-1, 100, 50}, {0, 100, 1}, {0, 100, 5001}, {0, NAN, 50}};
    for (const SeriesRange& range : refused) {
        const SupportSeries series = Series(SeriesInput::noncustodialWage, range);
        EXPECT_FALSE(series.complete) << range.from << " " << range.to << " " << range.points;
        EXPECT_FALSE(series.failure.empty());
        EXPECT_TRUE(series.points.empty());
    }
    GuidelineFixture empty;
    GuidelineTableFiles missing(empty.directory());
    const SupportSeries series = CalculateSupportSeries(supportCase, missing, SeriesInput::noncustodialWage);
    EXPECT_FALSE(series.complete);
    EXPECT_TRUE(series.points.empty());
}

TEST_F(SupportSeriesTest, CsvHasAHeaderAndARecordForEachPoint) {
    const SupportSeries series = Series(SeriesInput::noncustodialWage, SeriesRange{0, 60000, 3});
    const std::string csv = SupportSeriesCsv(series);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "nc-wage,monthlySupport,guidelinePercentage,noncustodialNetMonthlyIncome,custodialNetMonthlyIncome,"
              "minimumSupportApplied,beyondGuidelines,casePoint");
    EXPECT_NE(csv.find("\r\n30000.00,650.00,0.26,2500.00,0.00,0,0,1\r\n"), std::string::npos) << csv;
    std::size_t records = 0;
    for (std::size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++records;
    EXPECT_EQ(records, series.points.size() + 1);
}

}  // namespace
