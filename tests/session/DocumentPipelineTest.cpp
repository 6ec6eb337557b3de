/*
 * Tests how a generated document reaches the user. Its RTF text is written in Windows-1252 with a
 * CRLF ending into a temporary file in the session's program directory, under a plain name or,
 * when that fails, under a time-stamped one. The file is then shown in the preview viewer, or
 * handed to the external launcher when the viewer fails or is absent, and a coded message appears
 * when no path works. The fixture's directory, session, viewer, starter and dialogs live for one
 * test and are reset by hand inside loops. Lock forces the fallback names, and Show pins the clock
 * so that the stamped names are predictable.
 */
#include "session/DocumentPipeline.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "session/Session.h"
#include "core/text/TextFile.h"
#include "support/FakeDocumentPorts.h"
#include "support/FakeUserDialogs.h"
#include "support/SessionOnTemporaryFolder.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;
using testing::FakeDocumentViewer;
using testing::FakeProgramStarter;
using testing::FakeUserDialogs;
using Step = FakeDocumentViewer::Step;

// The fixed clock every Show uses; it formats as "9-05-03AM", so each stamped name in these tests
// ends in that text, as the analysis caption checked after the locked-file loop shows.
constexpr TimeOfDay kMorning{9, 5, 3};

// A label for SCOPED_TRACE so that a failing loop round names its kind; none leaves the switch and
// gets the return below it.
std::string KindName(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::worksheetForm1: return "form1";
    case DocumentKind::worksheetForm2: return "form2";
    case DocumentKind::coverPage: return "cover";
    case DocumentKind::financialAffidavit: return "affidavit";
    case DocumentKind::analysis: return "analysis";
    case DocumentKind::caseComparison: return "comparison";
    case DocumentKind::none: break;
    }
    return "none";
}

// Each test gets a fresh temporary folder and session from the base fixture, with the fake viewer,
// launcher and dialogs wired in; these helpers only add a way to block a file and a way to show a
// document at a fixed time.
class DocumentPipeline : public testing::SessionOnTemporaryFolder {
protected:

    // A file that is there but may not be written, as when another program
    // holds it. A read-only file does that for everyone but the superuser;
    // for the superuser, a link to a read-only kernel attribute.
    void Lock(const std::string& name) {
        // The name is relative to the session's folder and may hold a subfolder, as "my
        // cases/~form1.tmp" does.
        const fs::path file = directory / name;
        // The file is created first so that only its permissions, not its absence, make the open
        // fail.
        WriteFileSafely(file, "previous");
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // For an ordinary user the read-only bits are enough; only when a write still opens does
        // the symlink route below run.
        if (!Writable(file)) return;
        // The read-only file is removed because create_symlink fails when the path already exists.
        fs::remove(file);
        for (const char* attribute : {"/sys/kernel/uevent_seqnum", "/sys/devices/system/cpu/online"}) {
            // An attribute is used only if it exists and Writable itself confirms that it cannot
            // be opened for writing.
            if (fs::exists(attribute) && !Writable(attribute)) {
                fs::create_symlink(attribute, file);
                return;
            }
        }
        // GTEST_SKIP in a helper only marks the test skipped and returns from Lock, so each caller
        // must check IsSkipped and return itself, as every locking test does.
        GTEST_SKIP() << "no way here to make a file that cannot be written";
    }

    // Without O_CREAT or O_TRUNC the open neither makes nor empties the file; it follows a
    // symlink, so in the superuser case it reports on the kernel attribute.
    static bool Writable(const fs::path& file) {
        const int fd = ::open(file.c_str(), O_WRONLY);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }

    // The clock is a lambda that returns the given time, so the fallback name is known before the
    // call, e.g. "~form2 at 9-05-03AM.tmp" at the default time.
    void Show(DocumentKind kind, const std::string& text, TimeOfDay time = kMorning) {
        ShowDocument(session, kind, text, [time] { return time; });
    }
};

