/*
 * Tests the save, open and delete commands for client files against a session wired to scripted
 * dialogs and a fake file chooser, each test in a fresh temporary folder. Each test first queues
 * answers on FakeUserDialogs and choices on FakeFileChooser, in the order the command will ask for
 * them. It then calls SaveClientFile, OpenClientFile, OpenClientFileAt or DeleteClientFile and
 * checks the outcome, the dialogs shown and the bytes on disk. Encrypted files are checked by
 * decrypting them back, and damaged ones are made by flipping bytes and, where needed, recomputing
 * their libsodium generic-hash checksum. TearDown fails any test that leaves a queued answer
 * unused, so every script must match the questions exactly.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/CaseFields.h"
#include "session/MainScreenInputs.h"
#include "session/Session.h"
#include "session/Recalculate.h"
#include "core/engine/SplitCustody.h"
#include "session/SplitCustodyCommands.h"
#include "core/storage/ClientFile.h"
#include "session/ClientFileCommands.h"
#include "session/RecoveryCopy.h"
#include "core/storage/EncryptedClientFile.h"
#include "core/storage/FilePassword.h"
#include "core/text/TextFile.h"
#include "support/FakeFileChooser.h"
#include "support/FakeUserDialogs.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;
using testing::FakeFileChooser;
using testing::FakeUserDialogs;

// Fixture client files live under the compile-time BRENMOOR_FIXTURES_DIR; Copy places them in the
// test's own folder so tests never change the originals.
const fs::path kFixtures = fs::path(BRENMOOR_FIXTURES_DIR) / "clientfiles";

struct TempFolder {
    // The process id and the current test's name together keep concurrent test processes and
    // different tests out of each other's folders. current_test_info() is only set while a test
    // runs, so this member is only built inside a test.
    fs::path path = fs::temp_directory_path() /
                    ("brenmoor-clientcmd-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempFolder() {
        // Clears anything left by an earlier run that crashed with the same process id and test
        // name, so every test starts from an empty folder.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Removes the whole tree, including every file a test wrote or left behind.
    ~TempFolder() { fs::remove_all(path); }
};

// A session whose tables are the shipped ones, with scripted dialogs and
// its client-files folder in a fresh temporary folder.
struct ClientFilesFixture : ::testing::Test {
    // Declared first, so it is destroyed last: the session and the fakes are gone before the
    // folder and its files are removed.
    TempFolder folder;
    // The session keeps only a pointer to these dialogs, so they must outlive it; being declared
    // before the session, they are destroyed after it.
    FakeUserDialogs dialogs;
    FakeFileChooser chooser;
    Session session;
    // The client-files page state the commands read and change: the password box, the highlighted
    // file and whether the file list is shown.
    ClientFilesPage page;

    ClientFilesFixture() {
        session.programDirectory = BRENMOOR_DATA_DIR;
        session.dialogs = &dialogs;
        session.display.clientFilesFolder = folder.path;
    }
    // Every scripted answer must have been asked for; a command that asks fewer questions than a
    // test queued fails here even when its outcome looked right.
    void TearDown() override { EXPECT_EQ(dialogs.UnusedAnswers(), 0u); }

    // copy_file with default options throws when the target exists, so each fixture can be copied
    // under a given name only once per test.
    fs::path Copy(const std::string& fixture, const std::string& as) {
        fs::copy_file(kFixtures / fixture, folder.path / as);
        return folder.path / as;
    }
};

// A case in which every input differs from a fresh case: every field of
// the case's field list gets a value of its own, every list two lines.
SupportCase EveryFieldSet() {
    // Starts from a fresh case so that every value set below differs from the defaults the round
    // trip is compared against.
    SupportCase c;
    // n numbers the fields, so each text value is unique and a field read back into the wrong
    // place shows up as a mismatch.
    int n = 0;
    for (const CaseField& field : CaseFields()) {
        ++n;
        // List counts are not set directly; their two lines are. For a count field named
        // "assets.count" the substring drops "count" but keeps the dot, so list is "assets." and
        // the lines set are "assets.1" and "assets.2".
        if (field.name.ends_with(".count")) {
            const std::string list = field.name.substr(0, field.name.size() - 5);
            for (const char* entry : {"1", "2"}) {
                const CaseField* line = FindCaseField(list + entry);
                EXPECT_NE(line, nullptr) << list << entry;
                if (line != nullptr) {
                    // Each line ends in a blank after two non-ASCII bytes, so the round trip must
                    // keep both trailing spaces and bytes beyond ASCII.
                    EXPECT_TRUE(line->set(c, "line " + std::to_string(n) + "." + entry + " \xC3\xA9 "));
                }
            }
            continue;
        }
        // set returns false when the field does not take free text; only then is the field treated
        // as a flag or a number below.
        if (field.set(c, " text " + std::to_string(n) + " \xC3\xA0")) continue;
        // Flags and numbers: the other value.
        EXPECT_TRUE(field.set(c, field.get(c) == "1" ? "0" : "1")) << field.name;
    }
    // Inputs the file holds in a narrower form, and amounts for a real support.
    const std::pair<const char*, const char*> values[] = {
        {"supportChildren", "2"},
        {"visitationBand", "148 to 166"},
        {"splitCustodyMode", "2"},
        {"splitChildrenWithCustodial", "1"},
        {"splitChildrenWithNoncustodial", "1"},
        {"noncustodial.filingStatus", "Married-Separated"},
        {"custodial.filingStatus", "Single"},
        {"noncustodial.dependentsAge17AndOlder", "1"},
        {"custodial.dependentsAge17AndOlder", "3"},
        {"noncustodial.wageIncome", "52000.00"},
        {"custodial.wageIncome", "18000.00"},
        {"noncustodial.dependentChildren", "0"},
        {"custodial.dependentChildren", "2"},
        {"documentInformation.petitionerParent", "C"},
        {"documentInformation.caseNotes", "Met both.\r\nNext: C:\\files\\new\\n\\\\x"},
        {"filePassword", "s3cret pw"},
    };
    // These fields take only narrower values than the loop above gave them; setting them last
    // overrides that value. The case notes carry CR LF and backslashes to test escaping, and the
    // password is set so the case is protected.
    for (const auto& [name, value] : values) {
        const CaseField* field = FindCaseField(name);
        EXPECT_NE(field, nullptr) << name;
        if (field != nullptr) {
            EXPECT_TRUE(field->set(c, value)) << name;
        }
    }
    // Opening hides the suggestions of every category that has any.
    SetAllSuggestionsSuppressed(c.affidavit, false);
    SuppressSuggestionsAfterOpening(c.affidavit);
    return c;
}

TEST_F(ClientFilesFixture, SaveThenOpenGivesBackEveryInputAndTheSameSupport) {
    session.supportCase = EveryFieldSet();
    // Both passes fill session.result and the case's computed amounts, which the reopened case
    // must reproduce.
    ASSERT_TRUE(Recalculate(session));
    ASSERT_TRUE(RecalculateSplit(session));
    const SupportCase saved = session.supportCase;
    const CalculationResult result = session.result;
    // Makes sure the fields above produced a computed amount different from this one fixed value,
    // so the comparisons further down test a real calculation.
    ASSERT_NE(saved.monthlySupport, "$50.00");

    // With the box ticked, a save asks for the password twice; the chooser gives a name without an
    // extension, which the save turns into every.brm.
    page.passwordProtect = true;
    chooser.Choose(folder.path / "every");
    dialogs.AnswerText("s3cret pw");
    dialogs.AnswerText("s3cret pw");
    ASSERT_EQ(SaveClientFile(session, chooser, page).outcome, SaveOutcome::Saved);

    // A separate session with no client-files folder shares the same dialogs, so the opened case
    // cannot borrow anything from the session that saved it.
    Session opened;
    opened.programDirectory = BRENMOOR_DATA_DIR;
    opened.dialogs = &dialogs;
    // Drops the save's shown dialogs so that only what opening shows is checked, then queues the
    // one password answer opening asks for.
    dialogs.Clear();
    dialogs.AnswerText("s3cret pw");
    EXPECT_EQ(OpenClientFileAt(opened, folder.path / "every.brm"), OpenOutcome::Opened);
    EXPECT_FALSE(opened.loadingFlag);
    // Opening moves the display to section 1.
    EXPECT_EQ(opened.display.selectedSection, 1) << "the parent names";
    SupportCase forMessage = opened.supportCase;
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{WhoIsWhoMessage(forMessage)});
    // The split notice is only filled when the split pass ran, which this case needs because split
    // custody mode is set.
    EXPECT_FALSE(opened.display.splitNotice.empty()) << "the split pass ran";

    // The values are compared position by position, so a failure names each field that did not
    // survive the round trip.
    const auto expected = CaseFieldValues(saved);
    const auto actual = CaseFieldValues(opened.supportCase);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]);
    EXPECT_EQ(opened.supportCase.monthlySupport, saved.monthlySupport);
    EXPECT_EQ(opened.result.monthlySupport, result.monthlySupport);
    EXPECT_EQ(opened.result.custodial.netMonthlyIncome, result.custodial.netMonthlyIncome);

    // Inside its encryption the file is the plain layout, line for line.
    const DecryptedClientFile inner = DecryptClientFileBytes(*ReadFileBytes(folder.path / "every.brm"), "s3cret pw");
    ASSERT_EQ(inner.outcome, DecryptOutcome::Decrypted);
    const fs::path plain = folder.path / "inner.brm";
    ASSERT_TRUE(WriteFileSafely(plain, inner.plain));
    const std::vector<std::string> lines = *ReadTextLines(plain);
    // The notes are escaped on their line: CR becomes \r, LF becomes \n and every backslash is
    // doubled. So "C:\files" is stored as "C:\\files", and the two backslashes before x become
    // four.
    EXPECT_EQ(lines[kCaseNotesLineNumber - 1], "Met both.\\r\\nNext: C:\\\\files\\\\new\\\\n\\\\\\\\x");
    // The password line stays empty inside the encryption, even though the case had a password.
    EXPECT_EQ(lines[kPasswordLineNumber - 1], "") << "the password itself is never written";
    // The file must still end with its closing line after all the fields.
    EXPECT_EQ(lines.back(), "end stream");
}

TEST_F(ClientFilesFixture, SaveNamesTheFileBrm) {
    // typed is what the chooser returns, saved is the file expected on disk, and renamed says
    // whether the extension notice comes first.
    struct Case {
        std::string typed;
        std::string saved;
        bool renamed;
    };
    // No extension gains .brm, and .dat in either case is replaced by .brm. .brm is kept whatever
    // its case, while any other extension stays and has .brm appended, as notes.txt becomes
    // notes.txt.brm.
    const Case cases[] = {
        {"client", "client.brm", true},
        {"old.dat", "old.brm", true},
        {"OLD2.DAT", "OLD2.brm", true},
        {"kept.brm", "kept.brm", false},
        {"Upper.BRM", "Upper.BRM", false},
        {"notes.txt", "notes.txt.brm", true},
    };
    for (const Case& k : cases) {
        dialogs.Clear();
        chooser.Choose(folder.path / k.typed);
        // The page's box is not ticked and the session holds a fresh case, so no password is asked
        // and the save goes straight to writing.
        const SaveResult result = SaveClientFile(session, chooser, page);
        EXPECT_EQ(result.outcome, SaveOutcome::Saved) << k.typed;
        EXPECT_EQ(result.file, folder.path / k.saved);
        EXPECT_TRUE(fs::exists(folder.path / k.saved)) << k.saved;
        // File names are case-sensitive here: the messages show the path as it is on disk.
        const std::string path = (folder.path / k.saved).string();
        std::vector<std::string> expected;
        if (k.renamed) {
            expected.push_back("The file name will be saved with the extension BRM.\n\n"
                               "The file will be saved as " + path);
        }
        // The success message puts two spaces on each side of the path, and the comparison is
        // exact.
        expected.push_back("The file  " + path + "  has been saved");
        EXPECT_EQ(dialogs.Messages(), expected) << k.typed;
        EXPECT_EQ(dialogs.shown().back().title, "File Saved Successfully");
    }
    // front() is the request of the first save in the loop.
    EXPECT_EQ(chooser.asked().front().request.title, "Save File");
    EXPECT_EQ(chooser.asked().front().request.folder, folder.path);
    // Only client files are offered, so that the program's own files are not listed.
    ASSERT_EQ(chooser.asked().front().request.filters.size(), 1u);
    EXPECT_EQ(chooser.asked().front().request.filters[0].description, "Client files (*.brm)");
    EXPECT_EQ(chooser.asked().front().request.filters[0].patterns, "*.brm");
    // The chooser is told to confirm before creating a new file.
    EXPECT_TRUE(chooser.asked().front().request.askBeforeCreating);

    // Blanks around the chosen name do not count.
    dialogs.Clear();
    // Blanks on both sides of the chosen name are trimmed before the path is used.
    chooser.Choose("  " + (folder.path / "spaced.brm").string() + "  ");
    EXPECT_EQ(SaveClientFile(session, chooser, page).file, folder.path / "spaced.brm");
}

TEST_F(ClientFilesFixture, SaveAsksBeforeOverwritingAndNoKeepsTheFile) {
    // Seeds the file with bytes that are not a client file, so keeping or replacing it can be seen
    // directly.
    WriteFileSafely(folder.path / "x.brm", "old bytes");
    // The highlighted name becomes the file the save dialog proposes, as the last assertion of
    // this part checks.
    page.highlightedFile = "x.brm";

    chooser.Choose(folder.path / "x.dat");  // becomes x.brm, which exists
    dialogs.AnswerNo();
    // No to the overwrite question cancels the whole save and leaves the existing bytes untouched.
    EXPECT_EQ(SaveClientFile(session, chooser, page).outcome, SaveOutcome::Cancelled);
    EXPECT_EQ(ReadFileBytes(folder.path / "x.brm"), "old bytes");
    // First the extension notice for x.dat, then the overwrite question.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    const auto& question = dialogs.shown()[1];
    EXPECT_EQ(question.text, "The file " + (folder.path / "x.brm").string() +
                                 " aready exists.\n\nAre you absolutely sure you want to overwrite it?");
    EXPECT_EQ(question.title, "Overwrite file?");
    // No is the default button, so a stray Enter does not overwrite.
    EXPECT_FALSE(question.yesIsDefault);
    EXPECT_EQ(chooser.asked().back().request.fileName, folder.path / "x.brm");

    // Choosing the .brm name directly shows no extension notice, so only the overwrite question
    // needs an answer.
    chooser.Choose(folder.path / "x.brm");
    dialogs.AnswerYes();
    EXPECT_EQ(SaveClientFile(session, chooser, page).outcome, SaveOutcome::Saved);
    // A plain save begins with this header line.
    EXPECT_TRUE(ReadFileBytes(folder.path / "x.brm")->starts_with("WBRM04\r\n"));
}

TEST_F(ClientFilesFixture, SavePasswordIsAskedTwice) {
    page.passwordProtect = true;
    const std::string first = "Enter a password for this file or press CANCEL to skip the password";
    const std::string again = "Enter the password again...";

    // Cancelling either question saves nothing and says so.
    chooser.Choose(folder.path / "a.brm");
    // An empty text answer is how the fake stands for Cancel; cancelling the first question stops
    // the save.
    dialogs.AnswerText("");
    EXPECT_EQ(SaveClientFile(session, chooser, page).outcome, SaveOutcome::Cancelled);
    chooser.Choose(folder.path / "a.brm");
    // Cancelling only the confirmation also stops the save, and the file is never created.
    dialogs.AnswerText("one");
    dialogs.AnswerText("");
    EXPECT_EQ(SaveClientFile(session, chooser, page).outcome, SaveOutcome::Cancelled);
    EXPECT_FALSE(fs::exists(folder.path / "a.brm"));
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"The file has not been saved", "The file has not been saved"}));

    // Two different answers start again from the first question.
    dialogs.Clear();
    chooser.Choose(folder.path / "a.brm");
    // One and two differ, so the program reports the mismatch and asks both questions again; three
    // and three then match.
    for (const char* answer : {"one", "two", "three", "three"}) dialogs.AnswerText(answer);
    EXPECT_EQ(SaveClientFile(session, chooser, page).outcome, SaveOutcome::Saved);
    std::vector<std::string> asked;
    for (const auto& s : dialogs.shown()) asked.push_back(s.text);
    // At least the five dialogs of the two rounds, with the mismatch message between them; the
    // success message may follow.
    ASSERT_GE(asked.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + 5),
              (std::vector<std::string>{first, again, "You typed two different passwords. Please try again.", first,
                                        again}));
    // Every password box masks what is typed.
    for (const auto& s : dialogs.shown()) {
        if (s.kind == FakeUserDialogs::Kind::Text) {
            EXPECT_TRUE(s.masked) << s.text;
        }
    }
    // The password given is stored in the case, so a later save can protect the file without
    // asking.
    EXPECT_EQ(session.supportCase.filePassword, "three");
    const std::string bytes = *ReadFileBytes(folder.path / "a.brm");
    EXPECT_TRUE(IsEncryptedClientFile(bytes));
    // The password must not appear anywhere in the saved bytes.
    EXPECT_EQ(bytes.find("three"), std::string::npos);
    EXPECT_EQ(DecryptClientFileBytes(bytes, "three").outcome, DecryptOutcome::Decrypted);
}

// The protection stays with the case: a protected case opened (or saved)
// is saved again with its password without a question; only unticking the
// box removes it, and that asks first (No keeps it).
TEST_F(ClientFilesFixture, AProtectedCaseKeepsItsPasswordUntilTheUserRemovesIt) {
    session.supportCase.noncustodial.name = "Lee Client";
    page.passwordProtect = true;
    // Protects the file once through the normal two questions, then reopens it in another session.
    chooser.Choose(folder.path / "a.brm");
    dialogs.AnswerText("pw");
    dialogs.AnswerText("pw");
    ASSERT_EQ(SaveClientFile(session, chooser, page).outcome, SaveOutcome::Saved);

    Session other;
    other.programDirectory = BRENMOOR_DATA_DIR;
    other.dialogs = &dialogs;
    other.display.clientFilesFolder = folder.path;
    dialogs.Clear();
    dialogs.AnswerText("pw");
    ASSERT_EQ(OpenClientFileAt(other, folder.path / "a.brm"), OpenOutcome::Opened);
    // An opened protected case counts as protected, which is what ticks the box.
    EXPECT_TRUE(CaseIsProtected(other)) << "the box shows the opened case as protected";

    struct Step {
        const char* name;
        bool boxTicked;
        // When set, the answer to the remove-password question; when empty, the question must not
        // appear at all.
        std::optional<bool> removeAnswer;  // the question, when asked
        bool savedProtected;
    };
    const Step steps[] = {
        {"box ticked: kept without a question", true, std::nullopt, true},
        {"box unticked, No: kept", false, false, true},
        {"box unticked, Yes: removed", false, true, false},
        {"afterwards: nothing to ask", false, std::nullopt, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        dialogs.Clear();
        // A fresh page each step, so only the box state under test differs.
        ClientFilesPage otherPage;
        otherPage.passwordProtect = step.boxTicked;
        chooser.Choose(folder.path / "a.brm");
        // a.brm exists at every step, so the overwrite question is always asked first; the removal
        // question, when asked, comes second.
        dialogs.AnswerYes();  // overwrite
        if (step.removeAnswer) *step.removeAnswer ? dialogs.AnswerYes() : dialogs.AnswerNo();
        ASSERT_EQ(SaveClientFile(other, chooser, otherPage).outcome, SaveOutcome::Saved);
        std::vector<std::string> questions;
        for (const auto& shown : dialogs.shown()) {
            // Keeps only questions, so the success message is left out of the comparison.
            if (shown.kind != FakeUserDialogs::Kind::Message) questions.push_back(shown.text);
        }
        std::vector<std::string> expected{"The file " + (folder.path / "a.brm").string() +
                                          " aready exists.\n\nAre you absolutely sure you want to overwrite it?"};
        if (step.removeAnswer) expected.push_back(kRemovePasswordQuestion);
        EXPECT_EQ(questions, expected);
        const std::string bytes = *ReadFileBytes(folder.path / "a.brm");
        EXPECT_EQ(IsEncryptedClientFile(bytes), step.savedProtected);
        EXPECT_EQ(CaseIsProtected(other), step.savedProtected);
        // The plain name is visible in the bytes exactly when the file was saved without
        // protection.
        EXPECT_EQ(bytes.find("Lee Client") == std::string::npos, step.savedProtected);
    }
}

// Two lawyers on one shared folder: the file this program opened was saved
// by someone else meanwhile. Saving asks in place of the plain overwrite
// question; No keeps the other writer's bytes, Yes replaces them whole.
TEST_F(ClientFilesFixture, SavingOverAFileSomeoneElseChangedAsksFirst) {
    // The test session opens this file and then saves over it after it has changed on disk.
    const fs::path file = folder.path / "shared.brm";
    const std::string changedQuestion =
        "The file " + file.string() + " was changed by someone else since you opened it. Replace it with your version?";
    SupportCase theirs;
    theirs.noncustodial.name = "Theirs";

    // Whatever the other writer changed (content, size or only the time),
    // the question says so.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a new version", [&] { ASSERT_TRUE(WriteClientFile(file, theirs, session.result)); }},
        {"the same length, the old time",
         [&] {
             const auto time = fs::last_write_time(file);
             std::string bytes = *ReadFileBytes(file);
             // Turns "Mine" into "Line", which keeps the length the same; the time is restored
             // next, so only the content tells the change apart.
             bytes[bytes.find("Mine")] = 'L';
             ASSERT_TRUE(WriteFileSafely(file, bytes));
             fs::last_write_time(file, time);
         }},
        {"only the time", [&] { fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1)); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        session.supportCase = SupportCase{};
        session.supportCase.noncustodial.name = "Mine";
        // Writes and opens the file, so the session records it as the file it opened before the
        // change is made.
        ASSERT_TRUE(WriteClientFile(file, session.supportCase, session.result));
        ASSERT_EQ(OpenClientFileAt(session, file), OpenOutcome::Opened);
        change();
        const std::string other = *ReadFileBytes(file);

        dialogs.Clear();
        chooser.Choose(file);
        dialogs.AnswerNo();
        // No cancels the save, and the changed-file question replaces the plain overwrite question
        // rather than adding to it, so exactly one dialog is shown.
        EXPECT_EQ(SaveClientFile(session, chooser, page).outcome, SaveOutcome::Cancelled);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, changedQuestion);
        EXPECT_EQ(dialogs.shown()[0].title, "Overwrite file?");
        EXPECT_FALSE(dialogs.shown()[0].yesIsDefault);
        // The other writer's bytes must be left exactly as they were.
        EXPECT_EQ(ReadFileBytes(file), other);
    }

    // Yes: the new file takes the old one's place whole; a reader that had
    // the other version open still reads it complete.
    std::ifstream reader(file, std::ios::binary);
    const std::string other = *ReadFileBytes(file);
    dialogs.Clear();
    chooser.Choose(file);
    dialogs.AnswerYes();
    EXPECT_EQ(SaveClientFile(session, chooser, page).outcome, SaveOutcome::Saved);
    EXPECT_EQ(dialogs.shown()[0].text, changedQuestion);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), other);
    EXPECT_NE(ReadFileBytes(file)->find("\r\nMine\r\n"), std::string::npos);
    // After the save the folder holds only the shared file, with no temporary file left.
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder.path)) left.push_back(entry.path());
    EXPECT_EQ(left, std::vector<fs::path>{file});

    // Once saved, the file is ours again: the plain question, also for the
    // same file under another spelling of its path.
    const fs::path spelledOtherwise = folder.path / "." / "shared.brm";
    dialogs.Clear();
    chooser.Choose(spelledOtherwise);
    dialogs.AnswerNo();
    EXPECT_EQ(SaveClientFile(session, chooser, page).outcome, SaveOutcome::Cancelled);
    EXPECT_EQ(dialogs.shown()[0].text, "The file " + spelledOtherwise.string() +
                                           " aready exists.\n\nAre you absolutely sure you want to overwrite it?");
}

// The message gives the system's reason on its second line. The tests may
// run as root, who may write anywhere: these are failures root cannot avoid.
TEST_F(ClientFilesFixture, AFailedSaveSaysWhyAndIsNoSuccess) {
    // A regular file used as a folder gives "Not a directory", and an existing directory with a
    // .brm name gives "Is a directory". Neither can be bypassed by root.
    ASSERT_TRUE(WriteFileSafely(folder.path / "plain file", "x"));
    fs::create_directory(folder.path / "taken.brm");
    const std::pair<fs::path, std::string> cases[] = {
        {folder.path / "missing folder" / "a.brm", "No such file or directory"},
        {folder.path / "plain file" / "a.brm", "Not a directory"},
        {folder.path / "taken.brm", "Is a directory"},
    };
    for (const auto& [target, reason] : cases) {
        SCOPED_TRACE(target.string());
        dialogs.Clear();
        chooser.Choose(target);
        // Only the directory exists beforehand, so only its case is asked the overwrite question.
        if (target.filename() == "taken.brm") dialogs.AnswerYes();  // it exists: overwrite
        EXPECT_EQ(SaveClientFile(session, chooser, page).outcome, SaveOutcome::Failed);
        ASSERT_FALSE(dialogs.Messages().empty());
        // The last message names the path and, on its own line, the system's error text.
        EXPECT_EQ(dialogs.Messages().back(), "The file has not been saved\n\n" + target.string() + "\n" + reason);
        for (const auto& s : dialogs.shown()) EXPECT_NE(s.title, "File Saved Successfully");
    }
    // A failed save over a directory must leave that directory in place.
    EXPECT_TRUE(fs::is_directory(folder.path / "taken.brm"));
}

// A folder the user may not write to refuses the save and keeps the old
// file. Root may write anywhere, so this holds only for other users.
TEST_F(ClientFilesFixture, AReadOnlyFolderKeepsTheOldFile) {
    // Root ignores the folder's missing write bit, so the test cannot fail the save for root.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    const fs::path locked = folder.path / "locked";
    fs::create_directory(locked);
    const fs::path file = locked / "kept.brm";
    ASSERT_TRUE(WriteFileSafely(file, "old bytes"));
    // Read and search only, so no file can be created or renamed inside the folder.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    chooser.Choose(file);
    dialogs.AnswerYes();  // overwrite
    const SaveOutcome outcome = SaveClientFile(session, chooser, page).outcome;
    // Restores write permission before checking anything, so TempFolder can still remove the
    // folder whatever the assertions find.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(outcome, SaveOutcome::Failed);
    EXPECT_EQ(dialogs.Messages().back(), "The file has not been saved\n\n" + file.string() + "\nPermission denied");
    EXPECT_EQ(ReadFileBytes(file), "old bytes");
}

// A save cut short by a full disk (here: a file size limit) leaves the old
// file whole and no stray temporary file.
TEST_F(ClientFilesFixture, AnInterruptedSaveLeavesTheOldFileIntact) {
    const fs::path file = folder.path / "kept.brm";
    session.supportCase.noncustodial.name = "Old";
    ASSERT_TRUE(WriteClientFile(file, session.supportCase, session.result));
    const std::string before = *ReadFileBytes(file);

    // The limit is set in a child process so it cannot affect the test runner or later tests.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Without this, going over the size limit would kill the child with SIGXFSZ; ignored, the
        // write fails with an error the save must report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The whole file is a few kilobytes; the limit stops it half way.
        const rlimit limit{1024, 1024};
        // Exit code 2 marks a limit that could not be set, and is told apart from 1, a save that
        // behaved wrongly.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        FakeUserDialogs childDialogs;
        FakeFileChooser childChooser;
        // The child's copy of the session uses its own fakes; the parent's session and dialogs are
        // untouched by what happens here.
        session.dialogs = &childDialogs;
        session.supportCase.noncustodial.name = "New";
        childChooser.Choose(file);
        childDialogs.AnswerYes();  // overwrite
        const SaveResult result = SaveClientFile(session, childChooser, page);
        const bool told =
            childDialogs.Messages() ==
            std::vector<std::string>{"The file has not been saved\n\n" + file.string() + "\nFile too large"};
        ::_exit(result.outcome == SaveOutcome::Failed && told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that died from a signal fails here rather than being read as a status.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success or did not say it failed";
    // The file must still hold exactly the bytes written before the child ran.
    EXPECT_EQ(ReadFileBytes(file), before);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder.path)) left.push_back(entry.path());
    EXPECT_EQ(left, std::vector<fs::path>{file});
}

TEST_F(ClientFilesFixture, OpenAsksForTheFileWithTheProgramsTypes) {
    // The highlighted name becomes the proposed file name of the open dialog.
    page.highlightedFile = "small.brm";
    // Cancelling the chooser cancels the open without any dialog.
    chooser.Cancel();
    EXPECT_EQ(OpenClientFile(session, chooser, page), OpenOutcome::Cancelled);
    const FileDialogRequest& request = chooser.asked().front().request;
    EXPECT_EQ(request.title, "Open Client File");
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0].description, "Client files (*.brm)");
    EXPECT_EQ(request.filters[0].patterns, "*.brm");
    EXPECT_EQ(request.filters[1].description, "Brenmoor Files (*.brm, *.dat)");
    EXPECT_EQ(request.filters[1].patterns, "*.brm;*.dat");
    EXPECT_EQ(request.filters[2].description, "All Files (*.*)");
    EXPECT_EQ(request.filters[2].patterns, "*.*");
    EXPECT_EQ(request.folder, folder.path);
    EXPECT_EQ(request.fileName, folder.path / "small.brm");
    // The chooser only accepts a file that exists.
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_TRUE(dialogs.shown().empty());

    // The chooser result is the copied fixture, so this open actually reads a file.
    chooser.Choose(Copy("small.brm", "small.brm"));
    EXPECT_EQ(OpenClientFile(session, chooser, page), OpenOutcome::Opened);
    EXPECT_EQ(session.supportCase.noncustodial.name, "Pat Do\xC3\xA9");
    // The expense suggestions are not offered again over the saved lists.
    EXPECT_TRUE(session.supportCase.affidavit.suggestionsSuppressed[0]);
    EXPECT_FALSE(session.supportCase.affidavit.suggestionsSuppressed[11]);
}

TEST_F(ClientFilesFixture, OpeningWithAPassword) {
    // Opened under a .dat name to show that the extension does not decide how the file is read.
    const fs::path file = Copy("edition2002.brm", "old.dat");  // clear-text "secret"
    const std::string question = "This file is password protected. \n\nPlease enter the password...";

    dialogs.AnswerText("secret");
    EXPECT_EQ(OpenClientFileAt(session, file), OpenOutcome::Opened);
    EXPECT_EQ(dialogs.shown().at(0).text, question);
    // The password question masks what is typed.
    EXPECT_TRUE(dialogs.shown().at(0).masked);
    EXPECT_EQ(session.supportCase.noncustodial.name, "Old Two");
    EXPECT_EQ(session.supportCase.affidavit.List(AssetCategory::Vehicles).lines.size(), 1u);

    // A wrong answer, or none, resets the case instead of keeping either case.
    for (const char* answer : {"Secret", ""}) {
        dialogs.Clear();
        session.supportCase.custodial.name = "Previous";
        session.supportCase.documentInformation.petitionerParent = "NC";
        session.supportCase.noncustodial.credits.schoolDistrict = "Ames 4%";
        session.supportCase.noncustodial.credits.dependentsAge17AndOlder = "0";
        dialogs.AnswerText(answer);
        EXPECT_EQ(OpenClientFileAt(session, file), OpenOutcome::WrongPassword) << answer;
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"The password you entered was not correct!"});
        // Names, income and the petitioner setting come from a reset case, not from the previous
        // case or from the locked file.
        EXPECT_EQ(session.supportCase.noncustodial.name, "");
        EXPECT_EQ(session.supportCase.custodial.name, "");
        EXPECT_EQ(session.supportCase.noncustodial.wageIncome, "");
        EXPECT_EQ(session.supportCase.documentInformation.petitionerParent, "C");
        // What a reset keeps is the previous case's, never the locked file's.
        EXPECT_EQ(session.supportCase.noncustodial.credits.schoolDistrict, "Ames 4%");
        EXPECT_EQ(session.supportCase.noncustodial.credits.dependentsAge17AndOlder, "0");
        EXPECT_FALSE(session.loadingFlag);
    }

    // A single blank means no password.
    std::vector<std::string> lines = *ReadTextLines(file);
    // A line holding one blank is read as having no password, so no question is asked.
    lines[kPasswordLineNumber - 1] = " ";
    ASSERT_TRUE(WriteTextLinesSafely(file, lines));
    dialogs.Clear();
    EXPECT_EQ(OpenClientFileAt(session, file), OpenOutcome::Opened);
    // Only the who-is-who message is shown, with no password question.
    EXPECT_EQ(dialogs.shown().size(), 1u) << "only the who-is-who message";
}

// Opening a protected file, whole or damaged, by the right password, a
// wrong one or none, and older protected files: what the user is asked and
// told, and that a failed opening shows nothing of the file.
TEST_F(ClientFilesFixture, OpeningProtectedFiles) {
    session.supportCase.noncustodial.name = "Lee Client";
    session.supportCase.noncustodial.wageIncome = "52000.00";
    session.supportCase.documentInformation.docketNumber = "DM 4711";
    session.supportCase.affidavit.List(AssetCategory::Vehicles).lines = {"Sedan"};
    session.supportCase.affidavit.List(AssetCategory::Vehicles).countSet = true;
    // Setting a password on the case makes WriteClientFile write the encrypted form.
    session.supportCase.filePassword = "pw";
    const fs::path whole = folder.path / "whole.brm";
    ASSERT_TRUE(WriteClientFile(whole, session.supportCase, session.result));
    const std::string bytes = *ReadFileBytes(whole);
    ASSERT_TRUE(IsEncryptedClientFile(bytes));

    // The same case as older editions protected it: the password in clear
    // text, or hashed, on its line; the rest plain.
    std::vector<std::string> lines = ClientFileLines(session.supportCase, session.result, "pw");
    const std::string clearText = TextLinesBytes(lines);
    lines[kPasswordLineNumber - 1] = *HashFilePassword("pw");
    const std::string hashed = TextLinesBytes(lines);

    // A change made on purpose, with the checksum made again to match.
    auto resealed = [](std::string changed, std::size_t at) {
        changed[at] ^= 0x20;
        unsigned char sum[32];
        crypto_generichash(sum, sizeof sum, reinterpret_cast<const unsigned char*>(changed.data()),
                           changed.size() - 32, nullptr, 0);
        changed.replace(changed.size() - 32, 32, reinterpret_cast<const char*>(sum), 32);
        return changed;
    };
    // Flips one bit without fixing the checksum, so the file no longer matches it.
    auto flipped = [](std::string changed, std::size_t at) {
        changed[at] ^= 0x01;
        return changed;
    };
    const std::string damaged = "is damaged: it is not as this program saved it";
    const std::string wrong = "The password you entered was not correct!";
    struct Case {
        const char* name;
        std::string file;
        std::optional<std::string> answer;  // the password typed, when asked
        OpenOutcome outcome;
        // The expected text is looked up inside the single message shown, not compared whole.
        std::string told;  // in the one message shown (opened: the who-is-who message)
    };
    // Unsealed damage or truncation is refused as damaged before any password is asked. A resealed
    // header change yields WrongPassword, and a resealed content change is reported as damaged
    // even with the right password.
    const Case cases[] = {
        {"right password", bytes, "pw", OpenOutcome::Opened, "Lee Client"},
        {"wrong password", bytes, "PW", OpenOutcome::WrongPassword, wrong},
        {"no password", bytes, "", OpenOutcome::WrongPassword, wrong},
        {"a byte of the header changed", flipped(bytes, 45), std::nullopt, OpenOutcome::ReadError, damaged},
        {"a byte in the middle changed", flipped(bytes, bytes.size() / 2), std::nullopt, OpenOutcome::ReadError,
         damaged},
        {"the last byte changed", flipped(bytes, bytes.size() - 1), std::nullopt, OpenOutcome::ReadError, damaged},
        {"cut short", bytes.substr(0, bytes.size() / 2), std::nullopt, OpenOutcome::ReadError, damaged},
        {"cut to its first line", bytes.substr(0, 32), std::nullopt, OpenOutcome::ReadError, damaged},
        {"header changed on purpose", resealed(bytes, 45), "pw", OpenOutcome::WrongPassword, wrong},
        {"content changed on purpose", resealed(bytes, bytes.size() - 40), "pw", OpenOutcome::ReadError, damaged},
        {"older, clear-text password", clearText, "pw", OpenOutcome::Opened, "Lee Client"},
        {"older, clear-text password, wrong", clearText, "pw2", OpenOutcome::WrongPassword, wrong},
        {"older, hashed password", hashed, "pw", OpenOutcome::Opened, "Lee Client"},
        {"older, hashed password, wrong", hashed, "x", OpenOutcome::WrongPassword, wrong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder.path / "open.brm";
        ASSERT_TRUE(WriteFileSafely(file, c.file));
        // A new session per case whose previous case has a custodial name, so a reset can be told
        // apart from an untouched case.
        Session opening;
        opening.programDirectory = BRENMOOR_DATA_DIR;
        opening.dialogs = &dialogs;
        opening.supportCase.custodial.name = "Other Case";
        dialogs.Clear();
        if (c.answer) dialogs.AnswerText(*c.answer);
        EXPECT_EQ(OpenClientFileAt(opening, file), c.outcome);
        std::vector<std::string> asked;
        for (const auto& shown : dialogs.shown()) {
            if (shown.kind == FakeUserDialogs::Kind::Text) asked.push_back(shown.text);
        }
        // A password question appears exactly when an answer is scripted, which is never for the
        // damaged files.
        EXPECT_EQ(asked.size(), c.answer ? 1u : 0u) << "the password is asked only of a whole file";
        const auto messages = dialogs.Messages();
        // Every case, opened or refused, shows exactly one message.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.told), std::string::npos) << messages[0];
        const SupportCase& shown = opening.supportCase;
        if (c.outcome == OpenOutcome::Opened) {
            EXPECT_EQ(shown.noncustodial.wageIncome, "52000.00");
            EXPECT_EQ(shown.documentInformation.docketNumber, "DM 4711");
            EXPECT_EQ(shown.affidavit.List(AssetCategory::Vehicles).lines.size(), 1u);
            // The opened case keeps the password, so a later save protects the file again.
            EXPECT_EQ(shown.filePassword, "pw") << "the case keeps its protection";
            continue;
        }
        // Nothing of the file: a damaged file leaves the case as it was, a
        // wrong password resets it.
        EXPECT_EQ(shown.noncustodial.name, "");
        EXPECT_EQ(shown.noncustodial.wageIncome, "");
        EXPECT_EQ(shown.documentInformation.docketNumber, "");
        // Damage leaves the previous case, so its custodial name stays; a wrong password resets
        // the case, which clears it.
        EXPECT_EQ(shown.custodial.name, c.outcome == OpenOutcome::ReadError ? "Other Case" : "");
        // A refused file's message must not reveal the case it holds.
        EXPECT_EQ(messages[0].find("Lee Client"), std::string::npos);
        EXPECT_FALSE(opening.loadingFlag);
    }
}

// Every command that replaces the case asks first while it has changes that
// are not saved: Yes saves them (a save that does not happen keeps the
// case), No lets them go, Cancel keeps the case and opens nothing. SAVE then
// proposes the opened file.
TEST_F(ClientFilesFixture, ReplacingACaseWithUnsavedChangesAsksFirst) {
    session.supportCase.noncustodial.name = "Other";
    const fs::path other = folder.path / "other.brm";
    ASSERT_TRUE(WriteClientFile(other, session.supportCase, session.result));
    enum class Command { Open, OpenChosenElsewhere };
    struct Case {
        const char* name;
        Command command;
        std::optional<YesNoCancel> answer;  // nothing: no changes, no question
        // True when the save dialog, opened by Yes, returns a file; false when it is cancelled.
        bool saveChosen;                    // Yes: the save dialog gives a file
        bool replaced;
        bool saved;
    };
    const Case cases[] = {
        {"open, no changes", Command::Open, std::nullopt, false, true, false},
        {"open, Yes saves first", Command::Open, YesNoCancel::Yes, true, true, true},
        {"open, Yes but the save is cancelled", Command::Open, YesNoCancel::Yes, false, false, false},
        {"open, No", Command::Open, YesNoCancel::No, false, true, false},
        {"open, Cancel", Command::Open, YesNoCancel::Cancel, false, false, false},
        {"re-check or command line, Yes", Command::OpenChosenElsewhere, YesNoCancel::Yes, true, true, true},
        {"re-check or command line, No", Command::OpenChosenElsewhere, YesNoCancel::No, false, true, false},
        {"re-check or command line, Cancel", Command::OpenChosenElsewhere, YesNoCancel::Cancel, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session typed;
        typed.programDirectory = BRENMOOR_DATA_DIR;
        typed.dialogs = &dialogs;
        typed.display.clientFilesFolder = folder.path;
        // Marks the fresh case as saved, so only the name change below, made when an answer is
        // scripted, counts as unsaved.
        CaseIsSaved(typed);
        if (c.answer) typed.supportCase.noncustodial.name = "Typed";
        // Cases sharing their first four letters share a file name, so it is removed first, and
        // existence then shows whether this case saved.
        const fs::path mine = folder.path / (std::string(c.name).substr(0, 4) + "-mine.brm");
        fs::remove(mine);
        dialogs.Clear();
        if (c.answer) dialogs.Answer3(*c.answer);
        // The save dialog is asked before the open dialog, so its choice is queued first.
        if (c.answer == YesNoCancel::Yes) {
            if (c.saveChosen) {
                chooser.Choose(mine);
            } else {
                chooser.Cancel();
            }
        }
        // Only the open command asks for a file; the other command gets the path directly, and
        // nothing is queued when the open will not go ahead.
        if (c.command == Command::Open && c.replaced) chooser.Choose(other);
        const OpenOutcome outcome = c.command == Command::Open
                                        ? OpenClientFile(typed, chooser, page)
                                        : OpenClientFileReplacingCase(typed, chooser, page, other);
        EXPECT_EQ(outcome, c.replaced ? OpenOutcome::Opened : OpenOutcome::Cancelled);
        EXPECT_EQ(typed.supportCase.noncustodial.name, c.replaced ? "Other" : "Typed");
        EXPECT_EQ(fs::exists(mine), c.saved);
        std::vector<std::string> asked;
        for (const auto& shown : dialogs.shown()) {
            if (shown.kind == FakeUserDialogs::Kind::YesNoCancel) asked.push_back(shown.text);
        }
        EXPECT_EQ(asked.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(asked[0], kUnsavedChangesQuestion);
        }
        if (c.replaced) {
            // The replacing case counts as saved, so the next command does not ask again.
            EXPECT_FALSE(CaseHasUnsavedChanges(typed));
        }
    }

    // SAVE A FILE after OPEN proposes the opened file.
    Session opened;
    opened.programDirectory = BRENMOOR_DATA_DIR;
    opened.dialogs = &dialogs;
    opened.display.clientFilesFolder = folder.path;
    dialogs.Clear();
    ASSERT_EQ(OpenClientFileAt(opened, other), OpenOutcome::Opened);
    chooser.Cancel();
    EXPECT_EQ(SaveClientFile(opened, chooser, page).outcome, SaveOutcome::Cancelled);
    // The open dialog was not involved here, yet the save dialog proposes the file just opened.
    EXPECT_EQ(chooser.asked().back().request.fileName, other);

    // After a split-custody case, a case without split custody shows Split.
    opened.display.splitButtonCaption = "UNSPLIT";
    dialogs.Clear();
    ASSERT_EQ(OpenClientFileAt(opened, other), OpenOutcome::Opened);
    EXPECT_EQ(opened.display.splitButtonCaption, "Split");
}

TEST_F(ClientFilesFixture, RefusedFilesLeaveTheCaseAlone) {
    std::vector<std::string> dos;
    // A text file of numbered lines that opening recognises as the DOS edition and refuses.
    for (int i = 0; i < 235; ++i) dos.push_back("line " + std::to_string(i));
    ASSERT_TRUE(WriteTextLinesSafely(folder.path / "dos.dat", dos));
    // The explicit length of 16 keeps the embedded zero bytes, which a plain C string would cut
    // short.
    ASSERT_TRUE(WriteFileSafely(folder.path / "letter.brm", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
    session.supportCase.noncustodial.name = "Unchanged";

    EXPECT_EQ(OpenClientFileAt(session, folder.path / "dos.dat"), OpenOutcome::DosEdition);
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{
                  "This file was produced by the Brenmoor DOS program and is no longer supported.\n\n"
                  "You can, however, open this file and save it in 2001 or previous year versions of the Brenmoor."});
    dialogs.Clear();
    EXPECT_EQ(OpenClientFileAt(session, folder.path / "letter.brm"), OpenOutcome::NotAClientFile);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_NE(dialogs.Messages()[0].find("is not a Brenmoor client file"), std::string::npos);
    // Neither refused file touched the case in memory.
    EXPECT_EQ(session.supportCase.noncustodial.name, "Unchanged");
    EXPECT_FALSE(session.loadingFlag);
}

TEST_F(ClientFilesFixture, A1999FileIsAnnouncedFirst) {
    EXPECT_EQ(OpenClientFileAt(session, Copy("edition1999.brm", "n.dat")), OpenOutcome::Opened);
    SupportCase forMessage = session.supportCase;
    // The edition notice comes before the who-is-who message.
    EXPECT_EQ(dialogs.Messages(),
              (std::vector<std::string>{"This is a 1999 Brenmoor file", WhoIsWhoMessage(forMessage)}));
    EXPECT_EQ(session.supportCase.noncustodial.name, "Old Nine");
}

TEST_F(ClientFilesFixture, ReadErrorsShowTheirDiagnostics) {

    // What is wrong with which file, in words; the error numbers and steps
    // come once at the end, with no internal paths. The path is shown as it
    // is on disk.
    const fs::path missing = folder.path / "Gone.brm";
    // A missing file gives two messages: the explanation with its error and step, then the path
    // marked as not found.
    EXPECT_EQ(OpenClientFileAt(session, missing), OpenOutcome::Unreadable);
    EXPECT_EQ(dialogs.Messages(),
              (std::vector<std::string>{"The file " + missing.string() + " was not found.\n\n(Error 53 at step 1)",
                                        missing.string() + "  -  NOT FOUND"}));

    // Cut off in the main block: the main block's error and that of the
    // lists it then looked for, in one message; nothing of the damaged file
    // is opened.
    dialogs.Clear();
    const fs::path cut = folder.path / "cut.brm";
    std::vector<std::string> lines = *ReadTextLines(kFixtures / "small.brm");
    // Keeps only the first 200 lines, so the file ends inside the main block and the later lists
    // are missing too.
    lines.resize(200);
    ASSERT_TRUE(WriteTextLinesSafely(cut, lines));
    // Reading stops before the case is replaced, so these values show whether anything was
    // overwritten.
    session.supportCase.documentInformation.caseNotes = "mine";
    session.supportCase.monthlySupport = "stale";
    EXPECT_EQ(OpenClientFileAt(session, cut), OpenOutcome::ReadError);
    const std::string damaged = "The file " + cut.string() +
                                " is damaged or incomplete: it ends before all of the case has been read. Nothing of "
                                "it has been opened; the case on the screen is the one you had before.";
    // Both errors come at the end of one message, in step order.
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{damaged + "\n\n(Error 62 at step 3, 62 at step 5)"});
    EXPECT_EQ(dialogs.shown().front().icon, MessageIcon::Critical);
    // The name is empty here because the earlier missing-file open already reset the case; the
    // notes still show the damaged file changed nothing.
    EXPECT_EQ(session.supportCase.noncustodial.name, "");
    EXPECT_EQ(session.supportCase.documentInformation.caseNotes, "mine");
    EXPECT_FALSE(session.loadingFlag);
    // No recalculation ran, so the stale amount stays.
    EXPECT_EQ(session.supportCase.monthlySupport, "stale") << "nothing changed";
    EXPECT_EQ(session.display.selectedSection, 0);

    dialogs.Clear();
    ASSERT_TRUE(WriteFileSafely(folder.path / "empty.brm", ""));
    // An empty file fails at an earlier step than a file cut short.
    EXPECT_EQ(OpenClientFileAt(session, folder.path / "empty.brm"), OpenOutcome::ReadError);
    const std::string empty = (folder.path / "empty.brm").string();
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"The file " + empty +
                                       " is damaged or incomplete: it ends before all of the case has been read. "
                                       "Nothing of it has been opened; the case on the screen is the one you had "
                                       "before.\n\n"
                                       "(Error 62 at step 2)"});

    dialogs.Clear();
    // A directory passed as the file is unreadable rather than damaged.
    EXPECT_EQ(OpenClientFileAt(session, folder.path), OpenOutcome::Unreadable);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"The file " + folder.path.string() +
                                                           " could not be read.\n\n(Error 75 at step 1)"});
}

TEST_F(ClientFilesFixture, DeleteAsksAndRemovesOnlyTheHighlightedFile) {
    ASSERT_TRUE(WriteFileSafely(folder.path / "a.brm", "a"));
    ASSERT_TRUE(WriteFileSafely(folder.path / "b.brm", "b"));
    session.supportCase.noncustodial.name = "In memory";

    // With nothing highlighted, delete shows a hint and makes the file list visible instead of
    // asking.
    EXPECT_EQ(DeleteClientFile(session, page), DeleteOutcome::NothingHighlighted);
    EXPECT_TRUE(page.fileListVisible);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{
                                      "Highlight the file you wish to delete and then click delete again to delete "
                                      "that file."});

    dialogs.Clear();
    page.highlightedFile = "a.brm";
    dialogs.AnswerNo();
    // No keeps the file, and a single question is shown.
    EXPECT_EQ(DeleteClientFile(session, page), DeleteOutcome::Kept);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Do you wish to delete the file... \na.brm?");
    EXPECT_EQ(dialogs.shown()[0].title, "DELETING FILE!");
    // No is the default button, as for overwriting.
    EXPECT_FALSE(dialogs.shown()[0].yesIsDefault);
    EXPECT_TRUE(fs::exists(folder.path / "a.brm"));

    // The page still highlights a.brm from the previous call.
    dialogs.AnswerYes();
    EXPECT_EQ(DeleteClientFile(session, page), DeleteOutcome::Deleted);
    EXPECT_FALSE(fs::exists(folder.path / "a.brm"));
    EXPECT_TRUE(fs::exists(folder.path / "b.brm"));
    // Deleting a file never changes the case in memory.
    EXPECT_EQ(session.supportCase.noncustodial.name, "In memory");

    // A name that is already gone: nothing to report, the list stays as it is.
    page.highlightedFile = "a.brm";
    // The answer must be consumed, so the question is still asked for a name that is already gone;
    // the result is Failed.
    dialogs.AnswerYes();
    EXPECT_EQ(DeleteClientFile(session, page), DeleteOutcome::Failed);
}

}  // namespace
}  // namespace brenmoor
