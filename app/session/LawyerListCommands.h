#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brenmoor {

class UserDialogs;

// "Add": asks for the name and the PIN, confirms, puts the new line into the
// sorted list and rewrites the file. Returns the new line's place in the
// list, or nothing when the user stopped or the file could not be written
// (the failure is reported; the list then already holds the new line).
std::optional<std::size_t> AddLawyer(std::vector<std::string>& list, const std::filesystem::path& programDirectory,
                                     UserDialogs& dialogs);

// "Delete": with a selected entry asks and removes it on OK; the file is
// rewritten from the list whatever the answer. Failures are ignored.
void DeleteLawyer(std::vector<std::string>& list, std::optional<std::size_t> selected,
                  const std::filesystem::path& programDirectory, UserDialogs& dialogs);

// "Help!" and the window's three labels.
void ShowLawyerListHelp(UserDialogs& dialogs);

}  // namespace brenmoor
