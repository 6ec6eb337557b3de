#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "WordProcessors.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;
using Argv = std::vector<std::string>;

// Records what the launchers would start and say.
struct RecordingPorts : LaunchPorts {
    std::vector<Argv> detached;
    std::vector<Argv> ran;
    std::vector<std::string> told;
    std::set<std::string> cannotStart;  // executables whose start fails
    StartOutcome started = StartOutcome::Running;  // how the others fare
    int runStatus = 0;

    StartOutcome StartAndWatch(const Argv& argv) override {
        detached.push_back(argv);
        return cannotStart.count(argv.front()) == 0 ? started : StartOutcome::NotStarted;
    }
    int Run(const Argv& argv) override {
        ran.push_back(argv);
        return runStatus;
    }
    void Tell(const std::string& message) override { told.push_back(message); }
};

// A folder of its own per test, with a bin folder for PATH and another
// folder for programs given by their path.
class WordProcessorsTest : public ::testing::Test {
protected:
    WordProcessorsTest() {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("brenmoor-wp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(root_);
        fs::create_directories(Bin());
        fs::create_directories(Other());
    }
    ~WordProcessorsTest() override { fs::remove_all(root_); }

    fs::path Bin() const { return root_ / "bin"; }
    fs::path Other() const { return root_ / "other place"; }
    // PATH: a relative entry and an empty one (never searched) around the bin folder.
    std::string Path() const { return "relative::" + Bin().string() + ":/nonexistent"; }

    static void Program(const fs::path& file, const std::string& script = "#!/bin/sh\nexit 0\n") {
        std::ofstream(file, std::ios::binary) << script;
        fs::permissions(file, fs::perms::owner_all);
    }
    fs::path Document(const std::string& name = "~form1 at 3-07-09PM.tmp") const {
        const fs::path file = root_ / name;
        std::ofstream(file) << "{\\rtf1 }";
        return file;
    }

    fs::path root_;
};

TEST_F(WordProcessorsTest, LauncherChoosesTheWordProcessor) {
    struct Case {
        const char* what;
        std::string checkLine;  // "-" for no check file
        std::vector<std::string> onPath;
        bool otherSoffice;  // an executable soffice in the other folder
        std::set<std::string> cannotStart;
        Argv started;  // the last detached start, with "FILE" for the document
        Argv ran;
    };
    const std::string soffice = (Other() / "soffice").string();
    const Case cases[] = {
        {"chosen by name", "abiword", {"lowriter", "abiword"}, false, {}, {"BIN/abiword", "FILE"}, {}},
        {"chosen by path, with its arguments", soffice + " --writer", {"lowriter"}, true, {},
         {soffice, "--writer", "FILE"}, {}},
        {"chosen by path, arguments left out", soffice, {"lowriter"}, true, {}, {soffice, "--writer", "FILE"}, {}},
        {"the previous edition's Windows path", "C:\\Program Files\\Microsoft Office\\Office\\WINWORD.EXE",
         {"abiword", "libreoffice"}, false, {}, {"BIN/libreoffice", "--writer", "FILE"}, {}},
        {"chosen one no longer there", "calligrawords", {"abiword", "soffice"}, false, {},
         {"BIN/soffice", "--writer", "FILE"}, {}},
        {"path given is not a program", (Other() / "lowriter").string(), {"abiword"}, true, {},
         {"BIN/abiword", "FILE"}, {}},
        {"an unknown program is not started", "/bin/rm -rf", {"calligrawords"}, false, {},
         {"BIN/calligrawords", "FILE"}, {}},
        {"no check file", "-", {"calligrawords", "lowriter"}, false, {}, {"BIN/lowriter", "FILE"}, {}},
        {"one that cannot start leaves the next", "-", {"lowriter", "abiword"}, false, {"BIN/lowriter"},
         {"BIN/abiword", "FILE"}, {}},
        {"only the desktop's opener", "-", {"xdg-open"}, false, {}, {}, {"BIN/xdg-open", "FILE"}},
        {"the opener chosen", "xdg-open", {"xdg-open", "lowriter"}, false, {}, {}, {"BIN/xdg-open", "FILE"}},
    };
    const fs::path document = Document();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Bin());
        fs::create_directories(Bin());
        for (const std::string& name : c.onPath) Program(Bin() / name);
        fs::remove(Other() / "soffice");
        if (c.otherSoffice) Program(Other() / "soffice");
        // A file that is not executable is no program.
        std::ofstream(Other() / "lowriter") << "not a program";
        const fs::path checkFile = root_ / "brmwpcheck.txt";
        fs::remove(checkFile);
        if (c.checkLine != "-") std::ofstream(checkFile, std::ios::binary) << c.checkLine << "\r\n";

