/*
 * Holds the dialog steps around a re-check of all cases: collecting passwords for files that
 * stayed locked, saving the result rows as CSV, and wording why the tables before the change
 * cannot be used. The functions share no state. The password list pairs each protected row's file
 * path with the password the user typed.
 */
#include "session/RecheckCommands.h"

#include <system_error>

#include "core/engine/GuidelineTable.h"
#include "core/recheck/RecheckReport.h"
#include "session/CsvFileChoice.h"
#include "session/FileChooser.h"
#include "session/UserDialogs.h"

namespace brenmoor {

namespace fs = std::filesystem;

std::vector<std::pair<fs::path, std::string>> AskRecheckPasswords(UserDialogs& dialogs,
                                                                   const std::vector<RecheckRow>& rows) {
    std::vector<const RecheckRow*> locked;
    for (const RecheckRow& row : rows) {
        if (row.status == RecheckStatus::Protected) locked.push_back(&row);
    }
    std::vector<std::pair<fs::path, std::string>> given;
    if (locked.empty()) return given;
    // Picks singular or plural wording: one file gives "One client file is ... was", three give "3
    // client files are ... were".
    const std::string count = locked.size() == 1 ? "One client file is" : std::to_string(locked.size()) + " client files are";
    if (!dialogs.AskYesNo(count + " password protected and " + (locked.size() == 1 ? "was" : "were") +
                              " not opened.\n\nDo you want to enter " + (locked.size() == 1 ? "its password?" : "their passwords?"),
                          kRecheckTitle, true, MessageIcon::Question)) {
        // Declining asks for no passwords and returns the empty list.
        return given;
    }
    for (const RecheckRow* row : locked) {
        auto password = dialogs.AskPassword("The client file " + row->fileName +
                                                " is password protected.\n\nPlease enter its password, or leave the "
                                                "box empty to skip this file.",
                                            kRecheckTitle);
        // A cancelled box (no value) and an empty answer both skip the file, so the result can be
        // shorter than the locked list, or empty.
        if (password && !password->empty()) given.emplace_back(row->file, std::move(*password));
    }
    return given;
}

bool SaveRecheckAsCsv(UserDialogs& dialogs, FileChooser& chooser, const fs::path& folder,
                      const std::vector<RecheckRow>& rows) {
    const std::string title = "Save as CSV";
    const auto file = ChooseCsvFileToSave(dialogs, chooser, title, folder, "Re-check.csv");
    if (!file) return false;
    // WriteRecheckCsv fills this when writing fails, so the message can say why.
    std::error_code why;
    if (!WriteRecheckCsv(*file, rows, &why)) {
        dialogs.ShowMessage("The table could not be saved as " + file->string() + ".\n" + why.message(), title,
                            MessageIcon::Exclamation);
        return false;
    }
    return true;
}

std::string RecheckTablesRefusal(const fs::path& tablesBefore) {
    if (tablesBefore.empty()) return "Please name the folder that holds the guideline tables before the change.";
    // A size of 5 means none of brmnoc1 ... brmnoc5 can be used; if even one is usable, the
    // refusal stays empty and the re-check goes on.
    if (UnusableGuidelineTables(tablesBefore).size() == 5) {
        return "The folder " + tablesBefore.string() +
               " holds no guideline tables (brmnoc1 ... brmnoc5). Please name the folder of the tables before the "
               "change.";
    }
    return {};
}

std::string NoPreviousTablesText(const fs::path& programDirectory) {
    return "No earlier guideline tables were kept in " + (programDirectory / "previous-tables").string() +
           ". Name the folder of the tables before the change and press Re-check.";
}

}  // namespace brenmoor
