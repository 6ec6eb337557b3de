/*
 * Exercises program start-up in seven areas. The data-file check converts bare line feeds to CR
 * LF, loads the sorted school district list and reports misshapen guideline tables. StartProgram
 * sets up the memory file and the remembered settings, and the program directory is recovered
 * through the network path file or through questions to the user. Further tests cover the
 * provisional-tables notice, where the configuration folder goes, and exit confirmation with its
 * temporary-file cleanup. The fixture builds a private program directory holding every data file
 * and real guideline tables, and gives the session a fake dialog recorder so that tests can script
 * answers and read each message shown.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/model/Maker.h"
#include "session/Session.h"
#include "session/Startup.h"
#include "session/Recalculate.h"
#include "core/storage/SettingsFiles.h"
#include "core/text/TextFile.h"
#include "support/FakeUserDialogs.h"

namespace {

namespace fs = std::filesystem;
using namespace brenmoor;
using brenmoor::testing::FakeUserDialogs;
using Kind = FakeUserDialogs::Kind;

// The one message shown for any missing data file; it is built from the same telephone constant as
// the program's text, so the comparison follows that constant.
const std::string kMissingFileMessage =
    "It appears that an important program file has been deleted or is missing.  If you are online, please do an "
    "online update before continuing to use this program.  If this error persists, reinstall the Brenmoor.  Your "
    "client files are safe when you reinstall.  For help, call Velmorand Publishing technical support at " +
    std::string(kSupportTelephone) + ".";

// A program directory and a configuration folder of their own for one test,
// the program directory holding every data file.
class StartupTest : public ::testing::Test {
protected:
    // The folder name joins the process id with a counter shared by every fixture in the process,
    // so concurrent test processes and successive tests never share files; remove_all first clears
    // anything left from an aborted run.
    StartupTest() {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("brenmoor-startup-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(root_);
        program_ = root_ / "program";
        config_ = root_ / "config";
        fs::create_directories(program_);
        // Every data file starts as CR LF placeholder text, then the five guideline tables are
        // overwritten with the shipped copies, since calculating and the shape check need real
        // tables.
        for (const std::string& name : DataFileNames()) Put(name, "line one\r\nline two\r\n");
        for (int n = 1; n <= 5; ++n) {
            const std::string name = "brmnoc" + std::to_string(n);
            fs::copy_file(fs::path(BRENMOOR_DATA_DIR) / name, program_ / name, fs::copy_options::overwrite_existing);
        }
        // Only the program directory is created; tests that need the configuration folder create
        // it themselves, and some rely on its absence.
        session_.dialogs = &dialogs_;
        session_.programDirectory = program_;
    }
    ~StartupTest() override { fs::remove_all(root_); }

    // Binary mode stores line endings exactly as given; an empty folder means the program
    // directory. The temporary stream closes at the end of the statement, so the file is complete
    // before the next line runs.
    void Put(const std::string& name, const std::string& bytes, const fs::path& folder = {}) const {
        std::ofstream((folder.empty() ? program_ : folder) / name, std::ios::binary) << bytes;
    }
    // A failed read gives "<missing>", so a deleted file never compares equal to expected content,
    // empty text included.
    std::string Bytes(const fs::path& file) const { return ReadFileBytes(file).value_or("<missing>"); }
    // Returns 0 when stat fails; the same inode before and after a check shows the file was not
    // replaced through a new file.
    static ino_t Inode(const fs::path& file) {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    StartupPlaces Places() const { return {program_, config_}; }

    fs::path root_, program_, config_;
    FakeUserDialogs dialogs_;
    Session session_;
};

// Missing files are tried one at a time, at every position in the list.
TEST_F(StartupTest, DataFilesAreCheckedInOrderAndTheFirstMissingOneEndsTheCheck) {
    const std::vector<std::string>& names = DataFileNames();
    // Pins the order the check walks: five text and RTF files, then the five guideline tables.
    ASSERT_EQ(names, (std::vector<std::string>{"brmhelp.txt", "brmsrtx.txt", "2005orderform.rtf", "guidelines.rtf",
                                               "brmtxfont.txt", "brmnoc1", "brmnoc2", "brmnoc3", "brmnoc4",
                                               "brmnoc5"}));
    for (std::size_t missing = 0; missing < names.size(); ++missing) {
        SCOPED_TRACE(names[missing]);
        // Files written with bare line feeds show which ones were looked at.
        for (const std::string& name : names) Put(name, "a\nb\n");
        fs::remove(program_ / names[missing]);
        dialogs_.Clear();
        // Seeded so the test can tell whether a failing check replaced the list.
        session_.surtaxTable = {"left from before"};

        EXPECT_FALSE(CheckDataFiles(session_));

        // Exactly one message, the same one whichever file is missing.
        EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kMissingFileMessage});
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The missing file's own index is skipped: it has no bytes to compare.
            if (i < missing) {
                EXPECT_EQ(Bytes(program_ / names[i]), "a\r\nb\r\n") << names[i];
            } else if (i > missing) {
                EXPECT_EQ(Bytes(program_ / names[i]), "a\nb\n") << names[i];
            }
        }
        // Even when brmsrtx.txt was converted before the missing file was hit, a failed check
        // leaves the old list in place.
        EXPECT_EQ(session_.surtaxTable, std::vector<std::string>{"left from before"});
    }
}

// Only files holding a bare line feed are rewritten: each line then ends in CR LF, including a
// last line that had none, and existing CR LF pairs are not doubled. A file with no line feed at
// all, or only CR LF pairs, is left alone.
TEST_F(StartupTest, FilesWithBareLineFeedsAreRewrittenWithCrLfOnceAndOthersAreNotTouched) {
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"brmhelp.txt", "one\ntwo\n", "one\r\ntwo\r\n"},
        {"guidelines.rtf", "{\\rtf1\n\\par caf\xE9}", "{\\rtf1\r\n\\par caf\xE9}\r\n"},  // cp1252 bytes kept
        {"brmtxfont.txt", "Arial\r\n10\n", "Arial\r\n10\r\n"},
        {"2005orderform.rtf", "{\\rtf1 already fine}\r\n", "{\\rtf1 already fine}\r\n"},
        {"brmsrtx.txt", "no line end at all", "no line end at all"},
    };
    for (const auto& c : cases) Put(c.name, c.before);
    // The inode of the file that needs no repair, to show afterwards that it was not replaced.
    const ino_t untouched = Inode(program_ / "2005orderform.rtf");

    EXPECT_TRUE(CheckDataFiles(session_));

    for (const auto& c : cases) EXPECT_EQ(Bytes(program_ / c.name), c.after) << c.name;
    EXPECT_EQ(Inode(program_ / "2005orderform.rtf"), untouched);
    // Repairs happen silently, with no dialog.
    EXPECT_TRUE(dialogs_.shown().empty());

    // The next start finds nothing to repair.
    const ino_t repaired = Inode(program_ / "brmhelp.txt");
    // Running the check again keeps the repaired file's inode, so a second start does not rewrite
    // a file already in CR LF form.
    EXPECT_TRUE(CheckDataFiles(session_));
    EXPECT_EQ(Inode(program_ / "brmhelp.txt"), repaired);
}

// Lines keep their inner spacing and are sorted ignoring case. For example, "adair-Casey" comes
// before "AGWSR" because d sorts before g, though a byte order would put every capital A first.
// The byte above 127 comes back as the two-byte sequence shown.
TEST_F(StartupTest, TheSchoolDistrictListIsEveryLineVerbatimSortedWithoutRegardToCase) {
    Put("brmsrtx.txt", "Winterset SD  9%\r\nadair-Casey SD  8%\r\nAGWSR SD  8%\r\nAhstw SD  9%\r\nDes Moines \xC9 SD 10%\r\n");

    EXPECT_TRUE(CheckDataFiles(session_));

    EXPECT_EQ(session_.surtaxTable, (std::vector<std::string>{"adair-Casey SD  8%", "AGWSR SD  8%", "Ahstw SD  9%",
                                                               "Des Moines \xC3\x89 SD 10%", "Winterset SD  9%"}));
}

// A missing school district file still lets start-up finish, and the message does not name the
// file.
TEST_F(StartupTest, StartingWithoutTheSchoolDistrictFileTellsWhatTheMessageSaysAndStillStarts) {
    fs::remove(program_ / "brmsrtx.txt");

    StartProgram(session_, Places());

    EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{kMissingFileMessage});
    EXPECT_EQ(dialogs_.Messages()[0].find("brmsrtx"), std::string::npos);
    EXPECT_TRUE(session_.surtaxTable.empty());
    // The case still receives its start-up value, showing that StartProgram went on past the
    // failed check.
    EXPECT_EQ(session_.supportCase.monthlySupport, "$50.00");
}

// On a first start the old "calc" file is removed, the memory file is created, the display and
// case are reset, and nothing is asked.
TEST_F(StartupTest, AFirstStartCreatesTheMemoryFileAndLeavesTheFolderAtTheCurrentDirectory) {
    Put("calc", "left by an old installation");
    session_.display.selectedSection = 7;
    session_.supportCase.noncustodial.wageIncome = "1000.00";
    session_.supportCase.monthlySupport = "$812.00";

    StartProgram(session_, Places());

    EXPECT_EQ(session_.programDirectory, program_);
    std::string fifteenBlankLines;
    // The expected memory file is fifteen lines of two spaces and CR LF, 60 bytes in all.
    for (int i = 0; i < 15; ++i) fifteenBlankLines += "  \r\n";
    EXPECT_EQ(Bytes(program_ / kMemoryFileName), fifteenBlankLines);
    // With no settings saved, the client files folder is the program directory.
    EXPECT_EQ(session_.display.clientFilesFolder, program_);
    EXPECT_EQ(session_.display.selectedSection, 0);
    EXPECT_EQ(session_.supportCase.noncustodial.wageIncome, "");
    EXPECT_EQ(session_.supportCase.documentInformation.petitionerParent, "NC");
    EXPECT_EQ(session_.supportCase.documentInformation.lawyerName, "");
    EXPECT_EQ(session_.supportCase.monthlySupport, "$50.00");
    EXPECT_FALSE(fs::exists(program_ / "calc"));
    EXPECT_TRUE(dialogs_.shown().empty());
}

// Saved settings point start-up at a client files folder, and a folder that is later removed falls
// back to the program directory.
TEST_F(StartupTest, TheNextStartFindsTheClientFilesFolderAndTheRememberedBlockAgain) {
    const fs::path clients = root_ / "clients";
    fs::create_directories(clients);
    ASSERT_TRUE(WriteSettings(program_, clients));
    StartProgram(session_, Places());
    EXPECT_EQ(session_.display.clientFilesFolder, clients);

    fs::remove_all(clients);
    Session next;
    StartProgram(next, Places());
    EXPECT_EQ(next.display.clientFilesFolder, program_);
    // The memory file the first start created gives two blanks, not empty texts.
    EXPECT_EQ(next.supportCase.documentInformation.lawyerName, "  ");
    EXPECT_EQ(next.supportCase.documentInformation.firmFax, "  ");
}

// A network path file in the configuration folder supplies the new directory at once, with its
// trailing CR LF dropped, and the temporary file in the old directory is removed.
TEST_F(StartupTest, TheNetworkPathFileMovesTheProgramDirectoryWithoutAsking) {
    fs::create_directories(config_);
    Put(kNetworkPathFileName, (root_ / "elsewhere").string() + "\r\n", config_);
    Put(kTemporaryFileName, "x");

    RecoverProgramDirectory(session_, config_);

    EXPECT_EQ(session_.programDirectory, root_ / "elsewhere");
    EXPECT_FALSE(fs::exists(program_ / kTemporaryFileName));
    EXPECT_TRUE(dialogs_.shown().empty());
}

// Answering yes and giving a path with surrounding spaces moves to the trimmed path and saves it.
TEST_F(StartupTest, WithoutTheNetworkPathFileTheUserIsAskedAndTheAnswerIsRemembered) {
    const fs::path network = root_ / "network share";
    fs::create_directories(network);
    Put(kTemporaryFileName, "x");
    dialogs_.AnswerYes();
    dialogs_.AnswerText("  " + network.string() + " ");

    RecoverProgramDirectory(session_, config_);

    ASSERT_EQ(dialogs_.shown().size(), 2u);
    const auto& question = dialogs_.shown()[0];
    EXPECT_EQ(question.kind, Kind::YesNo);
    EXPECT_EQ(question.text, "ARE YOU ON A NETWORK?");
    EXPECT_EQ(question.title, "Configuration");
    const auto& input = dialogs_.shown()[1];
    EXPECT_EQ(input.kind, Kind::Text);
    EXPECT_EQ(input.text,
              "Enter the path to the Brenmoor below.\n\nExample:\nIf the wbrm04.EXE and other files are found at\n"
              "F:\\PUBLIC\\WINAPPS\\wbrm04\n then enter F:\\PUBLIC\\WINAPPS\\wbrm04 below.\n\n");
    // The text prompt proposes the current program directory as its answer.
    EXPECT_EQ(input.proposed, program_.string());

    EXPECT_EQ(session_.programDirectory, network);
    // The configuration folder is not created by the fixture, so saving the answer also creates
    // it; the path is stored with CR LF.
    EXPECT_EQ(Bytes(config_ / kNetworkPathFileName), network.string() + "\r\n");
    EXPECT_FALSE(fs::exists(program_ / kTemporaryFileName));
}

// Three scripted answer sequences, none of which leaves the directory at a bad path.
TEST_F(StartupTest, RecoveryAnswersThatGiveNoNewDirectory) {
    const fs::path network = root_ / "share";
    fs::create_directories(network);
    const std::string reestablishing =
        "There is a problem finding critical data files. This could be due to other software running "
        "simultaneously.  Attempting to re-establish program file path...";
    const std::string giveUp =
        "Unable to find critical files.\nPlease exit the program and reinstall the Brenmoor.  Click the 'ABOUT' "
        "button on the main screen to contact us if this problem continues.";
    const std::string badPath = "There is a problem with the network path you entered. Please try again.";

    {
        // Answering no and then cancelling gives two messages, keeps the directory and saves
        // nothing.
        SCOPED_TRACE("No, then Cancel");
        dialogs_.Clear();
        dialogs_.AnswerNo();
        dialogs_.AnswerText("");
        RecoverProgramDirectory(session_, config_);
        EXPECT_EQ(dialogs_.Messages(), (std::vector<std::string>{reestablishing, giveUp}));
        EXPECT_EQ(session_.programDirectory, program_);
        EXPECT_FALSE(fs::exists(config_ / kNetworkPathFileName));
    }
    {
        // A folder that does not exist brings the bad-path message and a second prompt;
        // UnusedAnswers of 0 shows both text answers were consumed.
        SCOPED_TRACE("a folder that is not there, then a good one");
        dialogs_.Clear();
        dialogs_.AnswerYes();
        dialogs_.AnswerText((root_ / "no such folder").string());
        dialogs_.AnswerText(network.string());
        RecoverProgramDirectory(session_, config_);
        EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{badPath});
        EXPECT_EQ(session_.programDirectory, network);
        EXPECT_EQ(dialogs_.UnusedAnswers(), 0u);
    }
    {
        // A plain file named "config" stops the configuration folder from being created, so the
        // answer cannot be saved.
        SCOPED_TRACE("the network path file cannot be written");
        // Reset because the previous block moved the directory to the share.
        session_.programDirectory = program_;
        fs::remove_all(config_);
        Put("config", "a file where the folder should be", root_);
        dialogs_.Clear();
        dialogs_.AnswerYes();
        dialogs_.AnswerText(network.string());
        RecoverProgramDirectory(session_, config_);
        EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{"Unable to save a critical file!"});
        // When saving fails, the program directory stays where it was.
        EXPECT_EQ(session_.programDirectory, program_);
    }
}

// A recalculation that cannot read the guideline tables reports failure after moving to the
// directory named in the network path file, so the next recalculation finds the tables there.
TEST_F(StartupTest, AnUnreadableGuidelineTableSendsTheEngineToTheNetworkPath) {
    StartProgram(session_, Places());
    // The tables are found only in the folder the network path file names.
    const fs::path installed = root_ / "installed";
    fs::create_directories(installed);
    // The five tables move to the installed folder, leaving the program directory without them.
    for (int n = 1; n <= 5; ++n) fs::rename(program_ / ("brmnoc" + std::to_string(n)), installed / ("brmnoc" + std::to_string(n)));
    fs::create_directories(config_);
    Put(kNetworkPathFileName, installed.string() + "\r\n", config_);
    session_.supportCase.noncustodial.wageIncome = "30000.00";

    EXPECT_FALSE(Recalculate(session_));
    EXPECT_EQ(session_.programDirectory, installed);
    EXPECT_TRUE(Recalculate(session_));
}

// Misshapen tables are reported in one message naming each one, and the check still succeeds.
TEST_F(StartupTest, GuidelineTablesWithoutTheExpectedShapeAreReportedByName) {
    const std::string shipped = Bytes(program_ / "brmnoc1");
    // Searching back from size() - 3 skips the final CR LF and finds the one before the last row;
    // + 2 keeps that line end. For example, with "r1\r\nr2\r\n" (size 8), rfind from 5 finds 2 and
    // substr(0, 4) gives "r1\r\n".
    const std::string shortTable = shipped.substr(0, shipped.rfind("\r\n", shipped.size() - 3) + 2);  // 63 rows
    const std::string shape =
        " not have the expected shape: 64 rows of 15 numbers, each row's first number larger than the one before.  "
        "Support calculated from ";
    const std::string advice = " may be wrong.  Please do an online update, or copy the official guideline tables "
                               "into the program folder " + program_.string() + ".";
    struct Case {
        std::vector<std::string> misshapen;
        std::string message;
    };
    // One table takes "does ... it"; several take "do ... them" with their names joined by a comma
    // and a space.
    const Case cases[] = {
        {{"brmnoc3"}, "The guideline table brmnoc3 does" + shape + "it" + advice},
        {{"brmnoc2", "brmnoc5"}, "The guideline tables brmnoc2, brmnoc5 do" + shape + "them" + advice},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 5; ++n) Put("brmnoc" + std::to_string(n), shipped);
        for (const std::string& name : c.misshapen) Put(name, shortTable);
        Put("brmsrtx.txt", "Adel SD  3%\r\n");
        dialogs_.Clear();

        // Every file is there: the check goes on to the school district list.
        EXPECT_TRUE(CheckDataFiles(session_));
        EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(session_.surtaxTable, std::vector<std::string>{"Adel SD  3%"});
    }
}

// The provisional notice depends on which guideline tables still match the shipped bytes, and a
// recovered directory updates it immediately.
TEST_F(StartupTest, TheMainScreenSaysSoWhileAShippedTableIsInTheProgramFolder) {
    StartProgram(session_, Places());
    EXPECT_EQ(session_.display.provisionalTablesNotice, "Provisional guideline tables - not for filing");
    EXPECT_EQ(session_.display.provisionalTablesTooltip,
              "All five guideline tables are provisional: brmnoc1 (1 child), brmnoc2 (2 children), brmnoc3 (3 "
              "children), brmnoc4 (4 children), brmnoc5 (5 or more children).");
    EXPECT_TRUE(dialogs_.shown().empty());

    // Other tables: the same numbers in other bytes. With some replaced the
    // line stays and its tooltip names the others.
    const std::string shipped = Bytes(program_ / "brmnoc1");
    // Appending CR LF gives the tables different bytes, so tables 1, 3 and 4 no longer match the
    // shipped copies.
    for (int n : {1, 3, 4}) {
        const std::string name = "brmnoc" + std::to_string(n);
        Put(name, Bytes(program_ / name) + "\r\n");
    }
    // The notice is recomputed only when UpdateProvisionalTablesNotice or start-up runs, so it is
    // called after the files change.
    UpdateProvisionalTablesNotice(session_);
    EXPECT_EQ(session_.display.provisionalTablesNotice, "Provisional guideline tables - not for filing");
    EXPECT_EQ(session_.display.provisionalTablesTooltip,
              "Still provisional: brmnoc2 (2 children), brmnoc5 (5 or more children). The other tables are official.");
    for (int n : {2, 5}) {
        const std::string name = "brmnoc" + std::to_string(n);
        Put(name, Bytes(program_ / name) + "\r\n");
    }
    // With all five replaced, both the notice and its tooltip are cleared.
    UpdateProvisionalTablesNotice(session_);
    EXPECT_EQ(session_.display.provisionalTablesNotice, "");
    EXPECT_EQ(session_.display.provisionalTablesTooltip, "");
    // A fresh start reaches the same conclusion from the files on disk.
    StartProgram(session_, Places());
    EXPECT_EQ(session_.display.provisionalTablesNotice, "");

    // A program folder found again through the network path file counts at once.
    const fs::path elsewhere = root_ / "elsewhere";
    fs::create_directories(elsewhere);
    // Only brmnoc1 is placed in the new folder, as a shipped copy, which is enough to bring the
    // notice back.
    Put("brmnoc1", shipped, elsewhere);
    fs::create_directories(config_);
    Put(kNetworkPathFileName, elsewhere.string() + "\r\n", config_);
    // No separate update call follows: recovery itself refreshes the notice.
    RecoverProgramDirectory(session_, config_);
    EXPECT_EQ(session_.display.provisionalTablesNotice, "Provisional guideline tables - not for filing");
}

// Table of XDG_CONFIG_HOME and HOME settings, each with the folder it must produce.
TEST(ConfigurationFolder, FollowsTheBaseDirectoryRules) {
    // The values are copied into strings at once, because setenv may invalidate the pointers
    // getenv returned.
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string config = savedConfig ? savedConfig : "";
    const std::string home = savedHome ? savedHome : "";
    const struct {
        const char* config;  // unset when null
        const char* home;
        const char* folder;
    } cases[] = {
        {"/x/config", "/home/ann", "/x/config/brenmoor"},
        {nullptr, "/home/ann", "/home/ann/.config/brenmoor"},
        {"", "/home/ann", "/home/ann/.config/brenmoor"},
        {"relative/config", "/home/ann", "/home/ann/.config/brenmoor"},
        {nullptr, nullptr, ""},
    };
    // An absolute XDG_CONFIG_HOME is used as given; an unset, empty or relative one falls back to
    // HOME/.config; without HOME as well the result is an empty path.
    for (const auto& k : cases) {
        if (k.config) ::setenv("XDG_CONFIG_HOME", k.config, 1); else ::unsetenv("XDG_CONFIG_HOME");
        if (k.home) ::setenv("HOME", k.home, 1); else ::unsetenv("HOME");
        EXPECT_EQ(DefaultConfigurationFolder(), fs::path(k.folder)) << (k.config ? k.config : "(unset)");
    }
    // Restores the environment so later tests in the same process see the original values.
    if (savedConfig) ::setenv("XDG_CONFIG_HOME", config.c_str(), 1); else ::unsetenv("XDG_CONFIG_HOME");
    if (savedHome) ::setenv("HOME", home.c_str(), 1); else ::unsetenv("HOME");
}

// Cleanup on exit takes the temporary file and files named "~...tmp" with any case of extension.
// Files without the tilde, with a longer extension or of another kind stay, and so does a
// directory with a matching name.
TEST_F(StartupTest, LeavingTheProgramRemovesOnlyItsTemporaryFilesAndOnlyWhenConfirmed) {
    const std::vector<std::string> removed = {kTemporaryFileName, "~doc1.tmp", "~.tmp.tmp", "~Form2.TMP"};
    const std::vector<std::string> kept = {"doc.tmp", "~notes.txt", "~doc.tmpx", kMemoryFileName, "brmhelp.txt"};
    for (const auto& name : removed) Put(name, "x");
    for (const auto& name : kept) Put(name, "x");
    fs::create_directory(program_ / "~folder.tmp");

    // Answering no returns false and removes nothing.
    dialogs_.AnswerNo();
    EXPECT_FALSE(ConfirmExit(session_, false));
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    const auto& question = dialogs_.shown()[0];
    EXPECT_EQ(question.text,
              "You are about to exit the program\n\nAny new information that has not been saved will be lost!\n\n"
              "Are you sure you want to exit?");
    EXPECT_EQ(question.title, "BRENMOOR 2004");
    EXPECT_EQ(question.icon, MessageIcon::Critical);
    // The exit question defaults to No.
    EXPECT_FALSE(question.yesIsDefault);
    for (const auto& name : removed) EXPECT_TRUE(fs::exists(program_ / name)) << name;

    // With the forms window showing the main screen closes without asking or cleaning up.
    EXPECT_TRUE(ConfirmExit(session_, true));
    EXPECT_EQ(dialogs_.shown().size(), 1u);
    for (const auto& name : removed) EXPECT_TRUE(fs::exists(program_ / name)) << name;

    // Only a confirmed exit removes the temporary files.
    dialogs_.AnswerYes();
    EXPECT_TRUE(ConfirmExit(session_, false));
    for (const auto& name : removed) EXPECT_FALSE(fs::exists(program_ / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(program_ / name)) << name;
    EXPECT_TRUE(fs::is_directory(program_ / "~folder.tmp"));
}

}  // namespace
