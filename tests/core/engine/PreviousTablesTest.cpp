#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/engine/PreviousTables.h"
#include "core/text/TextFile.h"

namespace {

using namespace brenmoor;
namespace fs = std::filesystem;

class PreviousTablesKept : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("brm-previous-tables-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void WriteTables(const std::string& edition) {
        for (int n = 1; n <= 5; ++n) {
            ASSERT_TRUE(WriteFileSafely(folder_ / ("brmnoc" + std::to_string(n)), edition + std::to_string(n)));
        }
    }
    fs::path Kept(const std::string& date) const { return folder_ / kPreviousTablesFolder / date; }

    fs::path folder_;
};

TEST_F(PreviousTablesKept, NothingKeptIsNoFolder) {
    EXPECT_EQ(PreviousTablesFolder(folder_), std::nullopt);
    fs::create_directories(folder_ / kPreviousTablesFolder / "notes");
    std::ofstream(folder_ / kPreviousTablesFolder / "2026-01-01") << "a file, not a set";
    EXPECT_EQ(PreviousTablesFolder(folder_), std::nullopt);
}

TEST_F(PreviousTablesKept, TheSetIsKeptWholeUnderItsDateAndOnlyTheLastStays) {
    WriteTables("first ");
    ASSERT_TRUE(KeepPreviousTables(folder_, "2026-03-09"));
    WriteTables("second ");
    ASSERT_TRUE(KeepPreviousTables(folder_, "2026-11-20"));

    EXPECT_EQ(PreviousTablesFolder(folder_), Kept("2026-11-20"));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(ReadFileBytes(Kept("2026-11-20") / ("brmnoc" + std::to_string(n))), "second " + std::to_string(n));
    }
    EXPECT_FALSE(fs::exists(Kept("2026-03-09")));
    // Nothing half-gathered is left beside the set.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / kPreviousTablesFolder), fs::directory_iterator()), 1);
}

TEST_F(PreviousTablesKept, ASecondUpdateTheSameDayKeepsTheTablesItReplaced) {
    WriteTables("morning ");
    ASSERT_TRUE(KeepPreviousTables(folder_, "2026-11-20"));
    WriteTables("noon ");
    ASSERT_TRUE(KeepPreviousTables(folder_, "2026-11-20"));

    EXPECT_EQ(ReadFileBytes(Kept("2026-11-20") / "brmnoc3"), "noon 3");
}

TEST_F(PreviousTablesKept, TheNewestDateIsTheLastSetAndOtherNamesAreNotSets) {
    for (const char* name : {"2025-12-31", "2026-02-01", "2026-01-15", "latest", "2026-2-1", ".new-1"}) {
        fs::create_directories(folder_ / kPreviousTablesFolder / name);
    }
    EXPECT_EQ(PreviousTablesFolder(folder_), Kept("2026-02-01"));
}

TEST_F(PreviousTablesKept, AMissingTableIsLeftOutAndABadDateKeepsNothing) {
    WriteTables("only ");
    fs::remove(folder_ / "brmnoc5");
    ASSERT_TRUE(KeepPreviousTables(folder_, "2026-11-20"));
    EXPECT_TRUE(fs::exists(Kept("2026-11-20") / "brmnoc4"));
    EXPECT_FALSE(fs::exists(Kept("2026-11-20") / "brmnoc5"));

    std::string why;
    EXPECT_FALSE(KeepPreviousTables(folder_, "../x", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(PreviousTablesFolder(folder_), Kept("2026-11-20"));
}

TEST(PreviousTablesNames, OnlyTheFiveTablesAreTables) {
    for (const char* name : {"brmnoc1", "brmnoc2", "brmnoc3", "brmnoc4", "brmnoc5"}) EXPECT_TRUE(IsGuidelineTableFileName(name));
    for (const char* name : {"brmnoc", "brmnoc0", "brmnoc6", "brmnoc10", "BRMNOC1", "brmhelp.txt"}) {
        EXPECT_FALSE(IsGuidelineTableFileName(name));
    }
    EXPECT_EQ(TodayIsoDate().size(), 10u);
}

}  // namespace