// One row per kind that has a file; names, failure texts and titles differ by kind in spacing and
// wording, so each one is pinned exactly.
TEST(DocumentNames, PlainAndTimeStampedNamesAndMessages) {
    struct Case {
        DocumentKind kind;
        std::string plain, stamped, failure, title;
    };
    const std::vector<Case> cases = {
        {DocumentKind::worksheetForm1, "~form1.tmp", "~form1 at 3-07-09PM.tmp",
         "An error occured generating Worksheet Form #1.  Error code: 70, 555", "Worksheet Form 1"},
        {DocumentKind::worksheetForm2, "~form2.tmp", "~form2 at 3-07-09PM.tmp",
         "An error occured generating Worksheet Form #2.  Error code: 70, 555", "Worksheet Form 2"},
        {DocumentKind::coverPage, "~Cover_Page.tmp", "~Cover_Page_at_3-07-09PM.tmp",
         "An error occured generating the Cover Page.  Error code: 70, 555", "Cover Page"},
        {DocumentKind::financialAffidavit, "~Financial_Affidavit.tmp", "~Financial_Affidavit_at_3-07-09PM.tmp",
         "An error occured generating the Financial Affidavit.  Error code: 70, 555", "Financial Affidavit"},
        {DocumentKind::analysis, "~analysis.tmp", "~analysis at 3-07-09PM.tmp",
         "An error occured generating the analysis. Error code: 70, 555", "Analysis"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainTemporaryName(c.kind), c.plain);
        // 15:07:09 becomes "3-07-09PM": the hour is put in twelve-hour form without padding, while
        // minutes and seconds keep two digits.
        EXPECT_EQ(TimeStampedTemporaryName(c.kind, {15, 7, 9}), c.stamped);
        EXPECT_EQ(DocumentFailureText(c.kind, 70, 555), c.failure);
        // A PDF of the document is titled by what it is, under either name.
        EXPECT_EQ(DocumentTitle(fs::path("/program") / c.plain), c.title);
        EXPECT_EQ(DocumentTitle(c.stamped), c.title);
    }
    // The questionnaire's shipped file has a title of its own.
    EXPECT_EQ(DocumentTitle("questionaire.rtf"), "Client Questionnaire");
    // A name that matches no document gives its file name without the last extension as the title.
    EXPECT_EQ(DocumentTitle("/cases/~form1.tmp.bak"), "~form1.tmp");
}

