// Brenmoor-Internet-Update against a local HTTP server, with update folders
// made by brm-update-publish.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/text/TextFile.h"
#include "core/update/UpdateManifest.h"
#include "core/update/UpdateRun.h"
#include "support/LocalHttpServer.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

struct Outcome {
    int exitCode = -1;
    std::string output;
    double seconds = 0;
};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

Outcome RunCommand(const std::string& command) {
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
    const int status = ::pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string Read(const fs::path& file) { return ReadFileBytes(file).value_or("<missing>"); }

class UpdaterEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        work_ = fs::temp_directory_path() / ("brm-updater-" + std::to_string(std::random_device()()));
        program_ = work_ / "program";
        served_ = work_ / "served";
        fs::create_directories(program_);
        fs::create_directories(served_);
        publicKey_ = MakeKeys("maker");
    }
    void TearDown() override { fs::remove_all(work_); }

    // A key pair made with the publishing tool; returns the public key's hex.
    std::string MakeKeys(const std::string& name) {
        const Outcome made = RunCommand(std::string(BRENMOOR_PUBLISH_EXE) + " keygen " +
                                        Quoted(work_ / (name + ".secret")) + " " + Quoted(work_ / (name + ".public")));
        EXPECT_EQ(made.exitCode, 0) << made.output;
        return Read(work_ / (name + ".public")).substr(0, 64);
    }

    // The update folder on the server, signed with the key pair `keys`.
    void Publish(const Files& files, const std::string& keys = "maker") {
        std::string inputs;
        for (const auto& [name, bytes] : files) {
            Write(work_ / "release" / name, bytes);
            inputs += " " + Quoted(work_ / "release" / name);
        }
        const Outcome signed_ = RunCommand(std::string(BRENMOOR_PUBLISH_EXE) + " sign --key " +
                                           Quoted(work_ / (keys + ".secret")) + " --out " + Quoted(served_) + inputs);
        ASSERT_EQ(signed_.exitCode, 0) << signed_.output;
    }

    fs::path OnServer(const std::string& name) const { return served_ / kUpdateServerFolder / name; }

    Outcome RunUpdater(const test::LocalHttpServer& server, const std::string& extraSettings = {}) {
        Write(program_ / "brmupdate.ini",
              "server=" + server.BaseAddress() + "\r\npublicKey=" + publicKey_ + "\r\n" + extraSettings);
        return RunCommand("cd " + Quoted(program_) + " && QT_QPA_PLATFORM=offscreen exec " +
                          std::string(BRENMOOR_UPDATER_EXE) + " --exit-when-done");
    }

    fs::path work_;
    fs::path program_;
    fs::path served_;
    std::string publicKey_;
};

// The names of the program folder, without the updater's own list files.
std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(UpdaterEndToEnd, SignedUpdateReplacesTheListedFilesAndLeavesTheRest) {
    Write(program_ / "brmnoc1", "old table\r\n");
    Write(program_ / "brmhelp.txt", "old help\r\n");
    Write(program_ / "brmsrtx.txt", "kept\r\n");
    Publish({{"brmnoc1", "new table\r\n"}, {"brmhelp.txt", "new help\r\n"}});
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "brmnoc1\tSuccess\nbrmhelp.txt\tSuccess\nUpdate complete!\n");
    EXPECT_EQ(Read(program_ / "brmnoc1"), "new table\r\n");
    EXPECT_EQ(Read(program_ / "brmhelp.txt"), "new help\r\n");
    EXPECT_EQ(Read(program_ / "brmsrtx.txt"), "kept\r\n");
    EXPECT_EQ(Read(program_ / "updatefiles2.txt"), "brmnoc1\r\n\r\nbrmhelp.txt\r\n\r\n\r\n");
    // Nothing half-written is left behind.
    EXPECT_EQ(FolderNames(program_), (std::vector<std::string>{"brmhelp.txt", "brmnoc1", "brmsrtx.txt", "brmupdate.ini",
                                                               "previous-tables", "updatefiles.txt", "updatefiles2.txt"}));
}

TEST_F(UpdaterEndToEnd, TamperedFileFailsAndStaysAsItWas) {
    Write(program_ / "brmnoc1", "old table\r\n");
    Write(program_ / "brmhelp.txt", "old help\r\n");
    Publish({{"brmnoc1", "new table\r\n"}, {"brmhelp.txt", "new help\r\n"}});
    Write(OnServer("brmnoc1"), "new table, changed on the way\r\n");
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "brmnoc1\tFailed\nbrmhelp.txt\tSuccess\nUpdate complete!\n");
    EXPECT_EQ(Read(program_ / "brmnoc1"), "old table\r\n");
    EXPECT_EQ(Read(program_ / "brmhelp.txt"), "new help\r\n");
}

