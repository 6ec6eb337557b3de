/*
 * Covers the first-start word processor check. When the program directory has no check file, a
 * previous choice in the configuration folder is copied in and named in a message. Otherwise the
 * selector program is started behind a New Installation notice and an empty choice is saved, so
 * the check is skipped from then on. Each test gets its own program and configuration folders
 * under the temp directory and a session with fake dialogs and a fake program starter. Tests
 * script the previous file, then read back the check file, the dialogs shown and the programs
 * started.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "session/Session.h"
#include "session/WordProcessorCheck.h"
#include "session/DocumentPipeline.h"
#include "core/text/TextFile.h"
#include "support/FakeDocumentPorts.h"
#include "support/FakeUserDialogs.h"

namespace {

namespace fs = std::filesystem;
using namespace brenmoor;
using brenmoor::testing::FakeProgramStarter;
using brenmoor::testing::FakeUserDialogs;

// Text of the notice shown each time the selector is started.
const std::string kNewInstallationText =
    "If you have already selected a word processor, click OK to continue.\n\nThis program requires a word "
    "processor to view and print documents.  You can easily add or change your word processor within the "
    "Brenmoor.";

// A fresh program directory and configuration folder for each test.
class WordProcessorCheckTest : public ::testing::Test {
protected:
    // The configuration folder is left uncreated, so a previous-choice file exists only when a
    // test writes one.
    WordProcessorCheckTest() {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("brenmoor-wpcheck-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(root_);
        places_.currentDirectory = root_ / "program";
        places_.configurationFolder = root_ / "config";
        fs::create_directories(places_.currentDirectory);
        session_.dialogs = &dialogs_;
        session_.programStarter = &starter_;
    }
    ~WordProcessorCheckTest() override { fs::remove_all(root_); }

    void PutPrevious(const std::string& bytes) const {
        // The previous file's location comes from PreviousWordProcessorCheckFile; its parent
        // folders are created in case it sits below the configuration folder.
        const fs::path file = PreviousWordProcessorCheckFile(places_.configurationFolder);
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    fs::path CheckFile() const { return places_.currentDirectory / kWordProcessorCheckFile; }

    fs::path root_;
    StartupPlaces places_;
    FakeUserDialogs dialogs_;
    FakeProgramStarter starter_;
    Session session_;
};

// Only the first line of the previous file is copied, with its ending made CR LF and any byte
// above 127 kept. The message names the word processor found in that line, matched without regard
// to case.
TEST_F(WordProcessorCheckTest, PreviousChoiceIsCopiedUnchangedAndNamed) {
    struct Case {
        std::string previousFile;
        std::string name;
        std::string written;
    };
    const Case cases[] = {
        {"C:\\Corel\\Suite8\\Programs\\WPWIN8.EXE\r\nsecond line\r\n", "WordPerfect",
         "C:\\Corel\\Suite8\\Programs\\WPWIN8.EXE\r\n"},
        {"c:\\Program Files\\Microsoft Office\\Office\\WinWord.exe\r\n", "Microsoft Word",
         "c:\\Program Files\\Microsoft Office\\Office\\WinWord.exe\r\n"},
        // Bare line feed, no end at all, and a byte above 127 kept as it is.
        {"C:\\Programme\\Atlantis\\AtLaNtIs.exe caf\xe9\n", "Atlantis",
         "C:\\Programme\\Atlantis\\AtLaNtIs.exe caf\xe9\r\n"},
        {"d:\\atlantis\\atlantis.exe", "Atlantis", "d:\\atlantis\\atlantis.exe\r\n"},
        // WordPerfect is looked for first.
        {"c:\\winword\\wpwin.exe\r\n", "WordPerfect", "c:\\winword\\wpwin.exe\r\n"},
    };
    // Removing the check file each round makes every case a new installation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previousFile);
        fs::remove(CheckFile());
        dialogs_.Clear();
        PutPrevious(c.previousFile);

        // True means the check ran; an installation that already has a check file returns false,
        // as the last test shows.
        EXPECT_TRUE(RunFirstStartWordProcessorCheck(session_, places_));

        EXPECT_EQ(ReadFileBytes(CheckFile()).value_or("<missing>"), c.written);
        ASSERT_EQ(dialogs_.shown().size(), 1u);
        EXPECT_EQ(dialogs_.shown()[0].text, "You have previously selected to use " + c.name +
                                                " with the Brenmoor.\n\nTo use a different word processor, click "
                                                "on FORMS-PRINT when the program begins.");
        EXPECT_EQ(dialogs_.shown()[0].title, "");
        // A usable previous choice means the selector is not started.
        EXPECT_TRUE(starter_.started.empty());
        // The check also sets the program directory to the current directory.
        EXPECT_EQ(session_.programDirectory, places_.currentDirectory);
    }
}

// A missing, empty or unrecognised previous file, or a name only on its second line, all lead to
// the selector; it is started even when the start fails.
TEST_F(WordProcessorCheckTest, NoUsablePreviousChoiceStartsTheSelector) {
    struct Case {
        const char* what;
        bool previousExists;
        std::string previousFile;
        bool selectorStarts;
    };
    const Case cases[] = {
        {"previous file missing", false, "", true},
        {"empty previous file", true, "", true},
        {"unknown word processor", true, "C:\\Program Files\\StarOffice\\soffice.exe\r\n", true},
        // The name on a later line does not count.
        {"name on line 2 only", true, "notepad.exe\r\nwinword.exe\r\n", true},
        {"selector missing", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(places_.configurationFolder);
        if (c.previousExists) PutPrevious(c.previousFile);
        dialogs_.Clear();
        starter_.started.clear();
        // A failed start plays a missing selector; the run still returns true and saves the empty
        // choice.
        starter_.startSucceeds = c.selectorStarts;

        EXPECT_TRUE(RunFirstStartWordProcessorCheck(session_, places_));

        // The selector is started exactly once, with no arguments.
        ASSERT_EQ(starter_.started.size(), 1u);
        EXPECT_EQ(starter_.started[0].program, kSelectorProgram);
        EXPECT_TRUE(starter_.started[0].arguments.empty());
        ASSERT_EQ(dialogs_.shown().size(), 1u);
        EXPECT_EQ(dialogs_.shown()[0].text, kNewInstallationText);
        EXPECT_EQ(dialogs_.shown()[0].title, "New Installation");
        // Nothing chosen: an empty choice is kept, so the next start asks no more.
        EXPECT_EQ(ReadFileBytes(CheckFile()).value_or("<missing>"), "\r\n");
        // Once the check file exists, the installation no longer counts as new.
        EXPECT_FALSE(IsNewInstallation(places_.currentDirectory));
        dialogs_.Clear();
        starter_.started.clear();
        // A second run does nothing and returns false, with no dialog and no program started.
        EXPECT_FALSE(RunFirstStartWordProcessorCheck(session_, places_));
        EXPECT_TRUE(dialogs_.shown().empty());
        EXPECT_TRUE(starter_.started.empty());
        // Clears the check file so the next case starts as a new installation.
        fs::remove(CheckFile());
    }
}

// A choice the selector made before the question was answered is kept.
TEST_F(WordProcessorCheckTest, AChoiceMadeWhileAskedIsKept) {
    // This selector writes its choice while it is being started, before the notice is answered,
    // and the check must not overwrite that choice with the empty one.
    struct ChoosingSelector : FakeProgramStarter {
        std::filesystem::path checkFile;
        bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
            std::ofstream(checkFile, std::ios::binary) << "lowriter\r\n";
            return FakeProgramStarter::Start(program, arguments);
        }
    } selector;
    selector.checkFile = CheckFile();
    session_.programStarter = &selector;
    EXPECT_TRUE(RunFirstStartWordProcessorCheck(session_, places_));
    EXPECT_EQ(ReadFileBytes(CheckFile()).value_or("<missing>"), "lowriter\r\n");
}

// An existing check file keeps its contents, and the previous choice is ignored.
TEST_F(WordProcessorCheckTest, AnInstallationWithAChoiceIsLeftAlone) {
    PutPrevious("c:\\office\\winword.exe\r\n");
    std::ofstream(CheckFile(), std::ios::binary) << "lowriter\r\n";

    EXPECT_FALSE(IsNewInstallation(places_.currentDirectory));
    EXPECT_FALSE(RunFirstStartWordProcessorCheck(session_, places_));

    EXPECT_EQ(ReadFileBytes(CheckFile()).value_or("<missing>"), "lowriter\r\n");
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_TRUE(starter_.started.empty());
}

}  // namespace
