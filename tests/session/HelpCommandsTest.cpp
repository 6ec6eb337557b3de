/*
 * Tests the help commands: numbered sections read from help text files and shown as titled
 * messages, the main screen's F1 help with its pension and deduction variants, the general help
 * that offers the manual, the manual's fallback from preview to word processor, and the content
 * list's topic lookup by key. The Help fixture's session and its fake dialogs, viewer and program
 * starter record every dialog shown and every program started, so each test checks those records
 * after a call. Dialog answers must be queued before the call that asks.
 */
#include "session/HelpCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text/TextFile.h"
#include "session/ContentList.h"
#include "session/Session.h"
#include "support/SessionOnTemporaryFolder.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;
using testing::FakeDocumentViewer;
using testing::FakeUserDialogs;
using Kind = FakeUserDialogs::Kind;

// Runs each test on a session folder that starts without help files, so a test gets the shipped
// ones only by calling ShipHelpFiles or writes its own with Write.
class Help : public testing::SessionOnTemporaryFolder {
protected:
    void TearDown() override {
        // An answer left in the queue means the code asked fewer questions than the test planned
        // for, so every test must consume exactly what it queues.
        EXPECT_EQ(dialogs.UnusedAnswers(), 0u);
        SessionOnTemporaryFolder::TearDown();
    }
    void Write(const std::string& name, const std::vector<std::string>& lines) {
        ASSERT_TRUE(WriteTextLinesSafely(directory / name, lines));
    }
    void ShipHelpFiles() {
        // Copies only the two shipped help files from the data directory into the session folder,
        // where ShowSectionHelp looks for them by name.
        for (const char* name : {kMainScreenHelpFile, kAffidavitHelpFile}) {
            fs::copy_file(fs::path(BRENMOOR_DATA_DIR) / name, directory / name);
        }
    }
};

// Every entry of both section lists has help in the shipped files, under the
// title of its entry, in the file's format (no text line that reads as a number).
TEST_F(Help, EverySectionOfBothScreensHasItsHelp) {
    ShipHelpFiles();
    struct Case {
        const char* file;
        int index;
        const char* title;
    };
    // Main screen entries 9 and 11 both open the "Section List" help, and the affidavit file
    // starts at section 0, so indexes are section numbers in the file, not positions in a list.
    const std::vector<Case> cases = {
        {kMainScreenHelpFile, 1, "Parent Names"},
        {kMainScreenHelpFile, 2, "Income"},
        {kMainScreenHelpFile, 3, "Other Income"},
        {kMainScreenHelpFile, 4, "Qualified Additional Dependents"},
        {kMainScreenHelpFile, 5, "Tax Information"},
        {kMainScreenHelpFile, 6, "Other Deductions"},
        {kMainScreenHelpFile, 7, "Number of Children for Support"},
        {kMainScreenHelpFile, 8, "Calculation Overrides"},
        {kMainScreenHelpFile, 9, "Section List"},
        {kMainScreenHelpFile, 10, "Common Information"},
        {kMainScreenHelpFile, 11, "Section List"},
        {kMainScreenHelpFile, 12, "Affidavit of Financial Status"},
        {kAffidavitHelpFile, 0, "Exit Affidavit"},
        {kAffidavitHelpFile, 1, "Section List"},
        {kAffidavitHelpFile, 2, "Affidavit of Financial Status"},
        {kAffidavitHelpFile, 3, "Cover Page / Dates"},
        {kAffidavitHelpFile, 4, "Division I - Net Worth"},
        {kAffidavitHelpFile, 5, "Real Estate"},
        {kAffidavitHelpFile, 6, "Vehicles"},
        {kAffidavitHelpFile, 7, "Life Insurance"},
        {kAffidavitHelpFile, 8, "Securities"},
        {kAffidavitHelpFile, 9, "Cash and Bank Accounts"},
        {kAffidavitHelpFile, 10, "Household Contents"},
        {kAffidavitHelpFile, 11, "Other Assets"},
        {kAffidavitHelpFile, 12, "Pension's, Keogh's, IRA's"},
        {kAffidavitHelpFile, 13, "Less Other Debts"},
        {kAffidavitHelpFile, 14, "Retainer Fee - Attorney"},
        {kAffidavitHelpFile, 15, "Division II - Income & Expenses"},
        {kAffidavitHelpFile, 16, "Income Information"},
        {kAffidavitHelpFile, 17, "Residential Arrangements"},
        {kAffidavitHelpFile, 18, "Personal Expenses"},
        {kAffidavitHelpFile, 19, "House & Residence"},
        {kAffidavitHelpFile, 20, "Personal & Incidental"},
        {kAffidavitHelpFile, 21, "Transportation"},
        {kAffidavitHelpFile, 22, "Medical"},
        {kAffidavitHelpFile, 23, "Education"},
        {kAffidavitHelpFile, 24, "Insurance"},
        {kAffidavitHelpFile, 25, "Child Care"},
        {kAffidavitHelpFile, 26, "Child and Spouse Support"},
        {kAffidavitHelpFile, 27, "Recreation and Hobbies"},
        {kAffidavitHelpFile, 28, "Donations and Gifts"},
        {kAffidavitHelpFile, 29, "Monetary, Banking, Legal"},
        {kAffidavitHelpFile, 30, "Miscellaneous"},
        {kAffidavitHelpFile, 31, "Installments and Other Debts"},
        {kAffidavitHelpFile, 32, "Affiant Requests"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.index));
        // Clearing first makes shown()[0] the dialog of this case alone.
        dialogs.Clear();
        ShowSectionHelp(session, c.file, c.index);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const auto& shown = dialogs.shown()[0];
        EXPECT_EQ(shown.kind, Kind::Message);
        EXPECT_EQ(shown.title, std::string("Help - ") + c.title);
        // More than 40 characters rules out a section that found its title but no text.
        EXPECT_GT(shown.text.size(), 40u);
        // No '@' in the text shows the section stopped at its end line instead of running into the
        // next section.
        EXPECT_EQ(shown.text.find('@'), std::string::npos);
    }
}

