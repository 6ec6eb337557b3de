#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/engine/GuidelineFixture.h"
#include "core/engine/GuidelineTable.h"

namespace {

using namespace brenmoor;

TEST(GuidelineTable, FileByNumberOfSupportChildren) {
    EXPECT_EQ(GuidelineTableFileName(1), "brmnoc1");
    EXPECT_EQ(GuidelineTableFileName(4), "brmnoc4");
    EXPECT_EQ(GuidelineTableFileName(5), "brmnoc5");
    EXPECT_EQ(GuidelineTableFileName(7), "brmnoc5");
    EXPECT_EQ(GuidelineTableFileName(0), "brmnoc1");
    EXPECT_EQ(GuidelineTableFileName(-3), "brmnoc1");
}

// At and a dollar above the upper limit of every band: the limit belongs
// to its band, the next dollar to the next one.
TEST(GuidelineTable, NoncustodialBands) {
    struct Case {
        double income;
        int column;
    };
    const Case cases[] = {{501, 0},   {600, 0},   {601, 1},   {700, 1},   {701, 2},   {800, 2},
                          {801, 3},   {900, 3},   {901, 4},   {1000, 4},  {1001, 5},  {2000, 5},
                          {2001, 6},  {3000, 6},  {3001, 7},  {4000, 7},  {4001, 8},  {5000, 8},
                          {5001, 9},  {6000, 9},  {6001, 10}, {7000, 10}, {7001, 11}, {8000, 11},
                          {8001, 12}, {9000, 12}, {9001, 13}, {50000, 13}};
    for (const Case& c : cases) EXPECT_EQ(GuidelineColumn(c.income), c.column) << c.income;
}

// Each cell holds row + column / 100, so a result names the cell it came from.
double Coordinates(int row, int column) { return 1 + row + column / 100.0; }

TEST(GuidelineLookup, FindsTheRowAndColumnOfTheRoundedIncomes) {
    GuidelineFixture fixture;
    fixture.Write("brmnoc2", Coordinates);
    struct Case {
        const char* what;
        double noncustodial;
        double custodial;
        int row;
        int column;
    };
    const Case cases[] = {
        {"custodial exactly a key uses that row", 2500, 300, 2, 6},
        {"one dollar more uses the next row", 2500, 301, 3, 6},
        {"incomes are raised to whole dollars", 2000.01, 299.01, 2, 6},
        {"a whole income stays", 2000, 300, 2, 5},
        {"no custodial income uses the first row", 700, 0, 0, 1},
        {"above the last key uses the last row", 12000, 10000, 63, 13},
    };
    for (const Case& c : cases) {
        const auto percentage = GuidelineLookup(fixture.directory(), 2, c.noncustodial, c.custodial);
        ASSERT_TRUE(percentage) << c.what;
        EXPECT_NEAR(*percentage, Coordinates(c.row, c.column) / 100, 1e-12) << c.what;
    }
}

TEST(GuidelineLookup, EmptyEntriesMoveOnToTheNextRow) {
    GuidelineFixture fixture;
    fixture.Write("brmnoc1", [](int row, int column) { return row < 5 && column == 6 ? 0.0 : 20.0 + row; });
    EXPECT_NEAR(*GuidelineLookup(fixture.directory(), 1, 2500, 150), 0.25, 1e-12);  // rows 1-4 are empty
    // An empty last column everywhere gives no percentage at all ...
    fixture.Write("brmnoc3", [](int, int column) { return column == 13 ? 0.0 : 30.0; });
    EXPECT_EQ(*GuidelineLookup(fixture.directory(), 3, 9500, 100), 0);
    // ... unless the custodial income is above the last key: that row counts whatever it holds.
    EXPECT_EQ(*GuidelineLookup(fixture.directory(), 3, 9500, 7000), 0);
    fixture.Write("brmnoc3", [](int row, int column) { return column == 13 && row < 63 ? 0.0 : 30.0; });
    EXPECT_NEAR(*GuidelineLookup(fixture.directory(), 3, 9500, 7000), 0.30, 1e-12);
}

TEST(GuidelineLookup, MissingOrShortTablesFail) {
    GuidelineFixture fixture;
    EXPECT_FALSE(GuidelineLookup(fixture.directory(), 1, 2500, 300));
    fixture.Write("brmnoc4", Coordinates, 10);
    EXPECT_TRUE(GuidelineLookup(fixture.directory(), 4, 2500, 300));    // found before the data runs out
    EXPECT_FALSE(GuidelineLookup(fixture.directory(), 4, 2500, 5000));  // needs row 50
}

TEST(GuidelineLookup, ReadsTheTablesThatShipWithTheProgram) {
    // The worked case: 2,434.8225 is looked up as 2,435 (2,001 to 3,000) and
    // 1,275.3608 as 1,276 (the row up to 1,300).
    const auto percentage = GuidelineLookup(BRENMOOR_DATA_DIR, 1, 2434.8225, 1275.3608);
    ASSERT_TRUE(percentage);
    EXPECT_NEAR(*percentage, 0.218, 1e-12);
    for (int children = 1; children <= 5; ++children) {
        EXPECT_TRUE(GuidelineLookup(BRENMOOR_DATA_DIR, children, 9500, 7000)) << children;
    }
}

TEST(GuidelineLookup, NumbersMaySpanLinesAndCarryBlanks) {
    GuidelineFixture fixture;
    {
        std::ofstream out(fixture.directory() / "brmnoc1", std::ios::binary);
        for (int row = 0; row < 64; ++row) {
            out << (row + 1) * 100 << ", 10,11,12,13,14,15,16\r\n17, 18 ,19,20,21,22,23\r\n\r\n";
        }
    }
    EXPECT_NEAR(*GuidelineLookup(fixture.directory(), 1, 2500, 50), 0.16, 1e-12);
    EXPECT_NEAR(*GuidelineLookup(fixture.directory(), 1, 9500, 6400), 0.23, 1e-12);
}

TEST(GuidelineTable, ShapeIsSixtyFourAscendingRowsOfFifteenNumbers) {
    std::vector<double> table;
    for (int row = 0; row < 64; ++row) {
        table.push_back((row + 1) * 100.0);
        for (int column = 0; column < 14; ++column) table.push_back(20);
    }
    struct Case {
        const char* what;
        std::function<void(std::vector<double>&)> change;
        bool shaped;
    };
    const Case cases[] = {
        {"as written", [](std::vector<double>&) {}, true},
        {"a number missing", [](std::vector<double>& t) { t.pop_back(); }, false},
        {"a number too many", [](std::vector<double>& t) { t.push_back(20); }, false},
        {"a row missing", [](std::vector<double>& t) { t.resize(63 * 15); }, false},
        {"a key repeated", [](std::vector<double>& t) { t[15 * 10] = t[15 * 9]; }, false},
        {"keys descending at the end", [](std::vector<double>& t) { t[15 * 63] = 50; }, false},
        {"nothing at all", [](std::vector<double>& t) { t.clear(); }, false},
    };
    for (const Case& c : cases) {
        std::vector<double> numbers = table;
        c.change(numbers);
        EXPECT_EQ(HasGuidelineTableShape(numbers), c.shaped) << c.what;
    }
    // The tables that ship have it; a page of text saved under a table's name
    // does not.
    for (int children = 1; children <= 5; ++children) {
        const auto shipped = ReadGuidelineNumbers(std::filesystem::path(BRENMOOR_DATA_DIR) / GuidelineTableFileName(children));
        ASSERT_TRUE(shipped);
        EXPECT_TRUE(HasGuidelineTableShape(*shipped)) << children;
    }
    GuidelineFixture fixture;
    std::ofstream(fixture.directory() / "brmnoc1", std::ios::binary) << "<html><body>Not Found</body></html>\r\n";
    EXPECT_FALSE(HasGuidelineTableShape(*ReadGuidelineNumbers(fixture.directory() / "brmnoc1")));
}

}  // namespace
