/*
 * Tests the calculator when its first argument is a saved client file. Field assignments after the
 * file apply on top of the case. A password may come from a file or from a prompt, and --save
 * rewrites the file with a new, kept or no password. --dump-case lists the inputs, unusable files
 * get one-line errors, and a split custody case is reported. The fixture's Calc passes a prompt
 * function that records each prompt and returns `typed`, so a test decides whether anything is
 * typed. Save writes a case recalculated in-process, which is the reference for what the
 * calculator prints.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CalcCommand.h"
#include "core/model/CaseFields.h"
#include "session/Session.h"
#include "session/Recalculate.h"
#include "session/ClientFileCommands.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(BRENMOOR_FIXTURES_DIR) / "clientfiles";

// A local result type, since this Calc passes a prompt function to RunCalcCommand directly.
struct CalcRun {
    int status;
    std::string out;
    std::string err;
};

struct ClientFileCommand : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("brenmoor-calc-files-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<std::string> prompts;
    // Returned to every prompt. An empty optional stands for no terminal or nothing typed.
    std::optional<std::string> typed;

    ClientFileCommand() {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ClientFileCommand() override { fs::remove_all(folder); }

    CalcRun Calc(const std::vector<std::string>& arguments) {
        std::ostringstream out;
        std::ostringstream err;
        // Prompts pile up across calls within one test until the test clears them.
        const int status = RunCalcCommand(arguments, BRENMOOR_DATA_DIR, out, err, [this](const std::string& prompt) {
            prompts.push_back(prompt);
            return typed;
        });
        return {status, out.str(), err.str()};
    }

    // A recalculated case saved as the program saves it.
    fs::path Save(Session& session, const std::string& name) {
        session.programDirectory = BRENMOOR_DATA_DIR;
        // Recalculated before writing, so the saved result matches the case.
        EXPECT_TRUE(Recalculate(session));
        const fs::path file = folder / name;
        EXPECT_TRUE(WriteClientFile(file, session.supportCase, session.result));
        return file;
    }

    fs::path Write(const std::string& name, const std::string& bytes) {
        EXPECT_TRUE(WriteFileSafely(folder / name, bytes));
        return folder / name;
    }
};

Session WorkedCase() {
    Session session;
    SupportCase& c = session.supportCase;
    c.noncustodial.name = "Pat";
    c.noncustodial.wageIncome = "40000.00";
    c.noncustodial.medicalInsurance = "1200.00";
    c.custodial.wageIncome = "20000.00";
    c.custodial.dependentChildren = "2";
    c.custodial.childCareExpenses = "3000.00";
    c.custodial.childrenInChildCare = "1";
    c.supportChildren = "2";
    return session;
}

// Returns the raw text after "key": up to the next comma or closing brace, with the quotes of a
// string kept. For {"a":"x","b":2}, key "a" gives "\"x\"". A missing key gives a placeholder, so
// the comparison fails readably.
std::string JsonValue(const std::string& json, const std::string& key) {
    const std::string marker = "\"" + key + "\":";
    const auto at = json.find(marker);
    if (at == std::string::npos) return "<missing " + key + ">";
    const auto start = at + marker.size();
    return json.substr(start, json.find_first_of(",}", start) - start);
}

// Maps each dump line's name to its value, split at the first '='. A repeated name keeps its last
// value, and a line without '=' is reported as a failure.
std::map<std::string, std::string> DumpLines(const std::string& out) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << line;
        fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
}

TEST_F(ClientFileCommand, PrintsTheSupportOfTheOpenedCaseWithChangesOnTop) {
    Session session = WorkedCase();
    const fs::path file = Save(session, "worked.brm");

    const CalcRun opened = Calc({file.string(), "--json"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(JsonValue(opened.out, "monthlySupportText"), "\"" + session.supportCase.monthlySupport + "\"");
    EXPECT_TRUE(opened.err.empty()) << opened.err;

    // The same changes made in the program give the same support.
    Session changed = WorkedCase();
    changed.supportCase.noncustodial.wageIncome = "65000.00";
    changed.supportCase.visitationBand = "148 to 166";
    changed.programDirectory = BRENMOOR_DATA_DIR;
    ASSERT_TRUE(Recalculate(changed));
    // The same two changes given after the file must give the support the program computed for the
    // changed session.
    const CalcRun run = Calc({file.string(), "noncustodial.wageIncome=65000.00", "visitationBand=148 to 166", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(JsonValue(run.out, "monthlySupportText"), "\"" + changed.supportCase.monthlySupport + "\"");
    // Confirms the changes move the support, so the comparison above shows something.
    EXPECT_NE(changed.supportCase.monthlySupport, session.supportCase.monthlySupport);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(ClientFileCommand, PasswordFromAFileOrTheTerminal) {
    Session session = WorkedCase();
    session.supportCase.filePassword = "open sesame";
    const fs::path file = Save(session, "locked.brm");
    // "right" ends in CRLF and is still accepted. "wrong" differs only by a trailing '!'.
    const fs::path right = Write("right.txt", "open sesame\r\n");
    const fs::path wrong = Write("wrong.txt", "open sesame!\n");

    EXPECT_EQ(Calc({file.string(), "--password-file", right.string(), "--json"}).status, 0);
    EXPECT_TRUE(prompts.empty());

    const CalcRun refused = Calc({file.string(), "--password-file", wrong.string()});
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.err, "brenmoor-calc: " + file.string() + ": the password is not correct\n");
    EXPECT_TRUE(refused.out.empty());

    typed = "open sesame";
    // With `typed` set and no password file, exactly one prompt is made, and it names the file.
    EXPECT_EQ(Calc({file.string()}).status, 0);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_NE(prompts[0].find(file.string()), std::string::npos);

    typed.reset();  // no terminal, or nothing typed
    const CalcRun none = Calc({file.string()});
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(none.err, "brenmoor-calc: " + file.string() +
                            ": the file is password protected: a password is needed (--password-file FILE, or type "
                            "it at the terminal)\n");

    // A bad argument is reported before anyone is asked.
    prompts.clear();
    // An unknown field name exits 2 before any prompt, so arguments are checked before the
    // password is sought.
    const CalcRun bad = Calc({file.string(), "noncustodial.wages=1"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(prompts.empty());

    // --password-file with no client file is an argument error (2). A password file that does not
    // exist is a failure (3).
    EXPECT_EQ(Calc({"--password-file", right.string()}).status, 2);
    EXPECT_EQ(Calc({file.string(), "--password-file", (folder / "none.txt").string()}).status, 3);
}

// --save writes the case as a client file: protected with a new password,
// keeping the input's protection, or without one; a protected result holds
// nothing of the case in the clear and opens to the same case.
TEST_F(ClientFileCommand, SaveProtectsRekeysAndConvertsFiles) {
    Session session = WorkedCase();
    session.supportCase.custodial.name = "Margaret Vanderhoeven";
    session.supportCase.documentInformation.docketNumber = "CDCD 4471";
    session.supportCase.documentInformation.noncustodial.partyStreet = "1200 Grand Avenue";
    const fs::path plain = Save(session, "plain.brm");
    const fs::path first = Write("first.txt", "first pw\n");
    const fs::path second = Write("second.txt", "second pw\n");
    const fs::path locked = folder / "locked.brm";
    const fs::path rekeyed = folder / "rekeyed.brm";
    const fs::path kept = folder / "kept.brm";
    const fs::path open = folder / "open.brm";

    ASSERT_EQ(Calc({plain.string(), "custodial.wageIncome=21000", "--save", locked.string(), "--new-password-file",
                    first.string()})
                  .status,
              0);
    const std::string bytes = *ReadFileBytes(locked);
    // None of the names, docket, street, amounts or password may appear in the protected file's
    // bytes.
    for (const char* secret : {"Pat", "Margaret", "Vanderhoeven", "CDCD", "4471", "Grand Avenue", "40000", "21000",
                               "1200", "first pw"}) {
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    }
    // The wrong password is refused with status 3, and the file is not rekeyed.
    ASSERT_EQ(Calc({locked.string(), "--password-file", second.string(), "--save", rekeyed.string()}).status, 3);
    ASSERT_EQ(Calc({locked.string(), "--password-file", first.string(), "--save", rekeyed.string(),
                    "--new-password-file", second.string()})
                  .status,
              0);
    // Saving without a new password keeps the input's protection, since kept later opens with the
    // second password.
    ASSERT_EQ(Calc({rekeyed.string(), "--password-file", second.string(), "--save", kept.string()}).status, 0);
    ASSERT_EQ(Calc({kept.string(), "--password-file", second.string(), "--save", open.string(), "--no-password"})
                  .status,
              0);
    // Rekeying replaced the first password, so it no longer opens the rekeyed file.
    EXPECT_EQ(Calc({rekeyed.string(), "--password-file", first.string()}).status, 3) << "the old password is gone";
    EXPECT_NE(ReadFileBytes(open)->find("Margaret Vanderhoeven"), std::string::npos);

    // Field for field the case that was saved, with the change given.
    const CalcRun original = Calc({plain.string(), "custodial.wageIncome=21000", "--dump-case"});
    for (const auto& [file, password] : {std::pair{locked, first}, {rekeyed, second}, {kept, second}}) {
        SCOPED_TRACE(file.string());
        const CalcRun reopened = Calc({file.string(), "--password-file", password.string(), "--dump-case"});
        ASSERT_EQ(reopened.status, 0) << reopened.err;
        EXPECT_EQ(DumpLines(reopened.out), DumpLines(original.out));
    }
    EXPECT_EQ(DumpLines(Calc({open.string(), "--dump-case"}).out), DumpLines(original.out));
    EXPECT_TRUE(prompts.empty());

    // --no-password needs --save. It cannot be combined with --new-password-file, and --save
    // cannot be combined with --json. Each is an argument error (2).
    EXPECT_EQ(Calc({plain.string(), "--no-password"}).status, 2);
    EXPECT_EQ(Calc({plain.string(), "--save", kept.string(), "--no-password", "--new-password-file",
                    first.string()}).status,
              2);
    EXPECT_EQ(Calc({plain.string(), "--save", kept.string(), "--json"}).status, 2);
}

TEST_F(ClientFileCommand, FilesItCannotUseAreOneLineAndStatusThree) {
    std::vector<std::string> dos(235, "x");
    std::vector<std::string> cut = *ReadTextLines(kFixtures / "small.brm");
    // Keeps only the first 300 lines, or pads with empty lines if the fixture is shorter.
    cut.resize(300);
    ASSERT_TRUE(WriteTextLinesSafely(folder / "dos.dat", dos));
    ASSERT_TRUE(WriteTextLinesSafely(folder / "cut.brm", cut));
    Write("letter.brm", "Dear Sir,\r\n");
    // A directory with a client file's name, which exists but cannot be read as a file.
    fs::create_directories(folder / "folder.brm");
    const std::pair<std::string, std::string> cases[] = {
        {"missing.brm", "no such file"},
        {"dos.dat", "a file of the Brenmoor DOS program, which is no longer supported"},
        {"letter.brm", "not a Brenmoor client file"},
        {"cut.brm", "the file ends before the whole case was read"},
        {"folder.brm", "the file cannot be read"},
    };
    for (const auto& [name, reason] : cases) {
        const std::string path = (folder / name).string();
        const CalcRun run = Calc({path, "--json"});
        EXPECT_EQ(run.status, 3) << name;
        // Each unusable file exits 3 with exactly "brenmoor-calc: PATH: reason" on one line.
        EXPECT_EQ(run.err, "brenmoor-calc: " + path + ": " + reason + "\n");
        EXPECT_TRUE(run.out.empty()) << name;
    }
}

TEST_F(ClientFileCommand, DumpCaseListsEveryInputOnePerLine) {
    const fs::path file = folder / "small.brm";
    fs::copy_file(kFixtures / "small.brm", file);
    const CalcRun run = Calc({file.string(), "--dump-case"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumped = DumpLines(run.out);

    Session session;
    session.programDirectory = BRENMOOR_DATA_DIR;
    // The fields the program reads from the same file give the expected set of names.
    ASSERT_EQ(OpenClientFileAt(session, file), OpenOutcome::Opened);
    std::size_t expected = 0;
    for (const auto& [name, value] : CaseFieldValues(session.supportCase)) {
        // The password is never dumped, so it is left out of the count.
        if (name == "filePassword") continue;
        ++expected;
        EXPECT_TRUE(dumped.contains(name)) << name;
    }
    EXPECT_EQ(dumped.size(), expected);
    EXPECT_EQ(dumped.at("noncustodial.name"), "Pat Do\xC3\xA9");
    // A CR LF pair is dumped as \r\n, and each backslash is doubled.
    EXPECT_EQ(dumped.at("documentInformation.caseNotes"), "First call: 5/1\\r\\nSee C:\\\\cases\\\\new");
    EXPECT_EQ(dumped.at("affidavit.installments.1"), "Visa                                 50.00     1200.00");
    EXPECT_FALSE(dumped.contains("filePassword"));

    // What was dumped, given back as arguments to a fresh case, is the same case.
    std::vector<std::string> arguments;
    for (const auto& [name, value] : CaseFieldValues(session.supportCase)) {
        if (name != "filePassword") arguments.push_back(name + "=" + dumped.at(name));
    }
    // Feeding the dumped values back as assignments to a fresh case must dump the same text.
    arguments.push_back("--dump-case");
    const CalcRun again = Calc(arguments);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, run.out);
}

TEST_F(ClientFileCommand, ReportsTheSplitOfASplitCustodyFile) {
    Session session = WorkedCase();
    session.supportCase.splitCustodyMode = 2;
    session.supportCase.splitChildrenWithNoncustodial = "1";
    session.supportCase.splitChildrenWithCustodial = "2";
    const fs::path file = Save(session, "split.brm");
    // What the program shows once it has opened the file.
    Session program;
    program.programDirectory = BRENMOOR_DATA_DIR;
    ASSERT_EQ(OpenClientFileAt(program, file), OpenOutcome::Opened);
    // The notice must be non-empty, so comparing it below shows something.
    ASSERT_FALSE(program.display.splitNotice.empty());

    const CalcRun run = Calc({file.string(), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const SplitResult& split = program.split;
    const std::pair<const char*, double> amounts[] = {
        {"splitSupportNoncustodial", split.splitSupportNoncustodial},
        {"splitSupportCustodial", split.splitSupportCustodial},
        {"splitPercentageNoncustodial", split.splitPercentageNoncustodial},
        {"splitPercentageCustodial", split.splitPercentageCustodial},
        {"splitDifference", split.splitDifference},
    };
    for (const auto& [key, value] : amounts) {
        // The JSON number text, read back with strtod, must equal the program's double exactly.
        EXPECT_EQ(std::strtod(JsonValue(run.out, key).c_str(), nullptr), value) << key << " in " << run.out;
    }
    EXPECT_EQ(JsonValue(run.out, "splitOwedBy"), "\"" + split.splitOwedBy + "\"");
    EXPECT_EQ(JsonValue(run.out, "splitNotice"), "\"" + program.display.splitNotice + "\"");
    EXPECT_NE(run.out.find("\"monthlySupportText\":\"" + program.supportCase.monthlySupport + "\""), std::string::npos)
        << run.out;
}

TEST_F(ClientFileCommand, TheProgramOpensAFileBesideItsTables) {
    const std::string command = std::string(BRENMOOR_CALC_EXE) + " '" + (kFixtures / "small.brm").string() +
                                "' noncustodial.wageIncome=50000 --json > /dev/null 2>&1";
    // Only the exit status counts. The executable must find its tables beside itself, and its
    // output is discarded.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace brenmoor
