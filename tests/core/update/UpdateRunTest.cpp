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

void PrintTo(const UpdateRow& row, std::ostream* out) { *out << row.name << ": " << row.remark; }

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
    std::string LastFailure() const override { return "the server answered 404 Not Found"; }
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

TEST_F(UpdateRunning, EachFileIsFetchedOnceAndASecondRunFindsThemCurrent) {
    Publish({{"a.txt", "a"}, {"b.txt", "b"}});
    std::vector<std::vector<UpdateRow>> shown;
    std::vector<std::string> statuses;
    const UpdateProgress progress{.status = [&](const std::string& status) { statuses.push_back(status); },
                                  .rows = [&](const std::vector<UpdateRow>& rows) { shown.push_back(rows); }};

    const UpdateResult first = RunUpdate(folder_, settings_, server_, progress);

    const std::string list = std::string(kUpdateServerFolder) + kUpdateListFile;
    const std::vector<std::string> signedList = {list, "2004autoupdate/updatemanifest.txt",
                                                 "2004autoupdate/updatemanifest.sig"};
    std::vector<std::string> everything = signedList;
    everything.insert(everything.end(), {"2004autoupdate/a.txt", "2004autoupdate/b.txt"});
    EXPECT_EQ(server_.asked, everything);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_TRUE(shown.front().empty());
    EXPECT_EQ(shown[1].at(0).remark, kUpdateRemarkPending);
    EXPECT_EQ(shown[2].at(0).remark, kUpdateRemarkDownloading);
    EXPECT_EQ(statuses, (std::vector<std::string>{kUpdateStatusChecking, kUpdateStatusComplete}));
    EXPECT_EQ(first.rows, (std::vector<UpdateRow>{{"a.txt", kUpdateRemarkInstalled}, {"b.txt", kUpdateRemarkInstalled}}));
    EXPECT_TRUE(first.Complete());

    // The rows start empty again; files that are already the signed ones are
    // not fetched.
    shown.clear();
    server_.asked.clear();
    const UpdateResult second = RunUpdate(folder_, settings_, server_, progress);
    EXPECT_EQ(server_.asked, signedList);
    EXPECT_TRUE(shown.front().empty());
    EXPECT_EQ(second.rows, (std::vector<UpdateRow>{{"a.txt", kUpdateRemarkCurrent}, {"b.txt", kUpdateRemarkCurrent}}));
    EXPECT_TRUE(second.Complete());
}

TEST_F(UpdateRunning, EachRefusedFileSaysWhyAndKeepsTheOldFile) {
    Publish({{"current.txt", "same"},
             {"new.txt", "new"},
             {"tampered.txt", "signed"},
             {"tampered-new.txt", "signed"},
             {"gone.txt", "gone"},
             {"busy.txt", "busy"}});
    server_.files["2004autoupdate/tampered.txt"] = "changed on the way";
    server_.files["2004autoupdate/tampered-new.txt"] = "changed on the way";
    server_.files.erase("2004autoupdate/gone.txt");
    server_.files["2004autoupdate/updatefiles.txt"] += "unlisted.txt\n../escape\n";
    for (const char* name : {"current.txt", "tampered.txt", "gone.txt", "unlisted.txt"}) {
        std::ofstream(folder_ / name) << (std::string(name) == "current.txt" ? "same" : "old");
    }
    fs::create_directories(folder_ / "busy.txt");  // no file can take its place

    const UpdateResult result = RunUpdate(folder_, settings_, server_);

    const std::vector<UpdateRow> expected = {
        {"current.txt", "already current"},
        {"new.txt", "installed"},
        {"tampered.txt", "does not match the signed list of files - the old file is kept"},
        {"tampered-new.txt", "does not match the signed list of files - nothing was written"},
        {"gone.txt", "could not be downloaded: the server answered 404 Not Found - the old file is kept"},
        {"busy.txt", "could not be written: Is a directory - the old file is kept"},
        {"unlisted.txt", "is not in the signed list of files - the old file is kept"},
        {"../escape", "is not a plain file name - nothing was written"},
    };
    EXPECT_EQ(result.rows, expected);
    EXPECT_EQ(result.status, kUpdateStatusSomeRefused);
    EXPECT_FALSE(result.Complete());
    EXPECT_EQ(ReadFileBytes(folder_ / "tampered.txt"), "old");
    EXPECT_EQ(ReadFileBytes(folder_ / "gone.txt"), "old");
    EXPECT_FALSE(fs::exists(folder_ / "tampered-new.txt"));
    EXPECT_EQ(ReadFileBytes(folder_ / "new.txt"), "new");
}

TEST_F(UpdateRunning, AListThatDoesNotComeNamesTheServerAndTheReason) {
    settings_.server = "https://updates.example.org/brenmoor/";

    const UpdateResult result = RunUpdate(folder_, settings_, server_);

    EXPECT_EQ(result.status,
              "Unable to download - the update server https://updates.example.org/brenmoor/ did not send its list of "
              "files: the server answered 404 Not Found.");
    EXPECT_TRUE(result.rows.empty());
    EXPECT_EQ(server_.asked.size(), 1u);
}

TEST_F(UpdateRunning, NoWorkingListStaysInTheFolder) {
    std::ofstream(folder_ / "updatefiles.txt") << "left by an earlier version";
    std::ofstream(folder_ / "updatefiles2.txt") << "left by an earlier version";
    Publish({{"a.txt", "a"}});

    EXPECT_TRUE(RunUpdate(folder_, settings_, server_).Complete());

    EXPECT_FALSE(fs::exists(folder_ / "updatefiles.txt"));
    EXPECT_FALSE(fs::exists(folder_ / "updatefiles2.txt"));
}

TEST(UpdateFailHelp, SaysWhatToDoWithoutAPhoneCall) {
    const std::string help = kUpdateFailHelp;
    EXPECT_TRUE(help.starts_with("Please try updating your files again."));
    for (const char* phoneWords : {"call", "phone", "1-800"}) EXPECT_EQ(help.find(phoneWords), std::string::npos) << phoneWords;
    EXPECT_NE(help.find("Each file's remark says why"), std::string::npos);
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
