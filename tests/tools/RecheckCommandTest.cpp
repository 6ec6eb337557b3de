#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CalcCommand.h"
#include "core/engine/GuidelineTable.h"
#include "core/model/SupportCase.h"
#include "core/text/NumberPicture.h"
#include "core/text/TextFile.h"
#include "session/ClientFileCommands.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

// A program folder with the shipped tables, the tables of an earlier update
// kept under previous-tables/ (every percentage a tenth lower, so every
// case's support grows by about 11 %), and a folder of client files.
class RecheckCommandTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("brenmoor-recheck-command-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path program = root / "program";
    fs::path clients = root / "clients";
    fs::path kept = program / "previous-tables" / "2005-02-01";

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(kept);
        fs::create_directories(clients);
        for (int children = 1; children <= 5; ++children) {
            const std::string name = GuidelineTableFileName(children);
            fs::copy_file(fs::path(BRENMOOR_DATA_DIR) / name, program / name);
            const std::vector<double> numbers = ReadGuidelineNumbers(program / name).value();
            std::string lower;
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                const bool key = i % 15 == 0;
                lower += FormatPlainNumber(key ? numbers[i] : numbers[i] * 0.9) + (i % 15 == 14 ? "\r\n" : ",");
            }
            ASSERT_TRUE(WriteFileSafely(kept / name, lower));
        }
        SupportCase c;
        c.noncustodial.name = "Ann Lee, Jr.";
        c.custodial.name = "Bo Lee";
        c.documentInformation.docketNumber = "CDCD 77";
        c.noncustodial.wageIncome = "52000.00";
        c.custodial.wageIncome = "18000.00";
        c.custodial.dependentChildren = "2";
        c.supportChildren = "2";
        ASSERT_TRUE(WriteClientFile(clients / "lee.brm", c, {}));
        c.noncustodial.name = "Cy Locked";
        c.filePassword = "pw1";
        ASSERT_TRUE(WriteClientFile(clients / "locked.brm", c, {}));
    }
    void TearDown() override { fs::remove_all(root); }

    struct Run {
        int status;
        std::string out;
        std::string err;
    };
    Run Recheck(std::vector<std::string> options) {
        std::vector<std::string> arguments = {"--recheck", clients.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCalcCommand(arguments, program, out, err);
        return {status, out.str(), err.str()};
    }
};

TEST_F(RecheckCommandTest, PrintsATableWithTheKeptTablesAsBefore) {
    const Run run = Recheck({});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::istringstream lines(run.out);
    std::string header, dashes, lee, locked;
    std::getline(lines, header);
    std::getline(lines, dashes);
    std::getline(lines, lee);
    std::getline(lines, locked);
    EXPECT_EQ(header.rfind("File        Noncustodial parent  Custodial parent  Docket number", 0), 0u) << run.out;
    EXPECT_NE(header.find("10 % or more"), std::string::npos);
    EXPECT_EQ(lee.rfind("lee.brm     Ann Lee, Jr.         Bo Lee            CDCD 77", 0), 0u) << run.out;
    EXPECT_NE(lee.find("  Yes"), std::string::npos) << "about 11 % more: marked";
    EXPECT_EQ(locked.rfind("locked.brm ", 0), 0u);
    EXPECT_NE(locked.find("Password protected: not opened without its password."), std::string::npos);
    EXPECT_NE(run.out.find("\n2 files: 1 changed by 10 % or more, 1 password protected.\n"), std::string::npos)
        << run.out;
}

TEST_F(RecheckCommandTest, JsonAndCsvGiveTheSameRows) {
    ASSERT_TRUE(WriteFileSafely(root / "passwords.txt", "wrong\r\npw1\r\n"));
    const Run json = Recheck({"--json", "--password-file", (root / "passwords.txt").string(), "--tables-before",
                              kept.string(), "--csv", (root / "rows.csv").string()});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.find("{\"folder\":"), 0u) << json.out;
    EXPECT_NE(json.out.find("\"file\":\"lee.brm\""), std::string::npos);
    EXPECT_NE(json.out.find("\"noncustodialName\":\"Ann Lee, Jr.\""), std::string::npos);
    EXPECT_NE(json.out.find("\"status\":\"calculated\""), std::string::npos);
    EXPECT_NE(json.out.find("\"substantialChange\":true"), std::string::npos);
    // The password file opened the protected case.
    EXPECT_NE(json.out.find("\"noncustodialName\":\"Cy Locked\""), std::string::npos) << json.out;
    EXPECT_EQ(json.out.find("\"status\":\"protected\""), std::string::npos);
    EXPECT_EQ(json.out.find('\n'), json.out.size() - 1) << "one JSON object on one line";

    const std::string csv = ReadFileBytes(root / "rows.csv").value_or("");
    EXPECT_EQ(csv.rfind("File,Noncustodial parent,Custodial parent,Docket number,", 0), 0u) << csv;
    EXPECT_NE(csv.find("\r\nlee.brm,\"Ann Lee, Jr.\",Bo Lee,CDCD 77,2,$"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nlocked.brm,Cy Locked,"), std::string::npos) << csv;
    // Printed instead of the table, and without the passwords the protected case stays closed.
    const std::string printed = Recheck({"--csv", "-"}).out;
    EXPECT_EQ(printed.rfind("File,", 0), 0u) << printed;
    EXPECT_NE(printed.find("\r\nlocked.brm,,,,,,,,,,,,Password protected: not opened without its password.\r\n"),
              std::string::npos)
        << printed;
}

TEST_F(RecheckCommandTest, SaysWhatIsMissing) {
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string message;
    };
    fs::remove_all(program / "previous-tables");
    for (const Case& c : std::vector<Case>{
             {{}, 3, "no previous guideline tables in " + (program / "previous-tables").string()},
             {{"--tables-before", (root / "nowhere").string()}, 3, "holds no guideline tables"},
             {{"--tables-before"}, 2, "--tables-before needs a folder"},
             {{"--document", "form1"}, 2, "--recheck takes no '--document'"},
             {{"--json", "--csv", "-"}, 2, "choose one"},
         }) {
        SCOPED_TRACE(c.message);
        const Run run = Recheck(c.options);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunCalcCommand({"--recheck", (root / "none").string(), "--tables-before", program.string()}, program,
                             out, err),
              3);
    EXPECT_NE(err.str().find("no such folder"), std::string::npos);
}

}  // namespace
}  // namespace brenmoor
