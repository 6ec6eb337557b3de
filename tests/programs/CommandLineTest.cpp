// Every program of ours answers --help and --version and refuses an option it
// does not know, the way command-line users expect: the usage on standard
// output and 0 when asked for, the version line on standard output and 0, and
// the usage on standard error with 2 for an unknown option.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/ProgramVersion.h"

namespace {

namespace fs = std::filesystem;

struct Program {
    const char* name;
    const char* executable;
};

const Program kPrograms[] = {
    {"wbrm04", BRENMOOR_WBRM04_EXE},
    {"Brenmoor-Internet-Update", BRENMOOR_UPDATER_EXE},
    {"brenmoor-calc", BRENMOOR_CALC_EXE},
    {"brm-wp", BRENMOOR_LAUNCHER_EXE},
    {"brmwpselect", BRENMOOR_SELECTOR_EXE},
    {"urlproxy", BRENMOOR_URLPROXY_EXE},
    {"brm-update-publish", BRENMOOR_PUBLISH_EXE},
    {"brenmoor-start", BRENMOOR_START_EXE},
    {"brenmoor-manual", BRENMOOR_MANUAL_EXE},
};

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Runs the program with one argument, with no display to be had: none of
// these answers may need one.
ProgramRun RunWith(const Program& program, const std::string& argument) {
    const fs::path folder = fs::temp_directory_path() / ("brenmoor-command-line-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string command = "cd '" + folder.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '" +
                                program.executable + "' " + argument + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(folder / "out.txt");
    run.err = ReadAll(folder / "err.txt");
    fs::remove_all(folder);
    return run;
}

TEST(ProgramCommandLines, HelpPrintsTheUsageOnStandardOutput) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const ProgramRun run = RunWith(program, "--help");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(Lower(run.out).find("usage: " + Lower(program.name)), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("--version"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST(ProgramCommandLines, VersionNamesTheProgramTheBuildsVersionAndTheTaxYear) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const ProgramRun run = RunWith(program, "--version");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, std::string(program.name) + " " + brenmoor::ProgramVersion() + " (tax year 2004)\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(ProgramCommandLines, AnUnknownOptionIsRefusedWithTheUsageOnStandardError) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const ProgramRun run = RunWith(program, "--no-such-option");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(Lower(run.err).find("usage: " + Lower(program.name)), std::string::npos) << run.err;
    }
}

}  // namespace
