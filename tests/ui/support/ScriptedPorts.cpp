/*
 * Gives each ProgramFolder a fresh temporary directory, named by process id and a per-process
 * counter. It holds every data file except README.md, and is removed on destruction.
 */
#include "support/ScriptedPorts.h"

#include <unistd.h>

namespace brenmoor::uitest {

ProgramFolder::ProgramFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("brenmoor-ui-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A leftover folder of the same name is emptied away first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    for (const auto& entry : std::filesystem::directory_iterator(BRENMOOR_DATA_DIR)) {
        if (entry.path().filename() != "README.md") std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
    }
}

ProgramFolder::~ProgramFolder() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, error);
}

}  // namespace brenmoor::uitest
