#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/model/SupportCase.h"
#include "core/model/CalculationResult.h"
#include "core/storage/ClientFileOpening.h"
#include "core/storage/ClientFileSaving.h"

namespace brenmoor {

struct Session;
class FileChooser;

// What the client-files page holds that the commands read; none of it is
// part of the case. The folder of the page is the session's
// display.clientFilesFolder.
struct ClientFilesPage {
    // "Password Protect File   When Saving".
    bool passwordProtect = false;
    // The file name highlighted in the file list of the page's folder; empty
    // when none is.
    std::string highlightedFile;
    // The file list stays hidden until DELETE A FILE is pressed.
    bool fileListVisible = false;
};

// Asked when a protected case is saved with the box unticked.
inline constexpr const char* kRemovePasswordQuestion = "Remove the password from this file?";

// Whether the case on screen is protected: the box shows this.
bool CaseIsProtected(const Session& session);

// The file type the open and save dialogs offer first.
inline constexpr const char* kClientFilesFilter = "Client files (*.brm)";

enum class SaveOutcome { Saved, Cancelled, Failed };
enum class DeleteOutcome { NothingHighlighted, Kept, Deleted, Failed };

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Cancelled;
    std::filesystem::path file;  // where it was saved
};

// "SAVE A FILE": asks for the file (client files only, starting in the
// page's folder), settles its ".brm" name, asks before
// overwriting (saying so when the file this program opened or last saved was
// changed by someone else since) and, when the page says so, for a password
// twice (in masked boxes); a protected case keeps its password without
// asking, and with the box unticked asks whether to remove it (No keeps it).
// Then writes the case, encrypted when it has a password. A save that fails says so
// with the system's reason and leaves any old file as it was. Paths in its
// messages are shown as they are on disk.
SaveResult SaveClientFile(Session& session, FileChooser& chooser, const ClientFilesPage& page);

// Asked before a command replaces a case that has changes not saved.
inline constexpr const char* kUnsavedChangesTitle = "CLEARING ALL INFORMATION!";
inline constexpr const char* kUnsavedChangesQuestion =
    "All information will be erased!\n\nThe case on the screen has changes that have not been saved. Do you want "
    "to save them first?";

// Before a command replaces the case: when it has changes that are not
// saved, asks whether to save them first. Yes saves (as SAVE A FILE does;
// a save that does not happen keeps the case), No lets them go, Cancel
// keeps the case. True when the case may be replaced.
bool MayReplaceCase(Session& session, FileChooser& chooser, const ClientFilesPage& page);

// "OPEN A FILE" (and a double click in the file list, which highlights the
// file first): asks before replacing a case with unsaved changes, then for
// the file (client files first, starting in the page's folder) and opens it
// as OpenClientFileAt does.
OpenOutcome OpenClientFile(Session& session, FileChooser& chooser, const ClientFilesPage& page);

// A file chosen elsewhere (the re-check's double click, the command line):
// asks before replacing a case with unsaved changes, then opens it.
OpenOutcome OpenClientFileReplacingCase(Session& session, FileChooser& chooser, const ClientFilesPage& page,
                                        const std::filesystem::path& file);

// Opens a client file into the session's case: refuses DOS-edition files,
// tells about 1999 files, asks for a password when the file has one and
// reads every value with recalculation held off. Whenever anything was read
// the case is then recalculated once, with the split pass; a complete
// opening also selects the parent names section and says who is who (the
// page gives way to that section). The read errors of an opening are told
// in one message: what is wrong with which file, then their diagnostics.
OpenOutcome OpenClientFileAt(Session& session, const std::filesystem::path& file);

// "DELETE A FILE": shows the file list; deletes the highlighted file of the
// page's folder once the user confirms.
DeleteOutcome DeleteClientFile(Session& session, ClientFilesPage& page);

// "HELP!" (or a click on the page's empty area): the page's help message.
void ShowClientFilesHelp(Session& session);

}  // namespace brenmoor