        RecordingPorts ports;
        for (const std::string& program : c.cannotStart) ports.cannotStart.insert(Bin().string() + program.substr(3));
        EXPECT_EQ(OpenInWordProcessor({document.string()}, Path(), checkFile, ports), 0);

        const auto expand = [&](Argv argv) {
            for (std::string& argument : argv) {
                if (argument == "FILE") argument = document.string();
                if (argument.starts_with("BIN/")) argument = (Bin() / argument.substr(4)).string();
            }
            return argv;
        };
        if (c.started.empty()) {
            EXPECT_TRUE(ports.detached.empty());
        } else {
            ASSERT_FALSE(ports.detached.empty());
            EXPECT_EQ(ports.detached.back(), expand(c.started));
        }
        EXPECT_EQ(ports.ran.empty() ? Argv{} : ports.ran.back(), expand(c.ran));
        EXPECT_TRUE(ports.told.empty());
    }
}

TEST_F(WordProcessorsTest, LauncherSaysWhyNothingOpened) {
    const fs::path document = Document();
    const std::string advice =
        "\n\nInstall a word processor such as LibreOffice Writer; \"Select a different word processor\" in the "
        "Brenmoor's viewing and printing window then lets you choose it.";
    struct Case {
        const char* what;
        Argv arguments;
        bool opener;
        int openerStatus;
        int status;
        std::string told;
    };
    const Case cases[] = {
        {"nothing found", {document.string()}, false, 0, 1,
         "No word processor was found to open '" + document.string() + "'." + advice},
        {"the opener fails", {document.string()}, true, 3, 1,
         "The desktop found no program to open '" + document.string() + "'." + advice},
        {"the file is missing", {(root_ / "gone.tmp").string()}, true, 0, 1,
         "Unable to find the file '" + (root_ / "gone.tmp").string() + "' to open in your word processor."},
        {"no file given", {}, true, 0, 2, "The word processor launcher opens one file, given as its only argument."},
        {"two arguments", {"a", "b"}, true, 0, 2,
         "The word processor launcher opens one file, given as its only argument."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Bin() / "xdg-open");
        if (c.opener) Program(Bin() / "xdg-open");
        RecordingPorts ports;
        ports.runStatus = c.openerStatus;
        EXPECT_EQ(OpenInWordProcessor(c.arguments, Path(), root_ / "brmwpcheck.txt", ports), c.status);
        EXPECT_EQ(ports.told, std::vector<std::string>{c.told});
        EXPECT_TRUE(ports.detached.empty());
    }
}

// A word processor that starts but ends with an error is told with the way
// out; one that cannot start at all leaves the next one to try.
TEST_F(WordProcessorsTest, LauncherTellsWhenTheWordProcessorFails) {
    const fs::path document = Document();
    const std::string advice =
        "\n\nThe Brenmoor's own preview still shows every document: print it from there, or keep it with \"Save as "
        "PDF...\".";
    Program(Bin() / "abiword");
    Program(Bin() / "calligrawords");
    struct Case {
        const char* what;
        StartOutcome outcome;
        std::set<std::string> cannotStart;
        int status;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"still running", StartOutcome::Running, {}, 0, {}},
        {"handed on and ended well", StartOutcome::Finished, {}, 0, {}},
        {"ended with an error", StartOutcome::Failed, {}, 1,
         {"AbiWord ended with an error instead of opening '" + document.string() + "'." + advice}},
        {"the first cannot start", StartOutcome::Running, {"abiword"}, 0, {}},
        {"none can start", StartOutcome::Running, {"abiword", "calligrawords"}, 1,
         {"AbiWord could not be started to open '" + document.string() + "'." + advice}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPorts ports;
        ports.started = c.outcome;
        for (const std::string& name : c.cannotStart) ports.cannotStart.insert((Bin() / name).string());
        EXPECT_EQ(OpenInWordProcessor({document.string()}, Path(), root_ / "brmwpcheck.txt", ports), c.status);
        EXPECT_EQ(ports.told, c.told);
    }
}

