#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "CalcCommand.h"

namespace {

struct CalcRun {
    int status;
    std::string out;
    std::string err;
};

CalcRun Calc(std::vector<std::string> arguments, const std::filesystem::path& programDirectory = BRENMOOR_DATA_DIR) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = brenmoor::RunCalcCommand(arguments, programDirectory, out, err);
    return {status, out.str(), err.str()};
}

const std::vector<std::string> kWorkedCase = {
    "noncustodial.wageIncome=40000",     "noncustodial.medicalInsurance=1200", "custodial.wageIncome=20000",
    "custodial.dependentChildren=2",     "custodial.childCareExpenses=3000",   "custodial.childrenInChildCare=1",
};

TEST(CalcCommand, JsonHoldsEveryResultFieldAndReadsBackExactly) {
    std::vector<std::string> arguments = kWorkedCase;
    arguments.push_back("--json");
    const CalcRun run = Calc(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    // The shortest round-trip text of the unrounded values.
    EXPECT_NE(run.out.find("\"netAnnualIncome\":29217.87"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"stateTableTax\":655.6704"), std::string::npos);
    EXPECT_NE(run.out.find("\"netMonthlyIncome\":1275.3608"), std::string::npos);
    EXPECT_NE(run.out.find("\"filingStatusCode\":\"He\""), std::string::npos);
    EXPECT_NE(run.out.find("\"custodial\":{"), std::string::npos);
    EXPECT_NE(run.out.find("\"monthlySupportText\":\"$"), std::string::npos);
    EXPECT_EQ(run.out.find("\n"), run.out.size() - 1) << "one JSON object on one line";
}

TEST(CalcCommand, SummaryShowsTheSupportAsTheMainScreenDoes) {
    const CalcRun run = Calc({"noncustodial.wageIncome=5000"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Monthly Support Amount"), std::string::npos);
    EXPECT_NE(run.out.find("$50.00"), std::string::npos);
    EXPECT_NE(run.out.find("minimumSupportApplied"), std::string::npos);
}

TEST(CalcCommand, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string named;
    };
    const Case cases[] = {
        {{"noncustodial.wages=1"}, 2, "noncustodial.wages"},
        {{"wageIncome"}, 2, "wageIncome"},
        {{"--frobnicate"}, 2, "--frobnicate"},
        {{"preventCreditUpdate=yes"}, 2, "preventCreditUpdate"},
        {{"--program-dir"}, 2, "--program-dir"},
    };
    for (const Case& c : cases) {
        const CalcRun run = Calc(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.named;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(CalcCommand, MissingTableIsExitStatusThree) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "brenmoor-calc-no-tables";
    std::filesystem::create_directories(empty);
    const CalcRun run = Calc({"noncustodial.wageIncome=40000"}, empty);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("brmnoc1"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
}

TEST(CalcCommand, TheProgramFindsTablesBesideItself) {
    const std::string command = std::string(BRENMOOR_CALC_EXE) + " custodial.wageIncome=1 --json > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
