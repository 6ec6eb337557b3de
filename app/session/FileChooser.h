#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brenmoor {

// One entry of a dialog's file type list: "Brenmoor Files (*.brm, *.dat)"
// with the patterns "*.brm;*.dat".
struct FileTypeFilter {
    std::string description;
    std::string patterns;
};

// What an open or save dialog shows when it comes up.
struct FileDialogRequest {
    std::string title;
    std::vector<FileTypeFilter> filters;  // in the order shown; may be empty
    std::filesystem::path folder;         // the initial folder
    std::filesystem::path fileName;       // proposed file, with or without its folder; may be empty
    // Open: only an existing file can be chosen.
    bool fileMustExist = false;
    // Save: the dialog asks before a new file is created. The dialog itself
    // never asks about overwriting; the caller does that with its own text.
    bool askBeforeCreating = false;
};

// The system's open and save dialogs. The windows implement it with
// QFileDialog, the tests answer from a queue. Nothing means cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual std::optional<std::filesystem::path> ChooseFileToOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> ChooseFileToSave(const FileDialogRequest& request) = 0;
};

}  // namespace brenmoor
