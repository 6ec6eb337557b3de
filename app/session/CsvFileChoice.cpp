/*
 * Asks where to save a CSV table: a save dialog with a CSV filter and a proposed name, ".csv"
 * added when the chosen name has no ending, and a yes/no question before an existing file is
 * replaced. An empty path means a cancel.
 */
#include "session/CsvFileChoice.h"

#include <system_error>

#include "session/FileChooser.h"
#include "session/UserDialogs.h"

namespace brenmoor {

namespace fs = std::filesystem;

std::optional<fs::path> ChooseCsvFileToSave(UserDialogs& dialogs, FileChooser& chooser, const std::string& title,
                                            const fs::path& folder, const std::string& proposedName) {
    FileDialogRequest request;
    request.title = title;
    request.filters = {{"CSV Files (*.csv)", "*.csv"}, {"All Files (*.*)", "*.*"}};
    request.folder = folder;
    // The proposed name is joined to the folder, so the dialog starts there with that name filled
    // in.
    request.fileName = folder / proposedName;
    const auto chosen = chooser.ChooseFileToSave(request);
    if (!chosen || chosen->empty()) return std::nullopt;
    fs::path file = *chosen;
    // A name with any other ending, such as table.txt, keeps that ending.
    if (!file.has_extension()) file += ".csv";
    std::error_code error;
    // If existence cannot be checked, the error is swallowed and exists returns false, so no
    // question is asked.
    if (fs::exists(file, error) &&
        !dialogs.AskYesNo(file.string() + " already exists.\n\nDo you want to replace it?", title, false,
                          MessageIcon::Question)) {
        return std::nullopt;
    }
    return file;
}

}  // namespace brenmoor
