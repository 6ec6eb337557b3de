#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/text/TextFile.h"

namespace {

using namespace brenmoor;
namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("brenmoor-textfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

TEST_F(TextFileTest, Windows1252RoundTrip) {
    const std::string utf8 = "Zo\xC3\xAB \xE2\x82\xAC 5 \xE2\x80\x9Cquoted\xE2\x80\x9D \xC3\xBF";
    const std::string cp1252 = "Zo\xEB \x80 5 \x93quoted\x94 \xFF";
    EXPECT_EQ(Utf8ToCp1252(utf8), cp1252);
    EXPECT_EQ(Cp1252ToUtf8(cp1252), utf8);
    // What Windows-1252 cannot hold, and broken UTF-8, become "?".
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD x \xC3"), "? x ?");
    EXPECT_EQ(Utf8ToCp1252("a\xFF" "b"), "a?b");
}

TEST_F(TextFileTest, UpperCaseCoversTheWindows1252Letters) {
    EXPECT_EQ(UpperCase("Zo\xC3\xAB o'brien {jr.} \xC3\xBF \xC5\xA1 \xC3\xB7 \xE2\x82\xAC"),
              "ZO\xC3\x8B O'BRIEN {JR.} \xC5\xB8 \xC5\xA0 \xC3\xB7 \xE2\x82\xAC");
    EXPECT_EQ(UpperCase("a\xFF" "b"), "A\xFF" "B");  // broken UTF-8 is kept
}

TEST_F(TextFileTest, LinesEndInCrLfOrLf) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"", {}},
        {"\xE9t\xE9\r\n", {"\xC3\xA9t\xC3\xA9"}},
        {"keeps\ra lone CR", {"keeps\ra lone CR"}},
    };
    for (const Case& c : cases) {
        const fs::path file = folder_ / "lines.txt";
        std::ofstream(file, std::ios::binary) << c.bytes;
        const auto lines = ReadTextLines(file);
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines, c.lines);
    }
}

TEST_F(TextFileTest, UnreadableFilesGiveNothing) {
    EXPECT_FALSE(ReadTextLines(folder_ / "missing.txt"));
    EXPECT_FALSE(ReadFileBytes(folder_));  // a folder is not a file, and must not throw
    EXPECT_FALSE(ReadTextLines(folder_));
}

TEST_F(TextFileTest, WritesLinesWithCrLfInWindows1252) {
    const fs::path file = folder_ / "out.txt";
    ASSERT_TRUE(WriteTextLinesSafely(file, {"Zo\xC3\xAB", "", "x"}));
    EXPECT_EQ(Bytes(file), "Zo\xEB\r\n\r\nx\r\n");
}

TEST_F(TextFileTest, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    const fs::path file = folder_ / "case.brm";
    ASSERT_TRUE(WriteFileSafely(file, "old contents"));
    ASSERT_TRUE(WriteFileSafely(file, "new contents"));
    EXPECT_EQ(Bytes(file), "new contents");

    // A target that cannot be replaced: a folder of that name.
    const fs::path blocked = folder_ / "blocked.brm";
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(WriteFileSafely(blocked, "x"));
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    // A folder that does not exist.
    EXPECT_FALSE(WriteFileSafely(folder_ / "no-such-folder" / "case.brm", "x"));

    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++entries;
    EXPECT_EQ(entries, 2) << "only case.brm and the blocking folder";
    EXPECT_EQ(Bytes(file), "new contents");
}

}  // namespace
