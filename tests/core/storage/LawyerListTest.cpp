/*
 * Tests the fixed-width lawyer line and the lawyer list file kept in a program directory.
 * BuildLawyerLine fills a 40-character name column and a 20-character PIN column, and
 * LawyerLineName and LawyerLinePin read them back. WriteLawyerFile and ReadLawyerFile store the
 * lines CRLF-separated, and OpenLawyerList sorts them for the window. AddLawyer and DeleteLawyer
 * take their answers, in order, from answers queued on a FakeUserDialogs, and they re-read the
 * file before rewriting it. Each file test works in a fresh temporary directory that is removed
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/text/TextFile.h"
#include "core/model/DocumentInformation.h"
#include "core/storage/LawyerList.h"
#include "session/LawyerListCommands.h"
#include "support/FakeUserDialogs.h"

namespace {

using namespace brenmoor;
using brenmoor::testing::FakeUserDialogs;
using Lines = std::vector<std::string>;

// Builds runs of spaces so the expected column layouts can be spelled out.
std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// Worked example: "Ann Baker" has 9 characters, so 31 blanks fill the 40-wide name column, and the
// 9-character PIN is right-aligned behind 11 blanks in the 20-wide PIN column. Blanks around a
// name are trimmed. An over-long name keeps its first 40 characters, and an over-long PIN keeps
// its first 20.
TEST(LawyerLine, NameAndPinInTheirColumns) {
    struct Case {
        const char* name;
        const char* pin;
        std::string line;
    };
    const Case cases[] = {
        {"Ann Baker", "AT0001234", "Ann Baker" + Blanks(31) + Blanks(11) + "AT0001234"},
        {"  Ann Baker  ", "", "Ann Baker" + Blanks(31) + Blanks(20)},
        {"A name of forty-five characters, far too long", "123456789012345678901234",
         "A name of forty-five characters, far too" + std::string("12345678901234567890")},
    };
    for (const Case& k : cases) {
        const std::string line = BuildLawyerLine(k.name, k.pin);
        EXPECT_EQ(line, k.line) << k.name;
        // Whatever the input, every line is exactly the two widths added together.
        EXPECT_EQ(line.size(), kLawyerNameWidth + kLawyerPinWidth) << k.name;
    }
    const std::string line = BuildLawyerLine("Ann Baker", "AT0001234");
    EXPECT_EQ(LawyerLineName(line), "Ann Baker");
    EXPECT_EQ(LawyerLinePin(line), "AT0001234");
    // An empty PIN comes back empty, so the reader drops the blank padding of its column.
    EXPECT_EQ(LawyerLinePin(BuildLawyerLine("Ann Baker", "")), "");
}

// Each test gets a directory with a random suffix under the system temp folder, and TearDown
// deletes it. File() is the list file inside that directory.
class LawyerFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        directory_ = std::filesystem::temp_directory_path() / ("brenmoor-lawyers-" + std::to_string(random()));
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::filesystem::path File() const { return directory_ / "brmlawy.txt"; }
    // An unreadable or absent file compares as "<missing>", so absence can be checked with a plain
    // string comparison.
    std::string Bytes() const { return ReadFileBytes(File()).value_or("<missing>"); }
    // Writes in binary so the CRLF bytes reach the file untranslated.
    void WriteBytes(const std::string& bytes) const { std::ofstream(File(), std::ios::binary) << bytes; }

    std::filesystem::path directory_;
};

// The file holds the single line, its CRLF, and then one empty CRLF line.
TEST_F(LawyerFileTest, OneLawyerIsItsLineAndAnEmptyLine) {
    const std::string line = BuildLawyerLine("Ann Baker", "AT0001234");
    ASSERT_TRUE(WriteLawyerFile(directory_, {line}));
    EXPECT_EQ(Bytes(), line + "\r\n\r\n");
    EXPECT_EQ(ReadLawyerFile(directory_), (Lines{line}));
}

TEST_F(LawyerFileTest, ReadingSkipsEmptyLinesAndKeepsFileOrder) {
    const std::string zed = BuildLawyerLine("Zed Young", "9");
    const std::string ann = BuildLawyerLine("ann baker", "");
    // A leading empty line and doubled CRLFs are skipped on reading. The raw read keeps file
    // order, Zed before the lowercase "ann".
    WriteBytes("\r\n" + zed + "\r\n\r\n" + ann + "\r\n\r\n");
    EXPECT_EQ(ReadLawyerFile(directory_), (Lines{zed, ann}));
    // The window shows them sorted, ignoring case.
    EXPECT_EQ(OpenLawyerList(directory_), (Lines{ann, zed}));
}

TEST_F(LawyerFileTest, AMissingOrUnreadableFileIsAnEmptyList) {
    EXPECT_TRUE(ReadLawyerFile(directory_).empty());
    // A directory at the file's path makes reads give an empty list and makes writes fail.
    std::filesystem::create_directory(File());
    EXPECT_TRUE(ReadLawyerFile(directory_).empty());
    EXPECT_FALSE(WriteLawyerFile(directory_, {BuildLawyerLine("Ann", "")}));
}

// AddLawyer asks for a name, then a PIN, then a confirmation, and returns the new entry's index in
// the sorted list. Here the padded 45-character name is trimmed, cut to 40 and sorted before Zed,
// so it lands at index 0.
TEST_F(LawyerFileTest, AddingALongNameCutsItAndSortsItFirst) {
    const std::string zed = BuildLawyerLine("Zed Young", "9");
    WriteBytes(zed + "\r\n\r\n");
    Lines list = OpenLawyerList(directory_);
    FakeUserDialogs dialogs;
    const std::string longName = "Abigail Catherine Montgomery-Fitzgerald, Esq.";  // 45 characters
    ASSERT_EQ(longName.size(), 45u);
    dialogs.AnswerText("  " + longName + "  ");
    dialogs.AnswerText("");  // no PIN
    dialogs.AnswerYes();

    const auto place = AddLawyer(list, directory_, dialogs);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(*place, 0u);
    const std::string added = longName.substr(0, 40) + Blanks(20);
    EXPECT_EQ(list, (Lines{added, zed}));
    EXPECT_EQ(Bytes(), added + "\r\n" + zed + "\r\n\r\n");
    EXPECT_EQ(dialogs.Messages(), (Lines{"Name has been shortened to 40 characters!"}));
    // Four dialogs are shown: the two text prompts, the shortening notice, and the confirmation,
    // which comes last at index 3.
    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(dialogs.shown()[3].text,
              "You have entered: \n\nLawyer: " + longName.substr(0, 40) + "\nPIN:          \n\nIs this correct?");
    // Every queued answer was taken, so no prompt was skipped or added.
    EXPECT_EQ(dialogs.UnusedAnswers(), 0u);
}

// The 24-digit PIN keeps its first 20 digits. With the column full, no blanks come before the PIN.
TEST_F(LawyerFileTest, AddingALongPinCutsIt) {
    Lines list;
    FakeUserDialogs dialogs;
    dialogs.AnswerText("Ann Baker");
    dialogs.AnswerText("123456789012345678901234");
    dialogs.AnswerYes();
    ASSERT_TRUE(AddLawyer(list, directory_, dialogs).has_value());
    EXPECT_EQ(list, (Lines{"Ann Baker" + Blanks(31) + "12345678901234567890"}));
    EXPECT_EQ(dialogs.Messages(), (Lines{"PIN has been shortened to 20 characters!"}));
}

// A name of only blanks ends the add before the PIN is asked, which is why only one answer is
// queued for it. A No at the confirmation also ends it. In both cases nothing is written.
TEST_F(LawyerFileTest, AddingStopsWithoutANameOrWhenNotConfirmed) {
    Lines list;
    FakeUserDialogs dialogs;
    dialogs.AnswerText("   ");
    EXPECT_FALSE(AddLawyer(list, directory_, dialogs).has_value());

    dialogs.AnswerText("Ann Baker");
    dialogs.AnswerText("1");
    dialogs.AnswerNo();
    EXPECT_FALSE(AddLawyer(list, directory_, dialogs).has_value());
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Bytes(), "<missing>");
    EXPECT_EQ(dialogs.UnusedAnswers(), 0u);
}

// Saving into a folder that does not exist makes AddLawyer return no value and show one message.
// That message names the file, the missing folder and the error code at its end.
TEST_F(LawyerFileTest, AFileThatCannotBeWrittenIsReported) {
    Lines list;
    FakeUserDialogs dialogs;
    dialogs.AnswerText("Ann Baker");
    dialogs.AnswerText("1");
    dialogs.AnswerYes();
    EXPECT_FALSE(AddLawyer(list, directory_ / "no such folder", dialogs).has_value());
    // What failed, which file and why; the code once at the end.
    const std::filesystem::path folder = directory_ / "no such folder";
    EXPECT_EQ(dialogs.Messages(),
              (Lines{"The lawyer could not be added: the list of lawyers " + (folder / "brmlawy.txt").string() +
                     " could not be written.\n\nThe folder " + folder.string() + " does not exist.\n\n(Error 75)"}));
}

// With no selection, only a hint is shown. Indexes refer to the sorted list, so 1 is Zed.
TEST_F(LawyerFileTest, DeletingAsksAndRewritesTheFileEitherWay) {
    const std::string ann = BuildLawyerLine("Ann Baker", "1");
    const std::string zed = BuildLawyerLine("Zed Young", "9");
    WriteBytes("\r\n" + ann + "\r\n\r\n" + zed + "\r\n");
    Lines list = OpenLawyerList(directory_);

    FakeUserDialogs dialogs;
    DeleteLawyer(list, std::nullopt, directory_, dialogs);
    EXPECT_EQ(dialogs.Messages(), (Lines{"Select someone to remove by clicking the name once"}));

    // Cancel keeps the list but the file is still written again from it.
    dialogs.AnswerCancel();
    DeleteLawyer(list, 1, directory_, dialogs);
    EXPECT_EQ(dialogs.shown().back().text, "This will remove Zed Young from the list.\n\nProceed?");
    EXPECT_EQ(list, (Lines{ann, zed}));
    // The rewrite also normalises the file: the leading empty line is gone and a trailing empty
    // line is added.
    EXPECT_EQ(Bytes(), ann + "\r\n" + zed + "\r\n\r\n");

    dialogs.AnswerOk();
    DeleteLawyer(list, 0, directory_, dialogs);
    EXPECT_EQ(list, (Lines{zed}));
    EXPECT_EQ(Bytes(), zed + "\r\n\r\n");
    EXPECT_EQ(dialogs.UnusedAnswers(), 0u);
}

// Several lawyers keep one list on the firm's shared folder: what another
// one added or removed after this list was opened survives an Add, a Delete
// and a cancelled Delete here.
TEST_F(LawyerFileTest, AddAndDeleteKeepWhatOthersChangedMeanwhile) {
    const std::string ann = BuildLawyerLine("Ann Baker", "1");
    const std::string bob = BuildLawyerLine("Bob Cole", "2");
    const std::string cy = BuildLawyerLine("Cy Dunn", "3");
    const std::string dee = BuildLawyerLine("Dee Ellis", "4");
    const std::string zed = BuildLawyerLine("Zed Young", "9");
    ASSERT_TRUE(WriteLawyerFile(directory_, {ann}));
    Lines list = OpenLawyerList(directory_);
    FakeUserDialogs dialogs;

    ASSERT_TRUE(WriteLawyerFile(directory_, {ann, bob}));  // someone else adds Bob
    dialogs.AnswerText("Zed Young");
    dialogs.AnswerText("9");
    dialogs.AnswerYes();
    // Bob, added to the file by someone else, is kept because the file is re-read before the add.
    // Zed sorts after him, at index 2.
    EXPECT_EQ(AddLawyer(list, directory_, dialogs), 2u);
    EXPECT_EQ(list, (Lines{ann, bob, zed}));
    EXPECT_EQ(ReadLawyerFile(directory_), (Lines{ann, bob, zed}));

    // Someone else removes Ann and adds Cy; Zed is deleted here, by his line.
    ASSERT_TRUE(WriteLawyerFile(directory_, {bob, cy, zed}));
    dialogs.AnswerOk();
    // Zed is removed by matching his line in the current file, not by position. So Ann's removal
    // and Cy's addition both survive, and the list becomes what the file now holds.
    DeleteLawyer(list, 2, directory_, dialogs);
    EXPECT_EQ(list, (Lines{bob, cy}));
    EXPECT_EQ(ReadLawyerFile(directory_), (Lines{bob, cy}));

    // A cancelled delete rewrites the file as it is now, Dee included.
    ASSERT_TRUE(WriteLawyerFile(directory_, {bob, cy, dee}));
    dialogs.AnswerCancel();
    DeleteLawyer(list, 0, directory_, dialogs);
    EXPECT_EQ(ReadLawyerFile(directory_), (Lines{bob, cy, dee}));

    // Deleting an entry someone else already removed takes nobody else.
    list = {ann, bob, cy, dee};
    dialogs.AnswerOk();
    // The stale list still has Ann at index 0. Confirming removes her line, which is already
    // absent, and leaves the others untouched.
    DeleteLawyer(list, 0, directory_, dialogs);
    EXPECT_EQ(ReadLawyerFile(directory_), (Lines{bob, cy, dee}));
    EXPECT_EQ(dialogs.UnusedAnswers(), 0u);
}

// ChooseLawyer copies the two columns into the case. An empty PIN overwrites the previous PIN with
// an empty string.
TEST(LawyerList, ChoosingALawyerFillsTheCase) {
    DocumentInformation information;
    ChooseLawyer(BuildLawyerLine("Ann Baker", "AT0001234"), information);
    EXPECT_EQ(information.lawyerName, "Ann Baker");
    EXPECT_EQ(information.lawyerPin, "AT0001234");
    ChooseLawyer(BuildLawyerLine("Zed Young", ""), information);
    EXPECT_EQ(information.lawyerName, "Zed Young");
    EXPECT_EQ(information.lawyerPin, "");
}

}  // namespace
