#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace brenmoor {

// brenmoor-calc [field=value ...] [--json] [--program-dir DIR]
//
// Starts from a fresh case, sets the named inputs, recalculates with the
// guideline tables of the program directory and prints the result. Returns
// the exit status: 0 done, 2 bad arguments, 3 a table could not be read.
int RunCalcCommand(const std::vector<std::string>& arguments, const std::filesystem::path& defaultProgramDirectory,
                   std::ostream& out, std::ostream& err);

}  // namespace brenmoor
