#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace brenmoor {

// brenmoor-calc [CASE.brm] [field=value ...] [--json] [--dump-case]
//               [--password-file F] [--program-dir DIR]
//               [--document form1|form2|cover|analysis|affidavit|missing]
//               [-o OUT.rtf] [--every-other-year NC_COUNT,NC_STATUS,C_COUNT,C_STATUS]
//
// Starts from a fresh case, or from a client file opened as the program
// opens it, sets the named inputs, recalculates with the guideline tables of
// the program directory and prints the result; --dump-case prints the case's
// inputs instead. Values may carry line breaks as \n (a backslash as \\).
// --document writes that document to OUT.rtf with the bytes the program's
// preview gets, or to OUT.pdf as Save as PDF writes it (brenmoor-pdf beside
// the program paints it; the missing information report is printed instead);
// --every-other-year makes Form 1 the two-year form with next year's claims.
// brenmoor-calc --recheck FOLDER ... re-checks a folder of client files
// (see RecheckCommand.h); brenmoor-calc --compare OURS THEIRS ... compares
// two client files (see CompareCommand.h).
// Returns the exit status: 0 done, 2 bad arguments, 3 a client file or a
// table could not be read or was refused, a document could not be made or
// its file could not be written.
int RunCalcCommand(const std::vector<std::string>& arguments, const std::filesystem::path& defaultProgramDirectory,
                   std::ostream& out, std::ostream& err);

// Asks for a client file's password; nothing when nobody answers.
using PasswordPrompt = std::function<std::optional<std::string>(const std::string& prompt)>;

// The same, with the password question answered by `askPassword` instead of
// the terminal.
int RunCalcCommand(const std::vector<std::string>& arguments, const std::filesystem::path& defaultProgramDirectory,
                   std::ostream& out, std::ostream& err, const PasswordPrompt& askPassword);

// Asks on the controlling terminal with echo off; nothing without one.
std::optional<std::string> AskPasswordOnTerminal(const std::string& prompt);

}  // namespace brenmoor
