/*
 * Tests recovery copies: while a case has unsaved changes, the session keeps a copy of it as a
 * client file in a recovery folder, named after the machine and process that wrote it. At the next
 * start, copies whose writer has ended on this machine are offered. A Yes restores the copy, a No
 * puts it aside, and a damaged copy goes to a damaged folder. The fixture copies the guideline
 * tables into the temporary folder and starts recovery copies for its session. LeftBehind imitates
 * a program that stopped without a normal exit by writing a copy under an ended process. Dialog
 * answers are queued on the fake dialogs before each call, and the code under test uses them in
 * the order it asks.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "core/documents/DocumentFile.h"
#include "core/storage/ClientFile.h"
#include "core/storage/EncryptedClientFile.h"
#include "core/storage/RecoveryCopies.h"
#include "core/text/TextFile.h"
#include "session/CaseCommands.h"
#include "session/ClientFileCommands.h"
#include "session/DocumentPipeline.h"
#include "session/Recalculate.h"
#include "session/RecoveryCopy.h"
#include "session/Session.h"
#include "session/SplitCustodyCommands.h"
#include "session/Startup.h"
#include "support/FakeFileChooser.h"
#include "support/SessionOnTemporaryFolder.h"

namespace brenmoor::testing {
namespace {

namespace fs = std::filesystem;

// A process of this machine that has ended: a child that exits at once.
CopyWriter EndedProcess() {
    // The child exits at once and is reaped before the function returns, so its id no longer names
    // a live process on this machine.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    // Starting from ThisProcess keeps the machine name, so the writer counts as ended on this
    // machine and not as one on another machine.
    CopyWriter writer = ThisProcess();
    writer.pid = child;
    // A fixed start value keeps the writer distinct from any process that is later given the same
    // id, as the sameIdLaterProcess case below relies on.
    writer.started = 12345;
    return writer;
}

// Renders the case as client file lines, with an empty calculation and the case's own password.
// Two cases that give equal line vectors agree in every field a client file stores.
std::vector<std::string> Lines(const SupportCase& supportCase) {
    return ClientFileLines(supportCase, CalculationResult{}, supportCase.filePassword);
}

// The error_code overload makes a missing folder yield an empty list instead of throwing. Sorting
// the relative paths lets the result be compared directly with an expected vector.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder));
    }
    std::sort(files.begin(), files.end());
    return files;
}

class RecoveryCopyTest : public SessionOnTemporaryFolder {
protected:
    void SetUp() override {
        // The base fixture must run first, since it provides the temporary directory and the
        // session used below.
        SessionOnTemporaryFolder::SetUp();
        // The guideline tables, for the recalculation after restoring.
        for (int n = 1; n <= 5; ++n) {
            const std::string table = "brmnoc" + std::to_string(n);
            fs::copy_file(fs::path(BRENMOOR_DATA_DIR) / table, directory / table);
        }
        // Recovery copies start only after the folder is set, so the session under test starts the
        // same way each test expects.
        session.display.clientFilesFolder = directory;
        StartRecoveryCopies(session);
    }

    // The path this process's own copy would take; tests check whether it exists after each
    // action.
    fs::path OwnCopy() const { return RecoveryFolder(session) / RecoveryCopyName(ThisProcess()); }

    // A case with something in every part the copy must carry.
    static SupportCase TypedCase() {
        SupportCase c;
        c.noncustodial.name = "Ned Smith";
        c.custodial.name = "Carol Smith";
        c.noncustodial.wageIncome = "42000.00";
        c.custodial.wageIncome = "18000.00";
        c.supportChildren = "2";
        c.noncustodial.overrides.federalTaxOverride = "1234.00";
        c.documentInformation.docketNumber = "CDCD 4471";
        c.documentInformation.caseNotes = "Called on Monday\nWants a copy";
        c.affidavit.installments.lines.push_back("Furniture loan");
        c.affidavit.installments.countSet = true;
        c.splitCustodyMode = 2;
        c.splitChildrenWithCustodial = "1";
        c.splitChildrenWithNoncustodial = "1";
        return c;
    }

    // The copy a program that has since ended left of `supportCase`.
    fs::path LeftBehind(const SupportCase& supportCase, const std::optional<FileStamp>& source = std::nullopt) {
        // The ended session shares the program directory, so its copy lands in the same recovery
        // folder the fixture's session searches at start.
        Session ended;
        ended.programDirectory = directory;
        StartRecoveryCopies(ended, EndedProcess());
        ended.supportCase = supportCase;
        // A stamp of a client file, when given, travels with the copy, so a restore can tell which
        // file the case came from.
        ended.clientFileOnDisk = source;
        EXPECT_TRUE(KeepRecoveryCopy(ended));
        return ended.recovery.copyFile;
    }
};

TEST_F(RecoveryCopyTest, ACopyIsKeptOnlyWhileTheCaseHasChangesThatAreNotSaved) {
    // KeepRecoveryCopy returns true only when it writes a copy; an empty case matches what counts
    // as saved, so nothing is written and the folder is not even created.
    EXPECT_FALSE(KeepRecoveryCopy(session));  // nothing typed yet
    EXPECT_FALSE(fs::exists(RecoveryFolder(session)));

    session.supportCase.noncustodial.name = "Ned Smith";
    EXPECT_TRUE(KeepRecoveryCopy(session));
    ASSERT_TRUE(fs::exists(OwnCopy()));
    // The copy is a client file of the case, named for this machine and process.
    EXPECT_EQ(OwnCopy().filename().string().find(ThisProcess().machine + "-" + std::to_string(getpid()) + "-"), 0u);
    SupportCase read;
    const auto bytes = ReadFileBytes(OwnCopy());
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(ReadClientFileBytes(*bytes, read).Failure());
    EXPECT_EQ(read.noncustodial.name, "Ned Smith");

    // A second call with no change since the last write returns false, so copies are rewritten
    // only when the case differs from the copy.
    EXPECT_FALSE(KeepRecoveryCopy(session));  // unchanged since the copy: not written again
    session.supportCase.custodial.name = "Carol Smith";
    EXPECT_TRUE(KeepRecoveryCopy(session));

    // Back to what was saved: nothing to recover, and the copy goes.
    session.supportCase.noncustodial.name.clear();
    session.supportCase.custodial.name.clear();
    EXPECT_FALSE(KeepRecoveryCopy(session));
    EXPECT_FALSE(fs::exists(OwnCopy()));
}

TEST_F(RecoveryCopyTest, SavingStartOverOpeningAnotherCaseAndANormalExitRemoveTheCopy) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool copyStays;
    };
    // The other case is written first so that the open-another-case step has a file to open.
    const fs::path other = directory / "other.brm";
    ASSERT_TRUE(WriteClientFile(other, TypedCase(), CalculationResult{}));
    // The cases run in order on one session, each starting with a fresh change; copyStays says
    // whether that action must leave the copy in place.
    const Case cases[] = {
        {"save",
         [this] {
             FakeFileChooser chooser;
             chooser.Choose(directory / "smith.brm");
             EXPECT_EQ(SaveClientFile(session, chooser, {}).outcome, SaveOutcome::Saved);
         },
         false},
        {"start over, Yes",
         [this] {
             dialogs.AnswerYes();
             EXPECT_TRUE(StartOver(session));
         },
         false},
        {"start over, No",
         [this] {
             dialogs.AnswerNo();
             EXPECT_FALSE(StartOver(session));
         },
         true},
        {"open another case",
         [this, &other] { EXPECT_EQ(OpenClientFileAt(session, other), OpenOutcome::Opened); }, false},
        {"exit, No",
         [this] {
             dialogs.AnswerNo();
             EXPECT_FALSE(ConfirmExit(session, false));
         },
         true},
        {"exit, Yes",
         [this] {
             dialogs.AnswerYes();
             EXPECT_TRUE(ConfirmExit(session, false));
         },
         false},
    };
    int income = 30000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass sets a new income (30001.00, then 30002.00, and so on), so the case differs
        // from whatever the previous pass saved and a copy is written.
        session.supportCase.noncustodial.wageIncome = std::to_string(++income) + ".00";
        ASSERT_TRUE(KeepRecoveryCopy(session));
        c.act();
        EXPECT_EQ(fs::exists(OwnCopy()), c.copyStays);
        if (!c.copyStays) {
            // After an action that removes the copy, the case must count as saved, so no new copy
            // is written.
            EXPECT_FALSE(KeepRecoveryCopy(session));  // the case now counts as saved
        }
        // Clearing drops any answer an action did not use, so it cannot reach the next case.
        dialogs.Clear();
    }
}

TEST_F(RecoveryCopyTest, YesRestoresTheWholeCaseAsAnUnsavedCaseToBeSavedOverItsFile) {
    const fs::path clientFile = directory / "smith.brm";
    ASSERT_TRUE(WriteClientFile(clientFile, SupportCase{}, CalculationResult{}));
    // The stamp is taken before the copy is left behind, so it can be compared with the restored
    // session's stamp and with the file after the restore.
    const auto stamp = TakeFileStamp(clientFile);
    const fs::path left = LeftBehind(TypedCase(), stamp);

    dialogs.AnswerYes();
    // With a Yes queued, the one question is answered and the copy is restored.
    ASSERT_TRUE(OfferRecoveryCopies(session, std::time(nullptr)));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const std::string question = dialogs.shown()[0].text;
    EXPECT_NE(question.find("The case of Ned Smith and Carol Smith, docket CDCD 4471, last changed at "),
              std::string::npos)
        << question;
    EXPECT_TRUE(question.ends_with(", was not saved. Restore it?"));
    EXPECT_TRUE(dialogs.shown()[0].yesIsDefault);

    // The case as it was typed, recalculated as a restored case is.
    Session typed;
    typed.programDirectory = directory;
    typed.supportCase = TypedCase();
    // Lists read from a client file count as stored, even when empty.
    for (auto& list : typed.supportCase.affidavit.assetLists) list.countSet = true;
    for (auto& list : typed.supportCase.affidavit.expenseLists) list.countSet = true;
    // Both recalculations are run because a restored case is recalculated, split custody included,
    // before it is shown.
    Recalculate(typed);
    RecalculateSplit(typed);
    EXPECT_NE(typed.supportCase.monthlySupport, "$50.00");
    const auto restoredLines = Lines(session.supportCase);
    const auto typedLines = Lines(typed.supportCase);
    ASSERT_EQ(restoredLines.size(), typedLines.size());
    // Comparing line by line points a failure at the first differing line, counted from 1.
    for (std::size_t i = 0; i < typedLines.size(); ++i) EXPECT_EQ(restoredLines[i], typedLines[i]) << "line " << i + 1;
    EXPECT_EQ(session.display.selectedSection, 1);

    // The restored case is unsaved: this program's copy holds it, the old one is gone.
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(OwnCopy()));
    // Its client file is untouched and is where SAVE A FILE proposes to save.
    EXPECT_EQ(TakeFileStamp(clientFile), stamp);
    ASSERT_TRUE(session.clientFileOnDisk);
    EXPECT_EQ(*session.clientFileOnDisk, *stamp);
    FakeFileChooser chooser;
    chooser.Choose(clientFile);
    // The queued Yes answers the overwrite question, because the chosen file already exists.
    dialogs.AnswerYes();  // overwrite
    EXPECT_EQ(SaveClientFile(session, chooser, {}).outcome, SaveOutcome::Saved);
    // The chooser's first request proposes the client file the copy came from.
    EXPECT_EQ(chooser.asked()[0].request.fileName, clientFile);
    // Saving makes the case count as saved, so the process's own copy is removed.
    EXPECT_FALSE(fs::exists(OwnCopy()));
}

TEST_F(RecoveryCopyTest, NoKeepsTheCopyAsideUntilTheNextNormalExit) {
    const fs::path left = LeftBehind(TypedCase());
    dialogs.AnswerNo();
    // A No returns false and leaves the session's empty case as it was.
    EXPECT_FALSE(OfferRecoveryCopies(session, std::time(nullptr)));
    EXPECT_EQ(session.supportCase.noncustodial.name, "");
    EXPECT_FALSE(fs::exists(left));
    const auto kept = FilesIn(RecoveryFolder(session));
    ASSERT_EQ(kept.size(), 1u);
    // The copy is moved into the aside subfolder instead of being deleted.
    EXPECT_EQ(kept[0].parent_path(), fs::path(kRecoveryAsideFolderName));
    // The user is told where it went and when it goes.
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"The recovery copy has been kept as " +
                                                           (RecoveryFolder(session) / kept[0]).string() +
                                                           " until this program ends normally; then it is removed."});
    dialogs.Clear();
    // Still a client file that opens, should the No have been a wrong click.
    EXPECT_EQ(OpenClientFileAt(session, RecoveryFolder(session) / kept[0]), OpenOutcome::Opened);
    EXPECT_EQ(session.supportCase.noncustodial.name, "Ned Smith");
    dialogs.Clear();
    // It is not offered again.
    EXPECT_FALSE(OfferRecoveryCopies(session, std::time(nullptr)));
    EXPECT_TRUE(dialogs.shown().empty());

    // A copy another program put aside stays; the normal exit removes this one's.
    const fs::path others = RecoveryFolder(session) / kRecoveryAsideFolderName / "elsewhere-77-1--x-1-1.brm";
    ASSERT_TRUE(WriteFileSafely(others, "x"));
    dialogs.AnswerYes();
    EXPECT_TRUE(ConfirmExit(session, false));
    // After the exit only that other file remains, so the exit removed just this process's aside
    // copy.
    EXPECT_EQ(FilesIn(RecoveryFolder(session)), std::vector<fs::path>{fs::relative(others, RecoveryFolder(session))});
}

TEST_F(RecoveryCopyTest, AProtectedCopyIsEncryptedAndAsksForThePasswordUntilRightOrGivenUp) {
    SupportCase locked = TypedCase();
    locked.filePassword = "secret";
    const fs::path left = LeftBehind(locked);
    const auto bytes = ReadFileBytes(left);
    ASSERT_TRUE(bytes);
    // Encrypted as a saved file is: nothing of the case can be read.
    EXPECT_TRUE(IsEncryptedClientFile(*bytes));
    // None of these typed values may appear in the encrypted bytes.
    for (const char* secret : {"secret", "Ned Smith", "Carol", "CDCD 4471", "42000", "Furniture"}) {
        EXPECT_EQ(bytes->find(secret), std::string::npos) << secret;
    }

    // A wrong password may be tried again; giving up keeps the copy.
    const std::string tryAgain = "The password you entered was not correct!\n\nTry again?";
    // The queued answers, in order: Yes to restore, a wrong password, then No to trying again.
    dialogs.AnswerYes();
    dialogs.AnswerText("guess");
    dialogs.AnswerNo();
    EXPECT_FALSE(OfferRecoveryCopies(session, std::time(nullptr)));
    // Four dialogs: the question, the masked password prompt, the try-again question and the
    // closing message.
    ASSERT_EQ(dialogs.shown().size(), 4u);
    const std::string question = dialogs.shown()[0].text;
    EXPECT_NE(question.find("A password-protected case, last changed "), std::string::npos) << question;
    // The question must name no one, since the case cannot be read before the password is given.
    for (const char* secret : {"Ned", "Carol", "CDCD"}) EXPECT_EQ(question.find(secret), std::string::npos);
    EXPECT_TRUE(dialogs.shown()[1].masked);
    EXPECT_EQ(dialogs.shown()[2].text, tryAgain);
    EXPECT_EQ(dialogs.shown()[3].text, "The recovery copy has not been restored. It stays in " +
                                           RecoveryFolder(session).string() + " and is offered again at the next start.");
    // Giving up leaves the session's case empty and the copy in place, so it is offered again at
    // the next start.
    EXPECT_EQ(Lines(session.supportCase), Lines(SupportCase{}));
    EXPECT_TRUE(fs::exists(left));

    // This time the answers are Yes, a wrong password, Yes to try again, then the right password,
    // and the restore succeeds.
    dialogs.Clear();
    dialogs.AnswerYes();
    dialogs.AnswerText("guess");
    dialogs.AnswerYes();
    dialogs.AnswerText("secret");
    EXPECT_TRUE(OfferRecoveryCopies(session, std::time(nullptr)));
    EXPECT_EQ(session.supportCase.custodial.name, "Carol Smith");
    EXPECT_EQ(session.supportCase.filePassword, "secret");
    // Once restored, the process's own copy keeps the password and so is encrypted too.
    const auto own = ReadFileBytes(OwnCopy());
    ASSERT_TRUE(own);
    EXPECT_TRUE(IsEncryptedClientFile(*own));
    EXPECT_EQ(own->find("Carol"), std::string::npos);
}

// The program folder may be shared: whatever the program leaves of a case
// on disk is readable by its owner only.
TEST_F(RecoveryCopyTest, CopiesNotesAndTemporaryDocumentsAreTheOwnersOnly) {
    // The source stamp is set to an existing file so that a source file is written beside the copy
    // and its permissions can be checked as well.
    session.supportCase = TypedCase();
    session.clientFileOnDisk = TakeFileStamp(directory / "brmnoc1");
    ASSERT_TRUE(KeepRecoveryCopy(session));
    ShowDocument(session, DocumentKind::coverPage, "{\\rtf1 Ned Smith}");
    const fs::path document = directory / PlainTemporaryName(DocumentKind::coverPage);
    for (const fs::path& file : {OwnCopy(), CopySourceFile(OwnCopy()), document,
                                 TemporaryDocumentsNote(RecoveryFolder(session), session.recovery.self)}) {
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(fs::exists(file));
        // Masking with perms::all and comparing exactly means no group, other or execute bit may
        // be set: read and write for the owner only.
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }
}

// A program that did not reach its normal exit leaves its temporary
// documents behind; the next start removes them, but never those of a
// program still running from the same folder.
TEST_F(RecoveryCopyTest, TemporaryDocumentsOfAnEndedProgramGoAtTheNextStart) {
    Session running;
    running.programDirectory = directory;
    // The parent of the test process is still running for as long as the test runs, so its
    // documents must survive the next start.
    CopyWriter alive = ThisProcess();
    alive.pid = getppid();
    alive.started = 0;
    StartRecoveryCopies(running, alive);
    ShowDocument(running, DocumentKind::worksheetForm2, "{\\rtf1 two}");
    Session ended;
    ended.programDirectory = directory;
    StartRecoveryCopies(ended, EndedProcess());
    ShowDocument(ended, DocumentKind::worksheetForm1, "{\\rtf1 one}");
    const fs::path form1 = directory / PlainTemporaryName(DocumentKind::worksheetForm1);
    const fs::path form2 = directory / PlainTemporaryName(DocumentKind::worksheetForm2);
    ASSERT_TRUE(fs::exists(form1));
    ASSERT_TRUE(fs::exists(form2));

    Session next;
    next.programDirectory = directory;
    // A third start removes the ended program's document and its note, but keeps the running
    // program's document.
    StartRecoveryCopies(next);
    EXPECT_FALSE(fs::exists(form1));
    EXPECT_FALSE(fs::exists(TemporaryDocumentsNote(RecoveryFolder(next), ended.recovery.self)));
    EXPECT_TRUE(fs::exists(form2));
}

// A process that has ended but whose parent has not yet collected it (a
// zombie) is an ended writer: its copy is offered at once.
TEST(CopyWriterTest, AZombieProcessHasEnded) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    // Not collected yet: wait until it is a zombie.
    for (int i = 0; i < 200; ++i) {
        const auto stat = ReadFileBytes(fs::path("/proc") / std::to_string(child) / "stat");
        if (stat && stat->find(") Z") != std::string::npos) break;
        usleep(10000);
    }
    // A zombie is not a process on this machine, although its parent has not yet collected it.
    EXPECT_FALSE(ProcessOnThisMachine(child).has_value());
    // Reaping afterwards keeps the zombie from lasting after the test.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(ProcessOnThisMachine(getppid()).has_value());
}

TEST_F(RecoveryCopyTest, OnlyCopiesWhoseWriterHasEndedOnThisMachineAreOffered) {
    const CopyWriter self = ThisProcess();
    const auto parent = ProcessOnThisMachine(getppid());
    ASSERT_TRUE(parent);
    CopyWriter otherMachine = EndedProcess();
    otherMachine.machine = self.machine + "-elsewhere";
    CopyWriter sameIdLaterProcess = self;  // our id, but the writer started earlier
    // The same id with an earlier start is a different process that used the id before, so its
    // writer counts as ended.
    sameIdLaterProcess.started = self.started - 1;
    struct Case {
        const char* what;
        CopyWriter writer;
        CopyWriterState state;
    };
    const Case cases[] = {
        {"this process", self, CopyWriterState::ThisProcess},
        {"a running process", *parent, CopyWriterState::Running},
        {"an ended process", EndedProcess(), CopyWriterState::Ended},
        {"an ended process whose id is in use again", sameIdLaterProcess, CopyWriterState::Ended},
        {"another machine", otherMachine, CopyWriterState::OtherMachine},
    };
    fs::create_directories(RecoveryFolder(session));
    std::vector<fs::path> offered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StateOfWriter(c.writer, self), c.state);
        // Each writer must come back unchanged from its copy's name.
        const auto back = WriterOfCopy(RecoveryCopyName(c.writer));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, c.writer);
        const fs::path copy = RecoveryFolder(session) / RecoveryCopyName(c.writer);
        // Every writer gets a copy, but only the two ended ones are expected among the copies to
        // offer.
        ASSERT_TRUE(WriteTextLinesSafely(copy, ClientFileLines(TypedCase(), CalculationResult{}, "")));
        if (c.state == CopyWriterState::Ended) offered.push_back(copy);
    }
    std::vector<fs::path> found;
    for (const auto& copy : CopiesToOffer(RecoveryFolder(session), self)) found.push_back(copy.file);
    std::sort(found.begin(), found.end());
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(found, offered);

    // Declining both leaves the copies of the running programs where they are.
    dialogs.AnswerNo();
    dialogs.AnswerNo();
    EXPECT_FALSE(OfferRecoveryCopies(session, std::time(nullptr)));
    // Two questions and two messages saying where each copy went.
    EXPECT_EQ(dialogs.shown().size(), 4u) << "each question, and where its copy went";
    EXPECT_TRUE(fs::exists(RecoveryFolder(session) / RecoveryCopyName(*parent)));
    EXPECT_TRUE(fs::exists(RecoveryFolder(session) / RecoveryCopyName(otherMachine)));
    EXPECT_TRUE(fs::exists(RecoveryFolder(session) / RecoveryCopyName(self)));

    // Names that are not copies of ours.
    for (const char* name : {"notes.txt", "x.brm", "host-12.brm", "host-x-1.brm", "host-0-1.brm", "-1-1.brm",
                             "a b-1-1.brm"}) {
        EXPECT_FALSE(WriterOfCopy(name)) << name;
    }
}

TEST_F(RecoveryCopyTest, ADamagedCopyIsReportedKeptAsideAndNotLoaded) {
    // The bytes of a whole copy are kept; the folder is then emptied, so that only the damaged
    // files written below are offered.
    const std::string whole = *ReadFileBytes(LeftBehind(TypedCase()));
    fs::remove_all(RecoveryFolder(session));
    fs::create_directories(RecoveryFolder(session));
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"last line end missing", whole.substr(0, whole.size() - 2)},
        {"empty", ""},
        {"not a client file", "hello\r\nend stream\r\n"},
    };
    // Each pass writes under a new ended process and so under a new name; the damaged folder
    // collects one file per case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path copy = RecoveryFolder(session) / RecoveryCopyName(EndedProcess());
        ASSERT_TRUE(WriteFileSafely(copy, c.bytes));
        EXPECT_FALSE(OfferRecoveryCopies(session, std::time(nullptr)));
        // A damaged copy produces a single message and no restore question.
        ASSERT_EQ(dialogs.Messages().size(), 1u);  // told, never asked
        EXPECT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0].find("The recovery copy " + copy.string() + " is damaged and has not been opened."),
                  0u)
            << dialogs.Messages()[0];
        EXPECT_EQ(Lines(session.supportCase), Lines(SupportCase{}));
        // The damaged file leaves the folder where copies are offered, so it is not offered again.
        EXPECT_FALSE(fs::exists(copy));
        const fs::path damaged = RecoveryFolder(session) / kRecoveryDamagedFolderName;
        EXPECT_NE(dialogs.Messages()[0].find("It has been kept as " + damaged.string()), std::string::npos);
        dialogs.Clear();
    }
    // All four damaged files are kept: nothing damaged is deleted.
    EXPECT_EQ(FilesIn(RecoveryFolder(session) / kRecoveryDamagedFolderName).size(), std::size(cases));
}

TEST(RecoveryQuestionTest, NamesWhatWasKept) {
    std::tm noon{};
    // tm_year 126 and tm_mon 11 give December 14, 2026 at 14:32; tm_isdst -1 lets mktime decide
    // whether daylight saving applies.
    noon.tm_year = 126, noon.tm_mon = 11, noon.tm_mday = 14, noon.tm_hour = 14, noon.tm_min = 32;
    noon.tm_isdst = -1;
    const std::time_t written = std::mktime(&noon);
    RecoveryCopyContent content{true, false, "Ned Smith", "Carol Smith", "4471"};
    const std::string intro = "The program did not end normally the last time it ran.\n\n";
    // Asked an hour after the copy was written, the question gives only the time of day.
    EXPECT_EQ(RecoveryQuestion(content, written, written + 3600),
              intro + "The case of Ned Smith and Carol Smith, docket 4471, last changed at 14:32, was not saved. "
                      "Restore it?");
    content.docketNumber.clear();
    content.noncustodialName.clear();
    // Two days later the date is given as well. Without a docket or noncustodial name, only the
    // custodial name is given.
    EXPECT_EQ(RecoveryQuestion(content, written, written + 2 * 86400),
              intro + "The case of Carol Smith, last changed on 12/14/2026 at 14:32, was not saved. Restore it?");
    content.custodialName.clear();
    // With no names left, the case is described as a case without names.
    EXPECT_EQ(RecoveryQuestion(content, written, written),
              intro + "A case without names, last changed at 14:32, was not saved. Restore it?");
}

TEST(RecoveryIntervalTest, ThirtySecondsUnlessAWholeNumberOfSecondsIsSet) {
    // Without a setting the interval is 30 seconds; only positive whole numbers are taken, so an
    // empty string, zero, a negative number, a fraction, a word or a trailing unit each give 30.
    EXPECT_EQ(RecoveryIntervalSeconds(nullptr), 30);
    EXPECT_EQ(RecoveryIntervalSeconds("1"), 1);
    EXPECT_EQ(RecoveryIntervalSeconds("120"), 120);
    for (const char* bad : {"", "0", "-5", "1.5", "ten", "5s"}) EXPECT_EQ(RecoveryIntervalSeconds(bad), 30) << bad;
}

}  // namespace
}  // namespace brenmoor::testing
