#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace brenmoor {

class FileChooser;
class UserDialogs;

// Where a table is to be saved as CSV: the save dialog on `folder` with
// `proposedName`, ".csv" added to a name without an ending, and the question
// before an existing file is replaced. Nothing when the user cancelled.
std::optional<std::filesystem::path> ChooseCsvFileToSave(UserDialogs& dialogs, FileChooser& chooser,
                                                         const std::string& title,
                                                         const std::filesystem::path& folder,
                                                         const std::string& proposedName);

}  // namespace brenmoor
