#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace brenmoor {

// brenmoor-calc --compare OURS.brm THEIRS.brm [--json] [--csv FILE]
//               [--password-file FILE ...] [--program-dir DIR]
//
// Compares two client files, ours and the other side's, each opened as the
// program opens it and calculated with the guideline tables of the program
// directory: both supports, every input that differs with both values, and
// for each the support with only that input taken from theirs, largest
// effect first, with what the inputs do together; inputs that reach no
// figure are listed apart. Prints a table; --json prints one JSON object
// instead, and --csv writes the table as CSV to FILE ("-": to the output
// instead of the table). A protected file is opened with a password of the
// password files (one per line, each tried in turn), or without them asks
// `askPassword`. Returns 0 when the comparison was printed, 2 for bad
// arguments, 3 when a file, the tables or the CSV file could not be used.
int RunCompareCommand(const std::vector<std::string>& arguments, const std::filesystem::path& defaultProgramDirectory,
                      std::ostream& out, std::ostream& err,
                      const std::function<std::optional<std::string>(const std::string& prompt)>& askPassword);

}  // namespace brenmoor
