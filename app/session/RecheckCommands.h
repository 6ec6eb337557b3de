#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/recheck/CaseRecheck.h"

namespace brenmoor {

class FileChooser;
class UserDialogs;

inline constexpr const char* kRecheckTitle = "Re-check all cases";

// After a re-check, when files were not opened for want of their password:
// asks once whether the user wants to give the passwords, and then for each
// such file its password in a masked box (an empty answer leaves that file
// out). The files with the password given, in the order of the rows.
std::vector<std::pair<std::filesystem::path, std::string>> AskRecheckPasswords(UserDialogs& dialogs,
                                                                                const std::vector<RecheckRow>& rows);

// "Save as CSV...": asks where (starting in `folder`), asks before replacing
// a file, and writes the rows as CSV. False when cancelled or when the file
// could not be written (the user is told why).
bool SaveRecheckAsCsv(UserDialogs& dialogs, FileChooser& chooser, const std::filesystem::path& folder,
                      const std::vector<RecheckRow>& rows);

// Why the tables before cannot be used for a re-check, for the user; empty
// when they can (at least one of brmnoc1 ... brmnoc5 is there).
std::string RecheckTablesRefusal(const std::filesystem::path& tablesBefore);

// What the re-check window says when the program folder holds no earlier
// tables to compare with.
std::string NoPreviousTablesText(const std::filesystem::path& programDirectory);

}  // namespace brenmoor
