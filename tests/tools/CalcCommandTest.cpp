#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CalcCommand.h"
#include "CalcRun.h"
#include "core/model/CaseFields.h"
#include "core/text/NumberPicture.h"
#include "session/Recalculate.h"
#include "session/Session.h"
#include "session/SplitCustodyCommands.h"

namespace {

using brenmoor::testing::CalcRun;

CalcRun Calc(const std::vector<std::string>& arguments,
             const std::filesystem::path& programDirectory = BRENMOOR_DATA_DIR) {
    return brenmoor::testing::RunCalc(arguments, programDirectory);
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

// The text after "key": up to the next comma or brace.
std::string JsonValue(const std::string& json, const std::string& key) {
    const std::string marker = "\"" + key + "\":";
    const auto at = json.find(marker);
    if (at == std::string::npos) return "<missing " + key + ">";
    const auto start = at + marker.size();
    return json.substr(start, json.find_first_of(",}", start) - start);
}

// The case of `fields` as the program shows it after an input: calculated
// with its split pass.
brenmoor::Session ProgramCase(const std::vector<std::string>& fields) {
    brenmoor::Session session;
    session.programDirectory = BRENMOOR_DATA_DIR;
    for (const std::string& field : fields) {
        const auto equals = field.find('=');
        EXPECT_TRUE(brenmoor::FindCaseField(field.substr(0, equals))->set(session.supportCase, field.substr(equals + 1)));
    }
    EXPECT_TRUE(brenmoor::Recalculate(session) && brenmoor::RecalculateSplit(session));
    return session;
}

const char* const kSplitFields[] = {"splitSupportNoncustodial", "splitSupportCustodial", "splitPercentageNoncustodial",
                                    "splitPercentageCustodial", "splitDifference", "splitOwedBy"};

TEST(CalcCommand, JsonNamesTheProvisionalTables) {
    // A program directory holding the shipped tables, some of them replaced.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brm-calc-provisional-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "brmnoc" + std::to_string(n);
        std::filesystem::copy_file(std::filesystem::path(BRENMOOR_DATA_DIR) / name, folder / name);
    }
    const auto replace = [&](int n) {
        // The same numbers in other bytes: no longer the shipped table.
        std::ofstream(folder / ("brmnoc" + std::to_string(n)), std::ios::binary | std::ios::app) << "\r\n";
    };
    const auto provisional = [&] {
        const CalcRun run = Calc({"noncustodial.wageIncome=40000", "--json"}, folder);
        EXPECT_EQ(run.status, 0) << run.err;
        const auto at = run.out.find("\"provisionalTables\":");
        return at == std::string::npos ? std::string("<missing>") : run.out.substr(at, run.out.find(']', at) - at + 1);
    };

    EXPECT_EQ(provisional(), "\"provisionalTables\":[\"brmnoc1\",\"brmnoc2\",\"brmnoc3\",\"brmnoc4\",\"brmnoc5\"]");
    replace(1);
    replace(3);
    replace(4);
    EXPECT_EQ(provisional(), "\"provisionalTables\":[\"brmnoc2\",\"brmnoc5\"]");
    replace(2);
    replace(5);
    EXPECT_EQ(provisional(), "\"provisionalTables\":[]");
    std::filesystem::remove_all(folder);
}

TEST(CalcCommand, SplitCustodyReportsBothSupportsAndWhoOwes) {
    struct Case {
        const char* name;
        std::vector<std::string> fields;
        std::string owedBy;
    };
    const Case cases[] = {
        {"noncustodial owes",
         {"noncustodial.wageIncome=60000", "custodial.wageIncome=20000", "splitChildrenWithNoncustodial=1",
          "splitChildrenWithCustodial=2"},
         "NC"},
        {"custodial owes",
         {"noncustodial.wageIncome=15000", "custodial.wageIncome=70000", "splitChildrenWithNoncustodial=2",
          "splitChildrenWithCustodial=1"},
         "C"},
        {"supports cancel out",
         {"noncustodial.wageIncome=30000", "custodial.wageIncome=30000", "custodial.filingStatus=Single",
          "noncustodial.filingStatus=Single", "noncustodial.dependentChildren=1", "custodial.dependentChildren=1", "splitChildrenWithNoncustodial=1", "splitChildrenWithCustodial=1"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> fields = c.fields;
        fields.push_back("splitCustodyMode=2");
        const brenmoor::Session program = ProgramCase(fields);
        const brenmoor::SplitResult& split = program.split;
        ASSERT_EQ(split.splitOwedBy, c.owedBy);

        std::vector<std::string> arguments = fields;
        arguments.push_back("--json");
        const CalcRun json = Calc(arguments);
        ASSERT_EQ(json.status, 0) << json.err;
        const std::pair<const char*, double> amounts[] = {
            {"splitSupportNoncustodial", split.splitSupportNoncustodial},
            {"splitSupportCustodial", split.splitSupportCustodial},
            {"splitPercentageNoncustodial", split.splitPercentageNoncustodial},
            {"splitPercentageCustodial", split.splitPercentageCustodial},
            {"splitDifference", split.splitDifference},
        };
        for (const auto& [key, value] : amounts) {
            EXPECT_EQ(std::strtod(JsonValue(json.out, key).c_str(), nullptr), value) << key << " in " << json.out;
        }
        EXPECT_GT(split.splitSupportNoncustodial, 0);
        EXPECT_GT(split.splitSupportCustodial, 0);
        EXPECT_EQ(JsonValue(json.out, "splitOwedBy"), "\"" + c.owedBy + "\"");
        EXPECT_EQ(JsonValue(json.out, "splitNotice"), "\"" + program.display.splitNotice + "\"");
        EXPECT_NE(json.out.find("\"monthlySupportText\":\"" + program.supportCase.monthlySupport + "\""),
                  std::string::npos)
            << json.out;

        const CalcRun summary = Calc(fields);
        ASSERT_EQ(summary.status, 0) << summary.err;
        for (const auto& [key, value] : amounts) {
            const bool percentage = std::string(key).find("Percentage") != std::string::npos;
            const std::string shown = percentage ? brenmoor::FormatPlainNumber(value * 100) + " %"
                                                 : brenmoor::FormatPicture(value, "#,##0.00");
            EXPECT_NE(summary.out.find(key + std::string(34 - std::string(key).size() + 16 - shown.size(), ' ') + shown +
                                       "\n"),
                      std::string::npos)
                << key << " " << shown << "\n"
                << summary.out;
        }
        EXPECT_NE(summary.out.find("splitOwedBy" + std::string(34 - 11 + 16 - c.owedBy.size(), ' ') + c.owedBy + "\n"),
                  std::string::npos)
            << summary.out;
    }
}

TEST(CalcCommand, NoSplitFiguresOutsideSplitCustody) {
    std::vector<std::string> arguments = kWorkedCase;
    arguments.push_back("splitChildrenWithCustodial=2");
    const CalcRun summary = Calc(arguments);
    arguments.push_back("--json");
    const CalcRun json = Calc(arguments);
    ASSERT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(summary.status, 0) << summary.err;
    for (const char* key : kSplitFields) {
        EXPECT_EQ(json.out.find(key), std::string::npos) << key;
        EXPECT_EQ(summary.out.find(key), std::string::npos) << key;
    }
    EXPECT_EQ(JsonValue(json.out, "splitNotice"), "\"\"");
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
        // An unknown option is followed by the usage; anything else is one line.
        bool withUsage = false;
    };
    const Case cases[] = {
        {{"noncustodial.wages=1"}, 2, "noncustodial.wages"},
        {{"wageIncome"}, 2, "wageIncome"},
        {{"--frobnicate"}, 2, "--frobnicate", true},
        {{"preventCreditUpdate=yes"}, 2, "preventCreditUpdate"},
        {{"--program-dir"}, 2, "--program-dir"},
    };
    for (const Case& c : cases) {
        const CalcRun run = Calc(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.named;
        const std::string firstLine = run.err.substr(0, run.err.find('\n'));
        EXPECT_NE(firstLine.find(c.named), std::string::npos) << run.err;
        if (c.withUsage) {
            EXPECT_EQ(run.err.find("\nusage: brenmoor-calc "), firstLine.size()) << run.err;
        } else {
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        }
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