TEST(DocumentNames, TimeIsTwelveHourWithoutLeadingZero) {
    // Hour 0 is 12 AM, hour 12 is 12 PM and hour 23 is 11 PM.
    const std::vector<std::pair<TimeOfDay, std::string>> cases = {
        {{9, 5, 3}, "9-05-03AM"},  {{15, 7, 9}, "3-07-09PM"}, {{0, 0, 0}, "12-00-00AM"},
        {{12, 30, 59}, "12-30-59PM"}, {{23, 59, 59}, "11-59-59PM"}, {{11, 0, 7}, "11-00-07AM"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(FormatTemporaryTime(time), text);
}

TEST_F(DocumentPipeline, WritesThePlainFileInWindows1252AndShowsIt) {
    // The input is UTF-8; each of its multi-byte characters must arrive in the file as a single
    // Windows-1252 byte.
    Show(DocumentKind::coverPage, "{\\rtf1 Zo\xc3\xab \xe2\x82\xac}");
    const fs::path file = directory / "~Cover_Page.tmp";
    // A CRLF is appended after the text.
    EXPECT_EQ(ReadFileBytes(file), std::string("{\\rtf1 Zo\xeb \x80}\r\n"));
    // The viewer is driven in the order Clear, Load, Caption, Show, and the caption carries only
    // the file name, not its folder.
    EXPECT_EQ(viewer.calls, (std::vector<std::string>{"Clear", "Load " + file.string(),
                                                      "Caption PREVIEW - ~Cover_Page.tmp", "Show"}));
    EXPECT_TRUE(starter.started.empty());
    EXPECT_TRUE(dialogs.shown().empty());

    // The same kind again overwrites the same file.
    Show(DocumentKind::coverPage, "{\\rtf1 second}");
    EXPECT_EQ(ReadFileBytes(file), std::string("{\\rtf1 second}\r\n"));
    // Exactly one entry in the folder shows that no stamped copy was made for the repeat.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator{}), 1);
}

TEST_F(DocumentPipeline, ProgramDirectoryEndingInASeparatorGetsNoSecond) {
    // A trailing separator on programDirectory is kept as typed; the joined path must still have a
    // single slash before the file name.
    session.programDirectory = directory.string() + "/";
    Show(DocumentKind::worksheetForm1, "{\\rtf1 x}");
    EXPECT_EQ(viewer.loaded.string(), directory.string() + "/~form1.tmp");
    // OpenWithLauncher resolves a bare file name against programDirectory the same way.
    ASSERT_TRUE(OpenWithLauncher(session, "~form1.tmp"));
    EXPECT_EQ(starter.started.back().arguments, std::vector<std::string>{directory.string() + "/~form1.tmp"});
}

TEST_F(DocumentPipeline, LockedPlainFileMovesEveryDocumentToItsTimeStampedName) {
    // Each kind in turn has its plain name locked, so the stamped name is written and previewed
    // while the locked file stays unwritable.
    for (DocumentKind kind : {DocumentKind::worksheetForm1, DocumentKind::worksheetForm2, DocumentKind::coverPage,
                              DocumentKind::financialAffidavit, DocumentKind::analysis}) {
        SCOPED_TRACE(KindName(kind));
        Lock(PlainTemporaryName(kind));
        if (IsSkipped()) return;
        // Resetting the viewer makes loaded and caption reflect only this kind.
        viewer = {};
        Show(kind, "{\\rtf1 locked}");
        const std::string stamped = TimeStampedTemporaryName(kind, kMorning);
        EXPECT_EQ(ReadFileBytes(directory / stamped), std::string("{\\rtf1 locked}\r\n"));
        EXPECT_EQ(viewer.caption, "PREVIEW - " + stamped);
        EXPECT_EQ(viewer.loaded, directory / stamped);
        EXPECT_FALSE(Writable(directory / PlainTemporaryName(kind)));  // left as it was
    }
    // After the loop the viewer holds the last kind, the analysis, stamped with the fixed morning
    // time.
    EXPECT_EQ(viewer.caption, "PREVIEW - ~analysis at 9-05-03AM.tmp");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(starter.started.empty());
}

// Only the cover page and the affidavit retry under the stamped name on this error; the other
// kinds give up at once with code 75 and stage 555. A folder stays behind for each kind, which is
// harmless because every kind has its own plain name.
TEST_F(DocumentPipeline, PathOrFileAccessErrorSwitchesNamesOnlyForCoverPageAndAffidavit) {
    // A folder where the plain file should be cannot be written as a file.
    struct Case {
        DocumentKind kind;
        bool switches;
    };
    for (const Case c : {Case{DocumentKind::coverPage, true}, Case{DocumentKind::financialAffidavit, true},
                         Case{DocumentKind::worksheetForm1, false}, Case{DocumentKind::worksheetForm2, false},
                         Case{DocumentKind::analysis, false}}) {
        SCOPED_TRACE(KindName(c.kind));
        fs::create_directory(directory / PlainTemporaryName(c.kind));
        // The fakes are reset each round so that the checks below see only this kind.
        viewer = {};
        starter.started.clear();
        dialogs.Clear();
        Show(c.kind, "{\\rtf1 x}");
        if (c.switches) {
            EXPECT_EQ(viewer.caption, "PREVIEW - " + TimeStampedTemporaryName(c.kind, kMorning));
            EXPECT_TRUE(dialogs.shown().empty());
        } else {
            // Nothing was written, so nothing is shown or handed on.
            EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{DocumentFailureText(c.kind, 75, 555)});
            EXPECT_TRUE(viewer.calls.empty());
            EXPECT_TRUE(starter.started.empty());
        }
    }
}

// The fallback is tried only once: with both the plain name and the morning stamped name locked,
// the text carries code 70 and stage 555, and nothing is previewed or launched.
TEST_F(DocumentPipeline, GivesUpWithAMessageWhenTheTimeStampedNameIsLockedToo) {
    // A skip from this first Lock ends the test before the second name is locked.
    Lock("~form2.tmp");
    if (IsSkipped()) return;
    Lock("~form2 at 9-05-03AM.tmp");
    Show(DocumentKind::worksheetForm2, "{\\rtf1 x}");
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"An error occured generating Worksheet Form #2.  Error code: 70, 555"});
    EXPECT_TRUE(viewer.calls.empty());
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(DocumentPipeline, MissingProgramDirectoryIsToldNotHandedOn) {
    // A folder that does not exist fails with code 76 instead of taking either fallback, and the
    // launcher is not tried.
    session.programDirectory = directory / "gone";
    Show(DocumentKind::coverPage, "{\\rtf1 x}");
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"An error occured generating the Cover Page.  Error code: 76, 555"});
    EXPECT_TRUE(starter.started.empty());
}

// A failing viewer step sends the plain file to the launcher as its only argument, with no
// message, except for the Form 1 steps listed with a text.
TEST_F(DocumentPipeline, PreviewFailureHandsTheFileToTheLauncher) {
    struct Case {
        DocumentKind kind;
        Step failAt;
        std::string message;  // empty: the launcher takes over silently
    };
    const std::vector<Case> cases = {
        {DocumentKind::coverPage, Step::clear, ""},
        {DocumentKind::coverPage, Step::load, ""},
        {DocumentKind::worksheetForm2, Step::caption, ""},
        {DocumentKind::analysis, Step::show, ""},
        {DocumentKind::financialAffidavit, Step::load, ""},
        // Form 1 falls back only when the preview cannot even be emptied;
        // later steps have stages of their own and are told.
        {DocumentKind::worksheetForm1, Step::clear, ""},
        {DocumentKind::worksheetForm1, Step::load, "An error occured generating Worksheet Form #1.  Error code: 5, 5566"},
        {DocumentKind::worksheetForm1, Step::caption, "An error occured generating Worksheet Form #1.  Error code: 5, 5567"},
        {DocumentKind::worksheetForm1, Step::show, "An error occured generating Worksheet Form #1.  Error code: 5, 5567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.kind) + " step " + std::to_string(static_cast<int>(c.failAt)));
        viewer = {};
        // failAt makes the fake viewer fail at that step, and its recorded calls stop there.
        viewer.failAt = c.failAt;
        starter.started.clear();
        dialogs.Clear();
        Show(c.kind, "{\\rtf1 x}");
        // The plain name is expected because the file itself was writable; only the viewer failed.
        const std::string file = (directory / PlainTemporaryName(c.kind)).string();
        if (c.message.empty()) {
            ASSERT_EQ(starter.started.size(), 1u);
            EXPECT_EQ(starter.started[0].program, "brm-wp");
            EXPECT_EQ(starter.started[0].arguments, std::vector<std::string>{file});
            EXPECT_TRUE(dialogs.shown().empty());
        } else {
            EXPECT_TRUE(starter.started.empty());
            EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{c.message});
        }
    }

    // No preview at all: straight to the launcher.
    session.documentViewer = nullptr;
    starter.started.clear();
    Show(DocumentKind::analysis, "{\\rtf1 x}");
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].arguments, std::vector<std::string>{(directory / "~analysis.tmp").string()});
}