TEST_F(UpdaterEndToEnd, ManifestSignedWithAnotherKeyReplacesNothing) {
    Write(program_ / "brmnoc1", "old table\r\n");
    MakeKeys("stranger");
    Publish({{"brmnoc1", "new table\r\n"}, {"brmhelp.txt", "new help\r\n"}}, "stranger");
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, std::string("brmnoc1\tFailed\nbrmhelp.txt\tFailed\n") + kUpdateStatusBadSignature + "\n");
    EXPECT_EQ(Read(program_ / "brmnoc1"), "old table\r\n");
    EXPECT_FALSE(fs::exists(program_ / "brmhelp.txt"));
}

TEST_F(UpdaterEndToEnd, MissingSignatureReplacesNothingAndSaysWhy) {
    Write(program_ / "brmnoc1", "old table\r\n");
    Publish({{"brmnoc1", "new table\r\n"}});
    fs::remove(OnServer(kUpdateSignatureFile));
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, std::string("brmnoc1\tFailed\n") + kUpdateStatusUnsigned + "\n");
    EXPECT_EQ(Read(program_ / "brmnoc1"), "old table\r\n");
}

TEST_F(UpdaterEndToEnd, NamesWithAFolderPartWriteNothingOutsideTheFolder) {
    // Signed like any other file, so that only the name can stop them.
    const fs::path absolute = work_ / "absolute";
    const Files files = {{"../x", "escaped"}, {absolute.string(), "escaped"}, {"a/b", "escaped"}, {"ok.txt", "fine"}};
    const std::string manifest = UpdateManifestText(files);
    UpdatePublicKey publicKey{};
    UpdateSecretKey secretKey{};
    ASSERT_TRUE(MakeUpdateKeyPair(publicKey, secretKey));
    publicKey_ = UpdatePublicKeyHex(publicKey);
    Write(OnServer(kUpdateManifestFile), manifest);
    Write(OnServer(kUpdateSignatureFile), SignUpdateManifest(manifest, secretKey));
    Write(OnServer(kUpdateListFile), "../x\r\n" + absolute.string() + "\r\na/b\r\nok.txt\r\n");
    Write(OnServer("ok.txt"), "fine");
    Write(served_ / "x", "escaped");
    Write(OnServer("a/b"), "escaped");
    fs::create_directories(program_ / "a");
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "../x\tFailed\n" + absolute.string() + "\tFailed\na/b\tFailed\nok.txt\tSuccess\nUpdate complete!\n");
    EXPECT_FALSE(fs::exists(work_ / "x"));
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_TRUE(fs::is_empty(program_ / "a"));
    EXPECT_EQ(Read(program_ / "ok.txt"), "fine");
}

TEST_F(UpdaterEndToEnd, ListLineEndsGiveOneRowPerName) {
    Publish({{"brmnoc1", "1"}, {"brmnoc2", "2"}});
    test::LocalHttpServer server(served_);
    for (const std::string list : {"brmnoc1\nbrmnoc2\n", "brmnoc1\r\nbrmnoc2\r\n", "\r\n\r\nbrmnoc1\r\n   \r\n\rbrmnoc2",
                                   "brmnoc1\tbrmnoc2,ignored\r\n"}) {
        SCOPED_TRACE(list);
        Write(OnServer(kUpdateListFile), list);
        const Outcome run = RunUpdater(server);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, "brmnoc1\tSuccess\nbrmnoc2\tSuccess\nUpdate complete!\n");
    }
}

TEST_F(UpdaterEndToEnd, EmptyListGivesNoRowsAndRepeatsTheListDownload) {
    Write(OnServer(kUpdateListFile), "");
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "Update complete!\n");
    EXPECT_EQ(server.requests(), 2);
    EXPECT_EQ(Read(program_ / "updatefiles2.txt"), "\r\n");
}

TEST_F(UpdaterEndToEnd, MissingListLeavesNoRowsAndCannotDownload) {
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "Unable to download\n");
}

TEST_F(UpdaterEndToEnd, ServerThatStopsAnsweringEndsWithinTheTimeout) {
    Publish({{"brmnoc1", "1"}});
    test::LocalHttpServer server(served_);
    server.SetStalled(true);

    const Outcome run = RunUpdater(server, "timeoutSeconds=1\r\n");

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "Unable to download\n");
    // The list and its repetition, a second each, and the program's start.
    EXPECT_LT(run.seconds, 15.0);
    EXPECT_EQ(server.requests(), 2);
}

}  // namespace
}  // namespace brenmoor
