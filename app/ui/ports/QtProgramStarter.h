#pragma once

#include <filesystem>
#include <functional>

#include "session/ProgramStarter.h"

namespace brenmoor {

// Starts outside programs with QProcess and an argument list, never a shell.
// A program is looked for in the program directory first, then on the
// search path, and runs with the program directory as its working folder.
class QtProgramStarter : public ProgramStarter {
public:
    explicit QtProgramStarter(std::function<std::filesystem::path()> programDirectory);

    bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
    // Windows of other programs cannot be reached portably from here, so
    // this only says that none was found; callers then start the program.
    bool BringToFront(const std::string& windowTitle) override;

private:
    std::function<std::filesystem::path()> programDirectory_;
};

}  // namespace brenmoor