// When the viewer fails and the launcher then fails too, the message carries code 53 and stage 557
// in place of 555.
TEST_F(DocumentPipeline, LauncherFailureAfterPreviewFailureIsToldWithStage557) {
    viewer.failAt = Step::load;
    starter.startSucceeds = false;
    Show(DocumentKind::coverPage, "{\\rtf1 x}");
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"An error occured generating the Cover Page.  Error code: 53, 557"});

    dialogs.Clear();
    // A missing starter is reported the same way as one whose start fails.
    session.programStarter = nullptr;
    Show(DocumentKind::financialAffidavit, "{\\rtf1 x}");
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"An error occured generating the Financial Affidavit.  Error code: 53, 557"});
}

// A folder with a blank in its name, a locked plain file and a viewer failing at Clear push the
// stamped name, which has blanks of its own, to the launcher; the whole path must arrive as one
// argument.
TEST_F(DocumentPipeline, LauncherGetsAPathWithBlanksAsOneArgument) {
    session.programDirectory = directory / "my cases";
    fs::create_directory(session.programDirectory);
    Lock("my cases/~form1.tmp");
    if (IsSkipped()) return;
    viewer.failAt = Step::clear;
    Show(DocumentKind::worksheetForm1, "{\\rtf1 x}");
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].arguments,
              std::vector<std::string>{(directory / "my cases" / "~form1 at 9-05-03AM.tmp").string()});
}

// Unlike the generated documents, the questionnaire is read as it is from the program folder,
// previewed under a fixed caption and then launched even after a successful preview.
TEST_F(DocumentPipeline, QuestionnaireIsPreviewedAndHandedOnWhateverHappens) {
    ShowQuestionnaire(session);
    const std::string file = (directory / "questionaire.rtf").string();
    EXPECT_EQ(viewer.calls,
              (std::vector<std::string>{"Clear", "Load " + file, "Caption PREVIEW - QUESTIONAIRE", "Show"}));
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].arguments, std::vector<std::string>{file});

    viewer = {};
    // Failing at Load cuts the viewer calls short; the launcher is still asked, and neither
    // failure raises a dialog.
    viewer.failAt = Step::load;
    starter.startSucceeds = false;
    ShowQuestionnaire(session);
    EXPECT_EQ(viewer.calls, (std::vector<std::string>{"Clear", "Load " + file}));
    // The fake records a start attempt even when startSucceeds is false, so both calls count.
    EXPECT_EQ(starter.started.size(), 2u);
    EXPECT_TRUE(dialogs.shown().empty());  // both failures are silent
    EXPECT_FALSE(fs::exists(file));         // shown as it ships, never written
}

// These two files skip the preview and go straight to the launcher; a failed start gives the same
// missing-program message for each.
TEST_F(DocumentPipeline, GuidelinesAndOrderFormGoToTheLauncherOrSayItIsMissing) {
    OpenGuidelines(session);
    OpenOrderForm(session);
    ASSERT_EQ(starter.started.size(), 2u);
    EXPECT_EQ(starter.started[0].arguments, std::vector<std::string>{(directory / "guidelines.rtf").string()});
    EXPECT_EQ(starter.started[1].arguments, std::vector<std::string>{(directory / "2005orderform.rtf").string()});
    EXPECT_TRUE(viewer.calls.empty());
    EXPECT_TRUE(dialogs.shown().empty());

    starter.startSucceeds = false;
    OpenGuidelines(session);
    OpenOrderForm(session);
    const std::string missing =
        "Unable to find the file BRM-WP.EXE.  Be sure that it exists in the same location as WBRM04.EXE.  If not, "
        "please reinstall the Brenmoor.   All of your data files will be preserved.";
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{missing, missing}));
}

}  // namespace
}  // namespace brenmoor
