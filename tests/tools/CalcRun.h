#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CalcCommand.h"

namespace brenmoor::testing {

// One run of the calculator in-process: its exit status and what it printed.
struct CalcRun {
    int status;
    std::string out;
    std::string err;
};

inline CalcRun RunCalc(const std::vector<std::string>& arguments, const std::filesystem::path& programDirectory) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCalcCommand(arguments, programDirectory, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace brenmoor::testing
