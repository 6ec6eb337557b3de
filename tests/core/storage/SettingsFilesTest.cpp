/*
 * Tests two files in the program directory: the settings file, whose first line names the default
 * folder, and the memory file of kRememberedLineCount lines with the case's county, lawyer and
 * firm details. Text is converted between UTF-8 in memory and Windows-1252 on disk, with CRLF line
 * ends. The Remembered helper hands the reading and writing functions an array of string pointers,
 * which they fill or read in field order. ReadRemembered reports whether every line was present,
 * while ReadRememberedAtStart also creates or completes the file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "session/Session.h"
#include "core/storage/SettingsFiles.h"
#include "core/text/TextFile.h"
#include "support/FakeUserDialogs.h"
#include "session/FormsInformation.h"

namespace {

namespace fs = std::filesystem;
using namespace brenmoor;

// A program directory of its own for one test.
class SettingsFilesTest : public ::testing::Test {
protected:
    // The static counter gives every fixture instance in the process a directory of its own.
    SettingsFilesTest() {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("brenmoor-settings-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~SettingsFilesTest() override { fs::remove_all(dir_); }

    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string Bytes(const std::string& name) const { return ReadFileBytes(dir_ / name).value_or("<missing>"); }

    fs::path dir_;
};

// Fourteen fields to read into and write from, as the case's remembered block.
struct Remembered {
    // Fields() returns pointers into this array, so a Remembered must stay in place while those
    // pointers are used.
    std::array<std::string, kRememberedLineCount> values;
    RememberedFieldList Fields() {
        RememberedFieldList fields{};
        for (std::size_t i = 0; i < values.size(); ++i) fields[i] = &values[i];
        return fields;
    }
};

// Concatenates the line the given number of times; zero or fewer times gives an empty string.
std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

TEST_F(SettingsFilesTest, TheDefaultFolderIsWrittenAsOneCp1252LineAndReadBack) {
    const fs::path folder = dir_ / "Clients \xC3\xA9t\xC3\xA9";  // "été" in UTF-8
    fs::create_directories(folder);

    ASSERT_TRUE(WriteSettings(dir_, folder));

    // The UTF-8 "é" becomes a single byte in the file, and reading converts the path back so it
    // equals the original.
    EXPECT_EQ(Bytes(kSettingsFileName), (dir_ / "Clients \xE9t\xE9").string() + "\r\n");
    EXPECT_EQ(ReadSettings(dir_), folder);
}

// Each case yields no folder: a missing file, an empty file, an empty first line even when the
// second line names a real folder, a folder that no longer exists, and a path that names a plain
// file.
TEST_F(SettingsFilesTest, ASettingsFileThatNamesNoUsableFolderIsIgnored) {
    Put("plain-file", "x");
    const struct {
        const char* what;
        std::string bytes;  // nothing written when "<none>"
    } cases[] = {
        {"missing file", "<none>"},
        {"empty file", ""},
        {"empty first line", "\r\n" + dir_.string() + "\r\n"},
        {"folder gone", (dir_ / "gone").string() + "\r\n"},
        {"names a file", (dir_ / "plain-file").string() + "\r\n"},
    };
    for (const auto& c : cases) {
        fs::remove(dir_ / kSettingsFileName);
        if (c.bytes != "<none>") Put(kSettingsFileName, c.bytes);
        EXPECT_FALSE(ReadSettings(dir_).has_value()) << c.what;
    }
    // A folder where the file should be is no file either.
    fs::remove(dir_ / kSettingsFileName);
    fs::create_directory(dir_ / kSettingsFileName);
    EXPECT_FALSE(ReadSettings(dir_).has_value());
}

// Field i is written on line i+1. Field 2 shows the "é" stored as a single Windows-1252 byte.
TEST_F(SettingsFilesTest, TheRememberedBlockIsFourteenCrLfLinesInFieldOrder) {
    Remembered block;
    for (std::size_t i = 0; i < kRememberedLineCount; ++i) block.values[i] = "v" + std::to_string(i + 1);
    block.values[1] = "Ren\xC3\xA9" " O'Hara";  // "René O'Hara"

    ASSERT_TRUE(WriteRememberedFile(dir_, block.Fields()));

    EXPECT_EQ(Bytes(kMemoryFileName),
              "v1\r\nRen\xE9 O'Hara\r\nv3\r\nv4\r\nv5\r\nv6\r\nv7\r\nv8\r\nv9\r\nv10\r\nv11\r\nv12\r\nv13\r\nv14\r\n");

    Remembered back;
    EXPECT_TRUE(ReadRemembered(dir_, back.Fields()));
    EXPECT_EQ(back.values, block.values);
}

// WriteRemembered writes county, lawyer, the firm's name, street, city, state, zip and phone, then
// the four reserved values, then the PIN and the fax. An empty reserved value becomes an empty
// line, and the docket number is not written. On success one message is shown.
TEST_F(SettingsFilesTest, RememberingWritesTheCasesLawyerAndFirmInFileOrderAndSaysSo) {
    brenmoor::testing::FakeUserDialogs dialogs;
    Session session;
    session.dialogs = &dialogs;
    session.programDirectory = dir_;
    DocumentInformation& info = session.supportCase.documentInformation;
    info.county = "Polk";
    info.lawyerName = "Ann Lawyer";
    info.firmName = "Lawyer & Lawyer";
    info.firmStreet = "1 Main St";
    info.firmCity = "Des Moines";
    info.firmState = "IA";
    info.firmZip = "50309";
    info.firmPhone = "515-555-0100";
    session.supportCase.reservedRemembered = {"r1", "", "r3", "r4"};
    info.lawyerPin = "AT0001234";
    info.firmFax = "515-555-0101";
    info.docketNumber = "not remembered";

    WriteRemembered(session);

    EXPECT_EQ(Bytes(kMemoryFileName),
              "Polk\r\nAnn Lawyer\r\nLawyer & Lawyer\r\n1 Main St\r\nDes Moines\r\nIA\r\n50309\r\n"
              "515-555-0100\r\nr1\r\n\r\nr3\r\nr4\r\nAT0001234\r\n515-555-0101\r\n");
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"The lawyer, law firm and county information has been saved.\n\n"});

    // Where the file cannot be written, the user is told which file.
    dialogs.Clear();
    // A missing program directory makes the write fail, and the message names the memory file's
    // full path.
    session.programDirectory = dir_ / "gone";
    WriteRemembered(session);
    EXPECT_EQ(dialogs.Messages(),
              std::vector<std::string>{"The lawyer, law firm and county information could not be saved in " +
                                       (dir_ / "gone" / "brmmem.txt").string() + "."});
}

// With only three lines, ReadRemembered returns false after filling the first three fields. The
// remaining fields keep their old values, and the file is left unchanged.
TEST_F(SettingsFilesTest, AShortMemoryFileIsReadToItsEndAndLeftAsItWasDuringAReset) {
    Put(kMemoryFileName, "Polk\r\nAnn Lawyer\r\nFirm LLP\r\n");
    Remembered block;
    block.values.fill("old");

    EXPECT_FALSE(ReadRemembered(dir_, block.Fields()));

    EXPECT_EQ(block.values[0], "Polk");
    EXPECT_EQ(block.values[1], "Ann Lawyer");
    EXPECT_EQ(block.values[2], "Firm LLP");
    EXPECT_EQ(block.values[3], "old");
    EXPECT_EQ(block.values[13], "old");
    EXPECT_EQ(Bytes(kMemoryFileName), "Polk\r\nAnn Lawyer\r\nFirm LLP\r\n");
}

// When the file is missing at start, it is created with 15 lines of two blanks, one more line than
// there are fields. That first call leaves the fields untouched; the next call reads two blanks
// into every field.
TEST_F(SettingsFilesTest, AMissingMemoryFileIsCreatedAtStartAndThenReadsTwoBlanksEverywhere) {
    Remembered block;
    block.values.fill("kept");

    ReadRememberedAtStart(dir_, block.Fields());

    EXPECT_EQ(Bytes(kMemoryFileName), Repeat("  \r\n", 15));
    for (const std::string& value : block.values) EXPECT_EQ(value, "kept");

    Remembered next;
    ReadRememberedAtStart(dir_, next.Fields());
    for (const std::string& value : next.values) EXPECT_EQ(value, "  ");
    EXPECT_EQ(Bytes(kMemoryFileName), Repeat("  \r\n", 15));
}

// The two existing values are kept, and fields with no line stay empty. The file is rewritten with
// CRLF ends, including on the LF-ended line, and padded with 13 blank lines to 15 lines in all.
TEST_F(SettingsFilesTest, AShortMemoryFileAtStartKeepsItsValuesAndIsCompletedWithBlankLines) {
    Put(kMemoryFileName, "Polk\r\nAnn Lawyer\n");
    Remembered block;

    ReadRememberedAtStart(dir_, block.Fields());

    EXPECT_EQ(block.values[0], "Polk");
    EXPECT_EQ(block.values[1], "Ann Lawyer");
    EXPECT_EQ(block.values[2], "");
    EXPECT_EQ(Bytes(kMemoryFileName), "Polk\r\nAnn Lawyer\r\n" + Repeat("  \r\n", 13));
}

// A directory in the file's place makes ReadRemembered return false. ReadRememberedAtStart neither
// replaces the directory nor changes any field.
TEST_F(SettingsFilesTest, AMemoryFileThatCannotBeReadIsNeitherReadNorReplaced) {
    fs::create_directory(dir_ / kMemoryFileName);
    Remembered block;
    block.values.fill("kept");

    EXPECT_FALSE(ReadRemembered(dir_, block.Fields()));
    ReadRememberedAtStart(dir_, block.Fields());

    EXPECT_TRUE(fs::is_directory(dir_ / kMemoryFileName));
    for (const std::string& value : block.values) EXPECT_EQ(value, "kept");
}

// A fifteenth line is ignored, and the read still counts as complete.
TEST_F(SettingsFilesTest, LinesAfterTheFourteenthAreNotRead) {
    Put(kMemoryFileName, Repeat("a\r\n", 14) + "extra\r\n");
    Remembered block;
    EXPECT_TRUE(ReadRemembered(dir_, block.Fields()));
    for (const std::string& value : block.values) EXPECT_EQ(value, "a");
}

}  // namespace
