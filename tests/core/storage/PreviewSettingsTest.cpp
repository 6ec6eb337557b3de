/*
 * Tests the zoom steps of the preview and two small files in a folder: the preview settings (a
 * font name line and a zoom line) and the last printer used. Files are written in Windows-1252
 * with CRLF line ends. Damaged preview files read as no settings rather than as partial values.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/storage/PreviewSettings.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

class PreviewSettingsTest : public ::testing::Test {
protected:
    // The folder name combines the process id and the test name, so tests never share a folder.
    // remove_all first clears anything left over from an earlier run.
    PreviewSettingsTest() {
        folder_ = fs::temp_directory_path() / ("brenmoor-preview-settings-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~PreviewSettingsTest() override { fs::remove_all(folder_); }

    void WriteRaw(const char* name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    std::string Bytes(const char* name) { return ReadFileBytes(folder_ / name).value_or("(unreadable)"); }

    fs::path folder_;
};

// Zooming in from 100 jumps to 130, then climbs in steps of 20 and stops at 390. Zooming out from
// 130 goes 110, 90, then falls in steps of 10 and stops at 20.
TEST(ZoomSteps, InClimbsTo390AndOutFallsTo20) {
    std::vector<int> in{100};
    for (int i = 0; i < 16; ++i) in.push_back(ZoomInStep(in.back()));
    EXPECT_EQ(in, (std::vector<int>{100, 130, 150, 170, 190, 210, 230, 250, 270, 290, 310, 330, 350, 370, 390, 390, 390}));

    std::vector<int> out{130};
    for (int i = 0; i < 12; ++i) out.push_back(ZoomOutStep(out.back()));
    EXPECT_EQ(out, (std::vector<int>{130, 110, 90, 80, 70, 60, 50, 40, 30, 20, 20, 20, 20}));

    // The odd steps around 100, from a zoom the file may hold.
    struct Step { int from, in, out; };
    // From values not on those ladders: 110 goes in to 130 and out to 90. 380 goes in to 400,
    // above the usual stop. 395 stays at 395 going in but drops to 375 going out. 15 goes in to 25
    // and stays at 15 going out.
    for (const Step& step : {Step{90, 100, 80}, Step{100, 130, 90}, Step{110, 130, 90}, Step{380, 400, 360},
                             Step{395, 395, 375}, Step{15, 25, 15}}) {
        EXPECT_EQ(ZoomInStep(step.from), step.in) << step.from;
        EXPECT_EQ(ZoomOutStep(step.from), step.out) << step.from;
    }
}

TEST_F(PreviewSettingsTest, WrittenWithBlanksAroundTheZoomAndReadBack) {
    ASSERT_TRUE(WritePreviewSettings(folder_, {"Courier New", 130}));
    // The zoom line has one blank on each side of the number.
    EXPECT_EQ(Bytes(kPreviewSettingsFile), "Courier New\r\n 130 \r\n");
    EXPECT_EQ(ReadPreviewSettings(folder_), (PreviewSettings{"Courier New", 130}));

    // The shipped form and a font name in Windows-1252.
    WriteRaw(kPreviewSettingsFile, "Times New Roman\r\n 100 \r\n");
    EXPECT_EQ(ReadPreviewSettings(folder_), (PreviewSettings{"Times New Roman", 100}));
    ASSERT_TRUE(WritePreviewSettings(folder_, {"Zoë Sans", 90}));
    // The UTF-8 "ë" is stored as one Windows-1252 byte and turned back into UTF-8 on reading.
    EXPECT_EQ(Bytes(kPreviewSettingsFile), "Zo\xEB Sans\r\n 90 \r\n");
    EXPECT_EQ(ReadPreviewSettings(folder_), (PreviewSettings{"Zoë Sans", 90}));
}

TEST_F(PreviewSettingsTest, MissingEmptyOrDamagedFileGivesNoSettings) {
    EXPECT_FALSE(ReadPreviewSettings(folder_).has_value()) << "missing";
    // Each of these yields no settings at all: an empty file, a missing zoom line, an empty zoom
    // line, a non-number, a zoom of 0, and a zoom of 5000.
    for (const char* bytes : {"", "Arial\r\n", "Arial\r\n\r\n", "Arial\r\nbig\r\n", "Arial\r\n 0 \r\n",
                              "Arial\r\n 5000 \r\n"}) {
        WriteRaw(kPreviewSettingsFile, bytes);
        EXPECT_FALSE(ReadPreviewSettings(folder_).has_value()) << '"' << bytes << '"';
    }
    fs::remove(folder_ / kPreviewSettingsFile);
    fs::create_directory(folder_ / kPreviewSettingsFile);
    EXPECT_FALSE(ReadPreviewSettings(folder_).has_value()) << "a folder in its place";
}

TEST_F(PreviewSettingsTest, DefaultViewingFontEmptiesTheFile) {
    ASSERT_TRUE(WritePreviewSettings(folder_, {"Arial", 150}));
    // Clearing leaves the file in place but empty, and an empty file reads as no settings.
    ASSERT_TRUE(ClearPreviewSettings(folder_));
    EXPECT_TRUE(fs::exists(folder_ / kPreviewSettingsFile));
    EXPECT_EQ(Bytes(kPreviewSettingsFile), "");
    EXPECT_FALSE(ReadPreviewSettings(folder_).has_value());
}

TEST_F(PreviewSettingsTest, LastPrinterIsLineOneOfItsFile) {
    EXPECT_EQ(ReadLastPrinter(folder_), "") << "missing";
    ASSERT_TRUE(WriteLastPrinter(folder_, "Office Laser"));
    EXPECT_EQ(Bytes(kPrinterFile), "Office Laser\r\n");
    WriteRaw(kPrinterFile, "Front Desk\nsecond line\n");
    // Only the first line is taken, and a bare LF also ends it.
    EXPECT_EQ(ReadLastPrinter(folder_), "Front Desk");
}

}  // namespace
}  // namespace brenmoor