// LibreOffice shows a window only through a desktop plugin beside its
// soffice.bin; its no-GUI build has none, and runs without a window.
TEST_F(WordProcessorsTest, LibreOfficeWithoutADesktopPluginIsNotOffered) {
    const fs::path program = root_ / "libreoffice" / "program";
    fs::create_directories(program);
    Program(program / "soffice");
    std::ofstream(program / "soffice.bin") << "binary";
    fs::create_symlink(program / "soffice", Bin() / "soffice");
    Program(Bin() / "lowriter");  // a script beside the link
    Program(Bin() / "abiword");
    struct Case {
        const char* plugin;  // nullptr for none
        bool offered;
    };
    const Case cases[] = {
        {nullptr, false},
        {"libvclplug_svplo.so", false},  // headless only
        {"libvclplug_gtk3lo.so", true},
        {"libvclplug_genlo.so", true},
    };
    const fs::path document = Document();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugin != nullptr ? c.plugin : "no plugin");
        for (const auto& entry : fs::directory_iterator(program)) {
            if (entry.path().filename().string().starts_with("libvclplug_")) fs::remove(entry.path());
        }
        if (c.plugin != nullptr) std::ofstream(program / c.plugin) << "plugin";

        EXPECT_EQ(LibreOfficeCanOpenWindows(Bin() / "lowriter"), c.offered);
        std::vector<std::string> names;
        for (const FoundWordProcessor& choice : SelectorChoices(Path())) names.push_back(choice.wordProcessor->name);
        const std::vector<std::string> offered = {"LibreOffice Writer", "AbiWord"};
        EXPECT_EQ(names, c.offered ? offered : std::vector<std::string>{"AbiWord"});
        EXPECT_EQ(ChosenWordProcessor("soffice --writer", Path()).has_value(), c.offered);

        // The launcher passes over it, also when it is the one chosen.
        const fs::path checkFile = root_ / "brmwpcheck.txt";
        std::ofstream(checkFile, std::ios::binary) << "lowriter\r\n";
        RecordingPorts ports;
        EXPECT_EQ(OpenInWordProcessor({document.string()}, Path(), checkFile, ports), 0);
        ASSERT_EQ(ports.detached.size(), 1u);
        EXPECT_EQ(ports.detached[0].front(), (Bin() / (c.offered ? "lowriter" : "abiword")).string());
    }
}

TEST_F(WordProcessorsTest, SelectorListsWhatIsFoundAndRecordsTheChoice) {
    EXPECT_TRUE(SelectorChoices(Path()).empty());

    for (const char* name : {"soffice", "libreoffice", "calligrawords", "xdg-open"}) Program(Bin() / name);
    const std::vector<FoundWordProcessor> choices = SelectorChoices(Path());
    std::vector<std::string> names;
    for (const FoundWordProcessor& choice : choices) names.push_back(choice.wordProcessor->name);
    EXPECT_EQ(names, (std::vector<std::string>{"LibreOffice Writer", "Calligra Words",
                                               "The desktop's default program for RTF files"}));
    EXPECT_EQ(choices[0].executable, Bin() / "libreoffice");

    const fs::path checkFile = root_ / "brmwpcheck.txt";
    ASSERT_TRUE(WriteChoice(checkFile, *choices[0].wordProcessor));
    EXPECT_EQ(ReadFileBytes(checkFile).value_or("<missing>"), "libreoffice --writer\r\n");
    // What the selector writes, the launcher and the selector read back.
    const auto chosen = ChosenWordProcessor(ReadChoiceLine(checkFile), Path());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->wordProcessor, choices[0].wordProcessor);
    EXPECT_EQ(PreselectedChoice(choices, chosen), 0u);

    ASSERT_TRUE(WriteChoice(checkFile, *choices[2].wordProcessor));
    EXPECT_EQ(ReadFileBytes(checkFile).value_or("<missing>"), "xdg-open\r\n");
    EXPECT_EQ(PreselectedChoice(choices, ChosenWordProcessor(ReadChoiceLine(checkFile), Path())), 2u);
    EXPECT_EQ(PreselectedChoice(choices, std::nullopt), 0u);

    EXPECT_FALSE(WriteChoice(root_ / "no such folder" / "brmwpcheck.txt", *choices[0].wordProcessor));
}

// A program the user browsed for is recorded by its path after a mark, and
// the launcher starts it with the document; the same path without the mark
// is not started.
TEST_F(WordProcessorsTest, AProgramBrowsedForIsRecordedAndStarted) {
    const fs::path program = Other() / "my writer";
    Program(program);
    const fs::path checkFile = root_ / "brmwpcheck.txt";
    ASSERT_TRUE(WriteBrowsedChoice(checkFile, program));
    EXPECT_EQ(ReadFileBytes(checkFile).value_or("<missing>"), "chosen: " + program.string() + "\r\n");
    const auto chosen = ChosenWordProcessor(ReadChoiceLine(checkFile), Path());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->wordProcessor, &ProgramBrowsedFor());
    EXPECT_EQ(chosen->executable, program);

    Program(Bin() / "abiword");
    const fs::path document = Document();
    RecordingPorts ports;
    EXPECT_EQ(OpenInWordProcessor({document.string()}, Path(), checkFile, ports), 0);
    ASSERT_EQ(ports.detached.size(), 1u);
    EXPECT_EQ(ports.detached[0], (Argv{program.string(), document.string()}));

    // Without the mark, or a file that is no program: not taken.
    EXPECT_FALSE(ChosenWordProcessor(program.string(), Path()).has_value());
    std::ofstream(Other() / "notes.txt") << "text";
    EXPECT_FALSE(WriteBrowsedChoice(checkFile, Other() / "notes.txt"));
    EXPECT_FALSE(ChosenWordProcessor("chosen: " + (Other() / "notes.txt").string(), Path()).has_value());
}

