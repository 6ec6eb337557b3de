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

#include "core/engine/PreviousTables.h"
#include "core/text/TextFile.h"
#include "core/update/UpdateManifest.h"
#include "core/update/UpdateRun.h"
#include "core/update/UpdateSettings.h"
#include "support/LocalHttpServer.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

// What a finished command gave; exitCode stays -1 when the pipe could not be opened or the process
// did not exit normally.
struct Outcome {
    int exitCode = -1;
    std::string output;
    double seconds = 0;
};

// Single quotes keep a path with spaces as one shell word.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

Outcome RunCommand(const std::string& command) {
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    // popen runs the command through the shell and captures only its standard output; standard
    // error still reaches the test's terminal.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    // Read in chunks until fread returns 0 at the end of the output.
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) outcome.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // A process ended by a signal counts as -1, which no test expects.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Timed from before popen until after pclose, so the process start-up is included.
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps the \r\n line ends the tests write, byte for byte.
    std::ofstream(file, std::ios::binary) << bytes;
}

// A missing file reads as "<missing>", so the comparison fails with a readable value instead of
// stopping the test.
std::string Read(const fs::path& file) { return ReadFileBytes(file).value_or("<missing>"); }

class UpdaterEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // A random suffix keeps tests run side by side from sharing a work folder.
        work_ = fs::temp_directory_path() / ("brm-updater-" + std::to_string(std::random_device()()));
        program_ = work_ / "program";
        served_ = work_ / "served";
        fs::create_directories(program_);
        fs::create_directories(served_);
        // Every test starts with a key pair named maker: Publish signs with it by default, and
        // RunUpdater writes its public key into the settings.
        publicKey_ = MakeKeys("maker");
    }
    void TearDown() override { fs::remove_all(work_); }

    // A key pair made with the publishing tool; returns the public key's hex.
    std::string MakeKeys(const std::string& name) {
        // keygen writes the secret and public key files; the first 64 characters of the public
        // file are taken as the key's hex.
        const Outcome made = RunCommand(std::string(BRENMOOR_PUBLISH_EXE) + " keygen " +
                                        Quoted(work_ / (name + ".secret")) + " " + Quoted(work_ / (name + ".public")));
        EXPECT_EQ(made.exitCode, 0) << made.output;
        return Read(work_ / (name + ".public")).substr(0, 64);
    }

    // The update folder on the server, signed with the key pair `keys`.
    void Publish(const Files& files, const std::string& keys = "maker") {
        std::string inputs;
        for (const auto& [name, bytes] : files) {
            // Each file goes into release/ and is named to the sign command, which builds the
            // served update folder from them.
            Write(work_ / "release" / name, bytes);
            inputs += " " + Quoted(work_ / "release" / name);
        }
        const Outcome signed_ = RunCommand(std::string(BRENMOOR_PUBLISH_EXE) + " sign --key " +
                                           Quoted(work_ / (keys + ".secret")) + " --out " + Quoted(served_) + inputs);
        // A fatal assertion in this void helper leaves only the helper; the calling test goes on.
        ASSERT_EQ(signed_.exitCode, 0) << signed_.output;
    }

    // Where publishing put a file, for the tests that change or remove it after signing.
    fs::path OnServer(const std::string& name) const { return served_ / kUpdateServerFolder / name; }

    Outcome RunUpdater(const test::LocalHttpServer& server, const std::string& extraSettings = {}) {
        // Rewritten before every run, so a test that runs the updater twice can change
        // extraSettings in between.
        Write(program_ / "brmupdate.ini",
              "server=" + server.BaseAddress() + "\r\npublicKey=" + publicKey_ + "\r\n" + extraSettings);
        return RunInProgramFolder(BRENMOOR_UPDATER_EXE);
    }
    // As from a terminal or a scheduled job: no display at all.
    Outcome RunInProgramFolder(const std::string& updater) {
        // exec makes the shell's exit status the updater's own, and unsetting the display
        // variables makes it run with no display.
        return RunCommand("cd " + Quoted(program_) + " && exec env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY " +
                          updater + " --exit-when-done");
    }

    fs::path work_;
    fs::path program_;
    fs::path served_;
    std::string publicKey_;
};

