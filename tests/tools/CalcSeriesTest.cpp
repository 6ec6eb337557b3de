/*
 * Checks the calculator's --series, --csv, --json and --chart options, run in-process. Options
 * that do not go together exit 2 with a named message on standard error. A wage series writes a
 * CRLF table with the case's row flagged, the visitation series prints JSON, the chart option
 * writes SVG, and a program directory without tables gives status 3.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CalcCommand.h"
#include "CalcRun.h"
#include "core/text/TextFile.h"

namespace {

using brenmoor::testing::CalcRun;

// Defaults to the shipped data directory. NoTablesNoSeries passes the empty temporary folder
// instead.
CalcRun Calc(const std::vector<std::string>& arguments,
             const std::filesystem::path& programDirectory = BRENMOOR_DATA_DIR) {
    return brenmoor::testing::RunCalc(arguments, programDirectory);
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Counts non-overlapping occurrences: each search resumes past the last match, so
    // Count("aaaa", "aa") is 2.
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++count;
    return count;
}

class CalcSeriesTest : public ::testing::Test {
protected:
    CalcSeriesTest() {
        // Named by process id only, so the tests of one process share it. Each test's destructor
        // removes it.
        folder_ = std::filesystem::temp_directory_path() / ("brenmoor-series-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~CalcSeriesTest() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
    const std::vector<std::string> case_ = {"noncustodial.wageIncome=40000", "custodial.wageIncome=20000",
                                            "supportChildren=2"};
};

TEST_F(CalcSeriesTest, RefusesOptionsThatDoNotGoTogether) {
    const struct {
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {{"--from", "10"}, "--from, --to, --points and --csv need --series"},
        {{"--series", "wages"}, "'wages' is not nc-wage, c-wage or visitation"},
        {{"--series", "nc-wage", "--points", "ten"}, "'ten' is not a whole number"},
        {{"--series", "nc-wage", "--to", "1e3x"}, "'1e3x' is not a number"},
        {{"--series", "visitation", "--from", "0"}, "takes no --from, --to or --points"},
        {{"--series", "nc-wage", "--json", "--csv", "a.csv"}, "--csv and --json cannot be combined"},
        {{"--series", "nc-wage", "--document", "form1", "-o", "a.rtf"}, "cannot be combined with --document"},
        {{"--series", "nc-wage", "--from", "500", "--to", "100"}, "the range must end above its start"},
        {{"--series"}, "--series needs a value"},
    };
    for (const auto& c : cases) {
        const CalcRun run = Calc(c.arguments);
        EXPECT_EQ(run.status, 2) << c.says;
        // Each refusal exits 2, names its reason on standard error, and prints nothing on standard
        // output.
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(CalcSeriesTest, WritesCsvJsonAndSvgOfTheCase) {
    const std::filesystem::path csv = folder_ / "series.csv";
    std::vector<std::string> arguments = case_;
    arguments.insert(arguments.end(), {"--series", "nc-wage", "--points", "100", "--csv", csv.string()});
    CalcRun run = Calc(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    const std::string table = brenmoor::ReadFileBytes(csv).value_or("");
    // rfind with position 0 tests only the start, so this checks the header's first columns.
    EXPECT_EQ(table.rfind("nc-wage,monthlySupport,", 0), 0u);
    // The case's own row is the only one whose last column is 1.
    EXPECT_EQ(Count(table, ",1\r\n"), 1u) << "one point is the case";
    EXPECT_NE(table.find("\r\n40000.00,"), std::string::npos);
    // More than 101 line ends: a header and 100 points, plus extra rows on both sides of each
    // step.
    EXPECT_GT(Count(table, "\r\n"), 101u) << "both sides of the steps as well as the 100 points";

    arguments = case_;
    arguments.insert(arguments.end(), {"--series", "visitation", "--json"});
    run = Calc(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"series\":\"visitation\"", 0), 0u) << run.out;
    EXPECT_EQ(Count(run.out, "\"input\":\"167 and more\""), 1u);
    // The flag appears twice: once for the case itself and once for its band among the points.
    EXPECT_EQ(Count(run.out, "\"casePoint\":true"), 2u) << "the case and its point among the bands";

    const std::filesystem::path svg = folder_ / "chart.svg";
    arguments = case_;
    arguments.insert(arguments.end(), {"--chart", svg.string()});
    run = Calc(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string picture = brenmoor::ReadFileBytes(svg).value_or("");
    EXPECT_EQ(picture.rfind("<?xml", 0), 0u);
    EXPECT_NE(picture.find("This case: wage 40,000.00, support $"), std::string::npos);
    EXPECT_NE(picture.find("yearly wage changes</title>"), std::string::npos);
}

TEST_F(CalcSeriesTest, NoTablesNoSeries) {
    std::vector<std::string> arguments = case_;
    arguments.insert(arguments.end(), {"--series", "c-wage"});
    // folder_ holds no tables, so no series can be computed and the run fails with status 3.
    const CalcRun run = Calc(arguments, folder_);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("brenmoor-calc: no series: "), std::string::npos) << run.err;
}

}  // namespace
