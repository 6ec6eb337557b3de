// brenmoor-start PROGRAM [ARGUMENT...]: what the installed `wbrm04` and
// `brenmoor-calc` commands run. Prepares the user's program folder from the
// installed copy beside this program, then starts PROGRAM with it:
//   wbrm04         started in the folder, which becomes its program folder;
//                  a client file named relative to where the command was
//                  given is handed over with its full path
//   brenmoor-calc  calculates with the folder's tables

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "ProgramFolder.h"
#include "core/ProgramVersion.h"

namespace {

namespace fs = std::filesystem;

int Start(const fs::path& executable, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(executable.c_str(), argv.data());
    std::fprintf(stderr, "brenmoor-start: cannot start %s: %s\n", executable.c_str(), std::strerror(errno));
    return 127;
}

constexpr const char* kUsage =
    "usage: brenmoor-start wbrm04|brenmoor-calc [ARGUMENT...]\n"
    "       brenmoor-start --help | --version\n"
    "Prepares the user's program folder from the installed copy, then starts the\n"
    "program with it; the arguments are handed to the program.\n";

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : "";
    if (argc == 2 && (program == "--help" || program == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && program == "--version") {
        std::printf("%s\n", brenmoor::VersionLine("brenmoor-start").c_str());
        return 0;
    }
    if (program != "wbrm04" && program != "brenmoor-calc") {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::error_code error;
    const fs::path installed = fs::read_symlink("/proc/self/exe", error).parent_path();
    if (error) {
        std::fprintf(stderr, "brenmoor-start: cannot find the installed program: %s\n", error.message().c_str());
        return 1;
    }
    const fs::path folder = brenmoor::DefaultUserProgramFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "brenmoor-start: neither XDG_DATA_HOME nor HOME is set\n");
        return 1;
    }
    const brenmoor::PreparedFolder prepared = brenmoor::PrepareProgramFolder(installed, folder);
    if (!prepared.ok) {
        std::fprintf(stderr, "brenmoor-start: %s\n", prepared.failure.c_str());
        return 1;
    }

    if (program == "brenmoor-calc") {
        std::vector<std::string> arguments = {program, "--program-dir", folder.string()};
        arguments.insert(arguments.end(), argv + 2, argv + argc);
        return Start(installed / program, arguments);
    }
    const fs::path caller = fs::current_path(error);
    std::vector<std::string> arguments = {program};
    for (int i = 2; i < argc; ++i) {
        const fs::path argument(argv[i]);
        const bool namesAFile = argv[i][0] != '-' && argument.is_relative() && !caller.empty() &&
                                fs::exists(caller / argument, error);
        arguments.push_back(namesAFile ? (caller / argument).lexically_normal().string() : argument.string());
    }
    if (::chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "brenmoor-start: cannot enter %s: %s\n", folder.c_str(), std::strerror(errno));
        return 1;
    }
    return Start(folder / program, arguments);
}