// The names of the program folder, without the updater's own list files.
std::vector<std::string> FolderNames(const fs::path& folder) {
    // Every entry is listed, files and folders alike, sorted so the comparison does not depend on
    // directory order.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Of three listed files, the two that changed are downloaded and installed; the unchanged one is
// left, and the replaced table's old copy goes under previous-tables for today.
TEST_F(UpdaterEndToEnd, SignedUpdateReplacesTheListedFilesOnceAndLeavesTheRest) {
    Write(program_ / "brmnoc1", "old table\r\n");
    Write(program_ / "brmhelp.txt", "old help\r\n");
    Write(program_ / "brmsrtx.txt", "kept\r\n");
    // The final folder listing leaves this file out, so the run has to remove it.
    Write(program_ / "updatefiles2.txt", "left by an earlier version\r\n");
    Publish({{"brmnoc1", "new table\r\n"}, {"brmhelp.txt", "new help\r\n"}, {"brmsrtx.txt", "kept\r\n"}});
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "brmnoc1\tinstalled\nbrmhelp.txt\tinstalled\nbrmsrtx.txt\talready current\nUpdate complete!\n");
    EXPECT_EQ(Read(program_ / "brmnoc1"), "new table\r\n");
    EXPECT_EQ(Read(program_ / "brmhelp.txt"), "new help\r\n");
    EXPECT_EQ(Read(program_ / "brmsrtx.txt"), "kept\r\n");
    EXPECT_EQ(Read(program_ / "previous-tables" / TodayIsoDate() / "brmnoc1"), "old table\r\n");
    // The list, the manifest, its signature and the two changed files, each once.
    EXPECT_EQ(server.requests(), 5);
    // No working list and nothing half-written is left behind.
    EXPECT_EQ(FolderNames(program_), (std::vector<std::string>{"brmhelp.txt", "brmnoc1", "brmsrtx.txt", "brmupdate.ini",
                                                               "previous-tables"}));
}

TEST_F(UpdaterEndToEnd, TamperedFileIsRefusedAndStaysAsItWas) {
    Write(program_ / "brmnoc1", "old table\r\n");
    Write(program_ / "brmhelp.txt", "old help\r\n");
    Publish({{"brmnoc1", "new table\r\n"}, {"brmhelp.txt", "new help\r\n"}});
    // Overwritten after signing, so its bytes no longer match the signed manifest, while
    // brmhelp.txt still does.
    Write(OnServer("brmnoc1"), "new table, changed on the way\r\n");
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    // Exit code 1 when any file was refused, even though another was installed.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, std::string("brmnoc1\tdoes not match the signed list of files - the old file is kept\n"
                                      "brmhelp.txt\tinstalled\n") +
                              kUpdateStatusSomeRefused + "\n");
    // The refusal has to read as a mismatch, not as a download failure or a general failure.
    EXPECT_EQ(run.output.find("Failed"), std::string::npos);
    EXPECT_EQ(run.output.find("Unable to download"), std::string::npos);
    EXPECT_EQ(Read(program_ / "brmnoc1"), "old table\r\n");
    EXPECT_EQ(Read(program_ / "brmhelp.txt"), "new help\r\n");
}

TEST_F(UpdaterEndToEnd, ManifestSignedWithAnotherKeyReplacesNothing) {
    Write(program_ / "brmnoc1", "old table\r\n");
    // Signed with the stranger's secret, while the settings keep maker's public key, so the
    // signature does not verify.
    MakeKeys("stranger");
    Publish({{"brmnoc1", "new table\r\n"}, {"brmhelp.txt", "new help\r\n"}}, "stranger");
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, std::string("brmnoc1\tcould not be checked: there is no signed list of files - the old file "
                                      "is kept\nbrmhelp.txt\tcould not be checked: there is no signed list of files - "
                                      "nothing was written\n") +
                              kUpdateStatusBadSignature + "\n");
    EXPECT_EQ(Read(program_ / "brmnoc1"), "old table\r\n");
    // A file that was not in the folder before stays absent.
    EXPECT_FALSE(fs::exists(program_ / "brmhelp.txt"));
}

TEST_F(UpdaterEndToEnd, MissingSignatureReplacesNothingAndSaysWhy) {
    Write(program_ / "brmnoc1", "old table\r\n");
    Publish({{"brmnoc1", "new table\r\n"}});
    // The manifest stays on the server; only its signature is removed.
    fs::remove(OnServer(kUpdateSignatureFile));
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output,
              std::string("brmnoc1\tcould not be checked: there is no signed list of files - the old file is kept\n") +
                  kUpdateStatusUnsigned + "\n");
    EXPECT_EQ(Read(program_ / "brmnoc1"), "old table\r\n");
}