TEST_F(WordProcessorsTest, BrowserLauncherOpensOnlyWebAddresses) {
    struct Case {
        std::string address;
        bool accepted;
    };
    const Case cases[] = {
        {"http://www.example.com/", true},
        {"HTTPS://www.example.com/order?x=1&y=2", true},
        {"mailto:support@example.com", true},
        {"MailTo:support@example.com?subject=Brenmoor%202004", true},
        {"http://", false},
        {"mailto:", false},
        {"-x", false},
        {"--help", false},
        {"/etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"www.example.com", false},
        {"ftp://example.com/", false},
        {"http://example.com/ --help", false},
        {"http://example.com/\n-x", false},
        {"", false},
    };
    Program(Bin() / "xdg-open");
    const std::string opener = (Bin() / "xdg-open").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(IsWebAddress(c.address), c.accepted);
        RecordingPorts ports;
        EXPECT_EQ(OpenWebAddress({c.address}, Path(), ports), c.accepted ? 0 : 2);
        if (c.accepted) {
            EXPECT_EQ(ports.ran, std::vector<Argv>{Argv({opener, c.address})});
            EXPECT_TRUE(ports.told.empty());
        } else {
            EXPECT_TRUE(ports.ran.empty());
            EXPECT_EQ(ports.told, std::vector<std::string>{
                                      "Only web addresses (http: or https:) and e-mail addresses (mailto:) can be "
                                      "opened here; not '" + c.address + "'."});
        }
    }

    RecordingPorts failing;
    failing.runStatus = 4;
    EXPECT_EQ(OpenWebAddress({"https://example.com/"}, Path(), failing), 1);
    EXPECT_EQ(failing.told,
              std::vector<std::string>{"Unable to load your internet browser for 'https://example.com/'."});

    RecordingPorts nothing;
    EXPECT_EQ(OpenWebAddress({}, Path(), nothing), 2);
    fs::remove(Bin() / "xdg-open");
    EXPECT_EQ(OpenWebAddress({"https://example.com/"}, Path(), nothing), 1);
    EXPECT_TRUE(nothing.ran.empty());
    EXPECT_EQ(nothing.told.size(), 2u);
}

#ifdef BRENMOOR_LAUNCHER_EXE
// The real brm-wp, copied with its own check file, on a PATH holding fake
// word processors that write down the arguments they were given.
TEST_F(WordProcessorsTest, LauncherProgramHandsTheWholePathToTheWordProcessor) {
    const fs::path launcher = root_ / "brm-wp";
    fs::copy_file(BRENMOOR_LAUNCHER_EXE, launcher);
    const fs::path record = root_ / "arguments.txt";
    const std::string part = record.string() + ".part";
    const std::string script =
        "#!/bin/sh\nPATH=/usr/bin:/bin\n"
        "{ printf '%s\\n' \"$0\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + part + "'\n"
        "mv '" + part + "' '" + record.string() + "'\n";
    Program(Bin() / "lowriter", script);
    Program(Bin() / "abiword", script);
    std::ofstream(root_ / "brmwpcheck.txt", std::ios::binary) << "abiword\r\n";
    const fs::path document = Document();

    const auto runLauncher = [&](const fs::path& file) {
        // No display: the launcher cannot show a message box, only write to stderr.
        const std::string command = "env -i PATH='" + Bin().string() + "' '" + launcher.string() + "' '" +
                                    file.string() + "' 2>'" + (root_ / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(runLauncher(document), 0);
    std::optional<std::string> recorded;
    for (int i = 0; i < 200 && !(recorded = ReadFileBytes(record)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(recorded.value_or("<nothing started>"), (Bin() / "abiword").string() + "\n" + document.string() + "\n");

    EXPECT_NE(runLauncher(root_ / "gone.tmp"), 0);
    EXPECT_EQ(ReadFileBytes(root_ / "stderr.txt").value_or(""),
              "Brenmoor 2004 - Word Processor: Unable to find the file '" + (root_ / "gone.tmp").string() +
                  "' to open in your word processor.\n");

    // A word processor that ends with an error at once is told; one that
    // keeps running is left to run.
    Program(Bin() / "abiword", "#!/bin/sh\nexit 3\n");
    EXPECT_EQ(runLauncher(document), 1);
    EXPECT_EQ(ReadFileBytes(root_ / "stderr.txt").value_or("").substr(0, 64),
              "Brenmoor 2004 - Word Processor: AbiWord ended with an error inst");
    Program(Bin() / "abiword", "#!/bin/sh\nexec /bin/sleep 10 </dev/null >/dev/null 2>&1\n");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runLauncher(document), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
}
#endif

}  // namespace
}  // namespace brenmoor
