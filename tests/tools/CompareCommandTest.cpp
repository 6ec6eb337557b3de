#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CalcCommand.h"
#include "core/engine/GuidelineTable.h"
#include "core/model/SupportCase.h"
#include "core/text/TextFile.h"
#include "session/ClientFileCommands.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

// A program folder with the shipped tables, our case, and theirs with a
// higher wage for the noncustodial parent, a lower medical insurance and
// another docket number; theirs is saved with a password.
class CompareCommandTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("brenmoor-compare-command-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path program = root / "program";
    fs::path ours = root / "ours.brm";
    fs::path theirs = root / "theirs.brm";

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(program);
        for (int children = 1; children <= 5; ++children) {
            const std::string name = GuidelineTableFileName(children);
            fs::copy_file(fs::path(BRENMOOR_DATA_DIR) / name, program / name);
        }
        SupportCase c;
        c.noncustodial.wageIncome = "52000.00";
        c.noncustodial.medicalInsurance = "2400.00";
        c.custodial.wageIncome = "18000.00";
        c.custodial.dependentChildren = "2";
        c.supportChildren = "2";
        c.documentInformation.docketNumber = "CDCD 77";
        ASSERT_TRUE(WriteClientFile(ours, c, {}));
        c.noncustodial.wageIncome = "58000.00";
        c.noncustodial.medicalInsurance = "1200.00";
        c.documentInformation.docketNumber = "CDCD 78";
        c.filePassword = "pw1";
        ASSERT_TRUE(WriteClientFile(theirs, c, {}));
        ASSERT_TRUE(WriteFileSafely(root / "passwords", "wrong\r\npw1\r\n"));
    }
    void TearDown() override { fs::remove_all(root); }

    struct Run {
        int status;
        std::string out;
        std::string err;
    };
    Run Compare(std::vector<std::string> options, std::optional<std::string> answer = std::nullopt) {
        std::vector<std::string> arguments = {"--compare", ours.string(), theirs.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCalcCommand(arguments, program, out, err,
                                          [&answer](const std::string&) { return answer; });
        return {status, out.str(), err.str()};
    }
};

TEST_F(CompareCommandTest, PrintsBothSupportsAndTheDifferencesLargestFirst) {
    const Run run = Compare({"--password-file", (root / "passwords").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("Our case: $", 0), 0u) << run.out;
    const auto wage = run.out.find("Wage Income");
    const auto medical = run.out.find("Medical Insurance");
    const auto together = run.out.find("All of them together");
    const auto docket = run.out.find("Information For Forms and Documents: Docket number");
    ASSERT_NE(wage, std::string::npos) << run.out;
    ASSERT_NE(medical, std::string::npos);
    // 6,000 more wage moves the support further than 1,200 less insurance.
    EXPECT_LT(wage, medical);
    EXPECT_LT(medical, together);
    EXPECT_LT(together, docket);
    EXPECT_NE(run.out.find("differs, no effect on support", docket), std::string::npos);
}

TEST_F(CompareCommandTest, JsonAndCsvCarryTheSameComparison) {
    const fs::path csv = root / "comparison.csv";
    const Run run = Compare({"--password-file", (root / "passwords").string(), "--json", "--csv", csv.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"ours\":{\"monthlySupport\":", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\"label\":\"Wage Income\",\"parent\":\"Noncustodial\",\"ours\":\"52000.00\","
                           "\"theirs\":\"58000.00\",\"supportIfTaken\":"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"withoutEffect\":[{\"label\":\"Information For Forms and Documents: Docket number\""),
              std::string::npos);
    const std::string bytes = ReadFileBytes(csv).value_or("");
    EXPECT_EQ(bytes.rfind("Input,Parent,Ours,Theirs,Support if taken,Effect\r\nMonthly support,,$", 0), 0u);
    EXPECT_NE(bytes.find("Wage Income,Noncustodial,52000.00,58000.00,$"), std::string::npos);
    // A side came from a protected file: only its owner may read the table.
    struct stat info {};
    ASSERT_EQ(::stat(csv.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(CompareCommandTest, RefusesWhatItCannotUse) {
    struct Refusal {
        std::vector<std::string> options;
        std::optional<std::string> answer;
        int status;
        std::string err;
    };
    const std::vector<Refusal> refusals = {
        // No password file: the terminal's answer, here a wrong one.
        {{}, "nope", 3, theirs.string() + ": the password is not correct\n"},
        // No password at all: one is needed.
        {{}, "", 3,
         theirs.string() +
             ": the file is password protected: a password is needed (--password-file FILE, or type it at the "
             "terminal)\n"},
        {{"--password-file", (root / "missing").string()}, std::nullopt, 3,
         (root / "missing").string() + ": the password file cannot be read\n"},
        {{"--json", "--csv", "-"}, "pw1", 2, "--json and --csv - both print the comparison; choose one\n"},
        {{"--frobnicate"}, "pw1", 2, "--compare takes no '--frobnicate' (--compare --help)\n"},
        {{"--program-dir", (root / "nowhere").string()}, "pw1", 3, ""},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.options.empty() ? "terminal" : refusal.options.front());
        const Run run = Compare(refusal.options, refusal.answer);
        EXPECT_EQ(run.status, refusal.status);
        EXPECT_EQ(run.out, "");
        if (!refusal.err.empty()) EXPECT_EQ(run.err, "brenmoor-calc: " + refusal.err);
        else EXPECT_NE(run.err.find("could not be read"), std::string::npos) << run.err;
    }
    // The terminal's right answer opens it.
    EXPECT_EQ(Compare({}, "pw1").status, 0);
}

}  // namespace
}  // namespace brenmoor