TEST_F(UpdaterEndToEnd, ACopyBuiltWithAKeyTrustsItsSecretOnly) {
    // brmupdate.ini names only the server: the key is the one built in.
    publicKey_.clear();
    // The settings name only the server, and the updater run is the one built with the test key.
    const auto withBuiltInKey = [&](const test::LocalHttpServer& server) {
        Write(program_ / "brmupdate.ini", "server=" + server.BaseAddress() + "\r\n");
        return RunInProgramFolder(BRENMOOR_UPDATER_WITH_TEST_KEY_EXE);
    };
    const auto publishWith = [&](const std::string& keys) {
        // Emptied each time, so the second publish leaves nothing of the first.
        fs::remove_all(served_);
        // keys is pasted into the command as given: the caller quotes a work path itself.
        const Outcome signed_ = RunCommand(std::string(BRENMOOR_PUBLISH_EXE) + " sign --key " + keys + ".secret --out " +
                                           Quoted(served_) + " " + Quoted(work_ / "release" / "brmhelp.txt"));
        ASSERT_EQ(signed_.exitCode, 0) << signed_.output;
    };
    Write(work_ / "release" / "brmhelp.txt", "new help\r\n");
    Write(program_ / "brmhelp.txt", "old help\r\n");
    test::LocalHttpServer server(served_);

    MakeKeys("stranger");
    publishWith(Quoted(work_ / "stranger"));
    const Outcome foreign = withBuiltInKey(server);
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_EQ(foreign.output, std::string("brmhelp.txt\tcould not be checked: there is no signed list of files - the "
                                          "old file is kept\n") +
                                  kUpdateStatusBadSignature + "\n");
    EXPECT_EQ(Read(program_ / "brmhelp.txt"), "old help\r\n");

    // Signed with the secret that matches the key this updater has built in, so this run installs.
    publishWith(BRENMOOR_TEST_UPDATE_KEYS);
    const Outcome own = withBuiltInKey(server);
    EXPECT_EQ(own.exitCode, 0);
    EXPECT_EQ(own.output, "brmhelp.txt\tinstalled\nUpdate complete!\n");
    EXPECT_EQ(Read(program_ / "brmhelp.txt"), "new help\r\n");
}

TEST_F(UpdaterEndToEnd, ACopyBuiltWithoutAServerSaysSoAndAsksNobody) {
    // Runs only when the build has neither a key that parses nor a server; any other build skips
    // it.
    if (!ParseUpdatePublicKey(BuiltInUpdatePublicKey()) && std::string(BuiltInUpdateServer()).empty()) {
        // The tests' own build, as one from this repository without the maker's settings.
        Publish({{"brmhelp.txt", "new help\r\n"}});
        test::LocalHttpServer server(served_);
        Write(program_ / "brmhelp.txt", "old help\r\n");

        // No brmupdate.ini is written, so no server comes from the settings either.
        const Outcome run = RunInProgramFolder(BRENMOOR_UPDATER_EXE);

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, std::string(kUpdateNoServer) + "\n");
        // No request at all shows that the updater stopped before contacting the server.
        EXPECT_EQ(server.requests(), 0);
        EXPECT_EQ(Read(program_ / "brmhelp.txt"), "old help\r\n");
    } else {
        GTEST_SKIP() << "this copy was built with an update server";
    }
}