TEST_F(Help, ReadsTheFirstSectionOfItsNumberAndItsLinesUpToTheAtLine) {
    // Sections open with a line holding their number, then a title line; the line after the title
    // is passed over, so "Empty" needs a second "@" to end with empty text. The first section
    // numbered 2 wins, so "not reached" is never read, and " 3" still matches despite its leading
    // blank.
    Write("help.txt", {"1", "One", "", "first line", "", "second line", "@ end", "2", "Empty", "@", "@",
                       "2", "Later two", "", "not reached", "@", " 3", "Unfinished", "", "runs to the end"});
    ShowSectionHelp(session, "help.txt", 1);
    ShowSectionHelp(session, "help.txt", 2);
    ShowSectionHelp(session, "help.txt", 3);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].title, "Help - One");
    // Text lines are joined with "\n", keeping inner blank lines: "first line", "", "second line"
    // gives "first line\n\nsecond line".
    EXPECT_EQ(dialogs.shown()[0].text, "first line\n\nsecond line");
    EXPECT_EQ(dialogs.shown()[1].title, "Help - Empty");
    EXPECT_EQ(dialogs.shown()[1].text, "");
    // Section 3 has no "@" line, so its text runs to the end of the file.
    EXPECT_EQ(dialogs.shown()[2].text, "runs to the end");
}

TEST_F(Help, ASectionMissingFromTheFileOrNoFileHasNoHelp) {
    Write("help.txt", {"1", "One", "", "text", "@"});
    // A number with no section and a file that does not exist give the same message.
    ShowSectionHelp(session, "help.txt", 7);
    ShowSectionHelp(session, "absent.txt", 1);
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{kNoHelpMessage, kNoHelpMessage}));
}

