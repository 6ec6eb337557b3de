#pragma once

#include <string>
#include <vector>

namespace brenmoor {

// Starts outside programs that ship beside this one (by name, in the program
// directory, with an argument list — never through a shell) and brings
// running programs' windows to the front.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // False when the program could not be started.
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // False when no window has that title.
    virtual bool BringToFront(const std::string& windowTitle) = 0;
};

}  // namespace brenmoor
