#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace brenmoor {

// brenmoor-calc --recheck FOLDER [--tables-before DIR] [--csv FILE] [--json]
//               [--subfolders] [--password-file FILE] [--program-dir DIR]
//
// Re-checks every client file of FOLDER (and of its subfolders with
// --subfolders): each is read as the program opens it, without questions and
// without writing to it, and calculated with the guideline tables before (the
// newest set kept under the program directory's previous-tables/, or DIR)
// and the tables now (the program directory's). Prints the rows as a table
// and a summary line; --json prints them as one JSON object instead, and
// --csv writes them as CSV to FILE ("-": to the output instead of the table).
// A protected file is opened only with a password of --password-file (one
// per line, each tried in turn). Returns 0 when the rows were printed, 2 for
// bad arguments, 3 when the folder, the tables, the password file or the CSV
// file could not be used.
int RunRecheckCommand(const std::vector<std::string>& arguments, const std::filesystem::path& defaultProgramDirectory,
                      std::ostream& out, std::ostream& err);

}  // namespace brenmoor