TEST_F(UpdaterEndToEnd, NamesWithAFolderPartWriteNothingOutsideTheFolder) {
    // Signed like any other file, so that only the name can stop them.
    const fs::path absolute = work_ / "absolute";
    // Three names with a folder part (a parent escape, an absolute path and a subfolder) and one
    // plain name.
    const Files files = {{"../x", "escaped"}, {absolute.string(), "escaped"}, {"a/b", "escaped"}, {"ok.txt", "fine"}};
    // The manifest and its signature are made in-process with a fresh key pair, which replaces the
    // key from SetUp.
    const std::string manifest = UpdateManifestText(files);
    UpdatePublicKey publicKey{};
    UpdateSecretKey secretKey{};
    ASSERT_TRUE(MakeUpdateKeyPair(publicKey, secretKey));
    // RunUpdater writes this key into the settings.
    publicKey_ = UpdatePublicKeyHex(publicKey);
    Write(OnServer(kUpdateManifestFile), manifest);
    Write(OnServer(kUpdateSignatureFile), SignUpdateManifest(manifest, secretKey));
    // The list names the same four entries, one per line.
    Write(OnServer(kUpdateListFile), "../x\r\n" + absolute.string() + "\r\na/b\r\nok.txt\r\n");
    Write(OnServer("ok.txt"), "fine");
    // Files the refused names could reach: ../x from the served update folder, and a/b in a
    // subfolder of it, so only the name check keeps them out.
    Write(served_ / "x", "escaped");
    Write(OnServer("a/b"), "escaped");
    // An existing a/ folder in the program folder, which has to stay empty.
    fs::create_directories(program_ / "a");
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    EXPECT_EQ(run.exitCode, 1);
    const std::string refused = "\tis not a plain file name - nothing was written\n";
    EXPECT_EQ(run.output, "../x" + refused + absolute.string() + refused + "a/b" + refused + "ok.txt\tinstalled\n" +
                              kUpdateStatusSomeRefused + "\n");
    // Where ../x would land as seen from the program folder.
    EXPECT_FALSE(fs::exists(work_ / "x"));
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_TRUE(fs::is_empty(program_ / "a"));
    EXPECT_EQ(Read(program_ / "ok.txt"), "fine");
}

TEST_F(UpdaterEndToEnd, ListLineEndsGiveOneRowPerName) {
    Publish({{"brmnoc1", "1"}, {"brmnoc2", "2"}});
    test::LocalHttpServer server(served_);
    // Line feeds alone, CR LF, blank and blank-looking lines with a lone CR, and one line with a
    // tab between the names and text after a comma: each must give the same two names.
    for (const std::string list : {"brmnoc1\nbrmnoc2\n", "brmnoc1\r\nbrmnoc2\r\n", "\r\n\r\nbrmnoc1\r\n   \r\n\rbrmnoc2",
                                   "brmnoc1\tbrmnoc2,ignored\r\n"}) {
        SCOPED_TRACE(list);
        Write(OnServer(kUpdateListFile), list);
        // Removed so that each round installs both files instead of finding them already current.
        fs::remove(program_ / "brmnoc1");
        fs::remove(program_ / "brmnoc2");
        const Outcome run = RunUpdater(server);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, "brmnoc1\tinstalled\nbrmnoc2\tinstalled\nUpdate complete!\n");
    }
}

TEST_F(UpdaterEndToEnd, EmptyListGivesNoRowsAndAsksOnce) {
    // An empty list, with no manifest or signature on the server.
    Write(OnServer(kUpdateListFile), "");
    test::LocalHttpServer server(served_);

    const Outcome run = RunUpdater(server);

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "Update complete!\n");
    // Only the list is asked for.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(FolderNames(program_), std::vector<std::string>{"brmupdate.ini"});
}

TEST_F(UpdaterEndToEnd, AServerThatDoesNotAnswerIsNamedWithTheReason) {
    Publish({{"brmnoc1", "1"}});
    fs::remove(OnServer(kUpdateListFile));
    // The list is removed, so this server answers 404 for it.
    test::LocalHttpServer missingList(served_);
    test::LocalHttpServer stalled(served_);
    stalled.SetStalled(true);
    std::string address;
    {
        // A server that has gone: nothing listens on its port any more.
        test::LocalHttpServer gone(served_);
        // The address is kept after the server is destroyed at the end of the block, so nothing
        // listens there.
        address = gone.BaseAddress();
    }
    struct Case {
        std::string server;
        std::string reason;
    };
    for (const Case& c : {Case{address, "Connection refused"},
                          Case{missingList.BaseAddress(), "the server answered 404 Not Found"},
                          Case{stalled.BaseAddress(), "no answer within 1 second"}}) {
        SCOPED_TRACE(c.server);
        // timeoutSeconds=1 bounds the stalled case.
        Write(program_ / "brmupdate.ini", "server=" + c.server + "\r\npublicKey=" + publicKey_ + "\r\ntimeoutSeconds=1\r\n");
        const Outcome run = RunInProgramFolder(BRENMOOR_UPDATER_EXE);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, "Unable to download - the update server " + c.server + " did not send its list of files: " +
                                  c.reason + ".\n");
        // One try, a second at most, and the program's start.
        EXPECT_LT(run.seconds, 10.0);
    }
    // The stalled server was asked once: no second try.
    EXPECT_EQ(stalled.requests(), 1);
}

}  // namespace
}  // namespace brenmoor
