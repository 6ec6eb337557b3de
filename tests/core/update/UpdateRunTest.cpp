#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/engine/PreviousTables.h"
#include "core/text/TextFile.h"
#include "core/update/UpdateRun.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

// A server in memory that counts what it was asked for.
class ServerInMemory : public UpdateServer {
public:
    std::optional<std::string> Fetch(const std::string& path) override {
        asked.push_back(path);
        const auto file = files.find(path);
        if (file == files.end()) return std::nullopt;
        return file->second;
    }
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
};

class UpdateRunning : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("brm-update-run-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        ASSERT_TRUE(MakeUpdateKeyPair(settings_.publicKey, secretKey_));
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Publish(const std::vector<std::pair<std::string, std::string>>& files) {
        std::string list;
        for (const auto& [name, bytes] : files) {
            server_.files[std::string(kUpdateServerFolder) + name] = bytes;
            list += name + "\n";
        }
        const std::string manifest = UpdateManifestText(files);
        server_.files[std::string(kUpdateServerFolder) + kUpdateListFile] = list;
        server_.files[std::string(kUpdateServerFolder) + kUpdateManifestFile] = manifest;
        server_.files[std::string(kUpdateServerFolder) + kUpdateSignatureFile] = SignUpdateManifest(manifest, secretKey_);
    }

    fs::path folder_;
    UpdateSettings settings_;
    UpdateSecretKey secretKey_{};
    ServerInMemory server_;
};

TEST_F(UpdateRunning, ReplacedProgramKeepsItsPermissions) {
    std::ofstream(folder_ / "wbrm04") << "old program";
    fs::permissions(folder_ / "wbrm04", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    Publish({{"wbrm04", "new program"}});

    const UpdateResult result = RunUpdate(folder_, settings_, server_);

    EXPECT_TRUE(result.Complete());
    EXPECT_EQ(ReadFileBytes(folder_ / "wbrm04"), "new program");
    EXPECT_EQ(fs::status(folder_ / "wbrm04").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
}

TEST_F(UpdateRunning, EachRunStartsWithEmptyRowsAndFetchesEverythingAgain) {
    Publish({{"a.txt", "a"}, {"b.txt", "b"}});
    std::vector<std::vector<UpdateRow>> shown;
    std::vector<std::string> statuses;
    const UpdateProgress progress{.status = [&](const std::string& status) { statuses.push_back(status); },
                                  .rows = [&](const std::vector<UpdateRow>& rows) { shown.push_back(rows); }};

    RunUpdate(folder_, settings_, server_, progress);
    const std::vector<std::string> firstAsked = server_.asked;
    shown.clear();
    statuses.clear();
    server_.asked.clear();
    const UpdateResult second = RunUpdate(folder_, settings_, server_, progress);

    EXPECT_EQ(server_.asked, firstAsked);
    const std::string list = std::string(kUpdateServerFolder) + kUpdateListFile;
    EXPECT_EQ(server_.asked, (std::vector<std::string>{list, "2004autoupdate/updatemanifest.txt",
                                                       "2004autoupdate/updatemanifest.sig", "2004autoupdate/a.txt",
                                                       "2004autoupdate/b.txt", "2004autoupdate/b.txt"}));
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.front().empty());
    EXPECT_EQ(shown[1].at(0).remark, kUpdateRemarkPending);
    EXPECT_EQ(shown[2].at(0).remark, kUpdateRemarkDownloading);
    EXPECT_EQ(statuses, (std::vector<std::string>{kUpdateStatusChecking, kUpdateStatusComplete}));
    EXPECT_TRUE(second.Complete());
}

TEST_F(UpdateRunning, SettingsThatCannotBeUsedFetchNothing) {
    Publish({{"a.txt", "a"}});
    settings_.problem = "Unable to download - the publicKey in brmupdate.ini is not 64 hex digits.";

    const UpdateResult result = RunUpdate(folder_, settings_, server_);

    EXPECT_TRUE(server_.asked.empty());
    EXPECT_EQ(result.status, settings_.problem);
    EXPECT_FALSE(result.Complete());
}

TEST_F(UpdateRunning, TablesReplacedByTheUpdateAreKeptUnderTheDate) {
    for (int n = 1; n <= 5; ++n) std::ofstream(folder_ / ("brmnoc" + std::to_string(n))) << "old " << n;
    fs::create_directories(folder_ / kPreviousTablesFolder / "2001-01-01");
    Publish({{"brmhelp.txt", "help"}, {"brmnoc2", "new 2"}, {"brmnoc4", "new 4"}});

    const UpdateResult result = RunUpdate(folder_, settings_, server_);

    EXPECT_TRUE(result.Complete());
    const fs::path kept = folder_ / kPreviousTablesFolder / TodayIsoDate();
    EXPECT_EQ(PreviousTablesFolder(folder_), kept);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(ReadFileBytes(kept / ("brmnoc" + std::to_string(n))), "old " + std::to_string(n));
    EXPECT_FALSE(fs::exists(folder_ / kPreviousTablesFolder / "2001-01-01"));
    EXPECT_EQ(ReadFileBytes(folder_ / "brmnoc2"), "new 2");
    EXPECT_EQ(ReadFileBytes(folder_ / "brmnoc4"), "new 4");
}

TEST_F(UpdateRunning, AnUpdateThatReplacesNoTableKeepsNoSet) {
    for (int n = 1; n <= 5; ++n) std::ofstream(folder_ / ("brmnoc" + std::to_string(n))) << "same " << n;
    fs::create_directories(folder_ / kPreviousTablesFolder / "2001-01-01");
    Publish({{"brmhelp.txt", "help"}, {"brmnoc1", "same 1"}});

    RunUpdate(folder_, settings_, server_);

    EXPECT_EQ(PreviousTablesFolder(folder_), folder_ / kPreviousTablesFolder / "2001-01-01");
}

}  // namespace
}  // namespace brenmoor