TEST_F(Help, MainScreenF1Cases) {
    ShipHelpFiles();
    // The welcome section has none.
    ShowMainScreenHelp(session, 0, false);
    EXPECT_TRUE(dialogs.shown().empty());

    // While the pension calculation asks: the IPERS information, whatever the section.
    dialogs.AnswerNo();
    // The third argument marks a pension calculation in progress; it overrides the section, here
    // 2, and shows the IPERS text with no title.
    ShowMainScreenHelp(session, 2, true);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].text.starts_with("IPERS - MANDATORY PENSION Information\n\n"));
    EXPECT_NE(dialogs.shown()[0].text.find("1-800-622-3849"), std::string::npos);
    EXPECT_EQ(dialogs.shown()[0].title, "");

    // Other deductions: the help asks about IPERS and child care; Yes, then Yes again.
    dialogs.Clear();
    dialogs.AnswerYes();
    dialogs.AnswerYes();
    // Three dialogs come from two Yes answers: the section help ends with a Yes prompt and a
    // Yes/No question follows, after which the child care information is shown.
    ShowMainScreenHelp(session, 6, false);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].title, "Help - Other Deductions");
    EXPECT_TRUE(dialogs.shown()[0].text.ends_with("\n\nClick YES for more information about IPERS and Child Care"));
    EXPECT_EQ(dialogs.shown()[1].kind, Kind::YesNo);
    EXPECT_TRUE(dialogs.shown()[2].text.starts_with("CHILD CARE INFORMATION\n\n"));

    // No ends it there.
    dialogs.Clear();
    dialogs.AnswerNo();
    // A No to the section help's own prompt stops after that first dialog.
    ShowMainScreenHelp(session, 6, false);
    EXPECT_EQ(dialogs.shown().size(), 1u);

    // The others: their section's help.
    dialogs.Clear();
    ShowMainScreenHelp(session, 8, false);
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Help - Calculation Overrides");
}

TEST_F(Help, GeneralHelpOffersTheManual) {
    dialogs.AnswerNo();
    // A No makes the call return false and opens nothing; the question has No as its default.
    EXPECT_FALSE(ShowGeneralHelp(session));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Help - Brenmoor");
    EXPECT_FALSE(dialogs.shown()[0].yesIsDefault);
    EXPECT_TRUE(dialogs.shown()[0].text.ends_with("\n\nWould you like to view or print the 'On-Line Manual'?"));
    EXPECT_TRUE(viewer.calls.empty());

    // Yes without the manual file: the message naming it.
    dialogs.AnswerYes();
    // Returns true for the Yes even though the manual file is absent; the missing-file message is
    // the only result and neither the viewer nor the starter is used.
    EXPECT_TRUE(ShowGeneralHelp(session));
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kManualMissingMessage});
    EXPECT_TRUE(viewer.calls.empty());
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(Help, TheManualOpensInThePreviewElseTheWordProcessor) {
    Write(kManualFile, {"{\\rtf1\\ansi Manual\\par}"});
    // With the file present the manual loads from the session folder into the preview and no
    // program is started.
    OpenManual(session);
    EXPECT_TRUE(viewer.shown);
    EXPECT_EQ(viewer.loaded, directory / kManualFile);
    EXPECT_TRUE(starter.started.empty());

    // A preview that refuses the file hands it to the word processor.
    viewer = FakeDocumentViewer{};
    // The fake viewer fails at loading, so OpenManual falls back to starting the word processor
    // with no dialog.
    viewer.failAt = FakeDocumentViewer::Step::load;
    OpenManual(session);
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].program, "brm-wp");
    EXPECT_TRUE(dialogs.shown().empty());

    // And when that cannot start either, the message.
    starter.startSucceeds = false;
    // The viewer still fails here and the starter now fails too, so both routes are used up and
    // the missing-manual message is shown.
    OpenManual(session);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{kManualMissingMessage});
}

TEST(ContentList, HoldsTheTopicsInOrderAndFindsThemByLetter) {
    const auto& topics = ContentTopics();
    // The 111 topics include the comparison and the chart entries.
    ASSERT_EQ(topics.size(), 111u);  // with the comparison and the chart
    EXPECT_STREQ(topics.front().name, "Additional Tax Credits");
    EXPECT_STREQ(topics.back().name, "Worksheet Information");
    const auto name = [&](char key) { return std::string(topics[TopicForKey(key)].name); };
    // A key matches case-insensitively the first topic with that letter; a letter without topics
    // falls back to the nearest earlier letter that has some, so 'z', with no Z, Y or X topics,
    // gives the first W topic.
    EXPECT_EQ(name('z'), "Wages");  // nothing with Z, Y or X
    EXPECT_EQ(name('Z'), "Wages");
    // A digit sorts before every letter and lands on the first topic.
    EXPECT_EQ(name('7'), "Additional Tax Credits");
    EXPECT_EQ(name('c'), "Calculation Overrides");
    EXPECT_EQ(name('k'), "Income");  // no J or K: the first with I
    EXPECT_EQ(name('v'), "Vehicles - Assets, Affidavit");
    EXPECT_TRUE(KeepsMainScreen(topics[0]));
    EXPECT_FALSE(KeepsMainScreen(topics[TopicForKey('t')]));
}

}  // namespace
}  // namespace brenmoor
