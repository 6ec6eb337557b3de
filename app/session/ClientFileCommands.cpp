#include "session/ClientFileCommands.h"

#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "core/model/AffidavitData.h"
#include "session/CaseCommands.h"
#include "session/MainScreenInputs.h"
#include "session/Session.h"
#include "session/UserDialogs.h"
#include "session/Recalculate.h"
#include "core/engine/SplitCustody.h"
#include "session/SplitCustodyCommands.h"
#include "core/storage/ClientFile.h"
#include "session/FileChooser.h"
#include "core/storage/FilePassword.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNotSaved = "The file has not been saved";
// "- Parent Names" of the main screen's section list.
constexpr int kParentNamesSection = 1;

void Show(Session& session, const std::string& text, const std::string& title = {},
          MessageIcon icon = MessageIcon::None) {
    if (session.dialogs != nullptr) session.dialogs->ShowMessage(text, title, icon);
}

bool AskYesNoDefaultNo(Session& session, const std::string& text, const std::string& title) {
    return session.dialogs != nullptr && session.dialogs->AskYesNo(text, title, false);
}

std::optional<std::string> AskText(Session& session, const std::string& prompt) {
    if (session.dialogs == nullptr) return std::nullopt;
    auto answer = session.dialogs->AskText(prompt, {});
    if (answer && answer->empty()) return std::nullopt;
    return answer;
}


std::string TrimBlanks(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    const std::string_view tail = text.substr(text.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(tail[i]) != lower(ending[i])) return false;
    }
    return true;
}

// The diagnostic of a read error: where the program runs, the file, the
// error number and the step of reading that failed.
void ShowReadError(Session& session, const fs::path& file, int errorNumber, ReadStep step) {
    Show(session, session.programDirectory.string() + "--" + file.string() + "\n" + std::to_string(errorNumber) +
                      "\n" + std::to_string(static_cast<int>(step)),
         {}, MessageIcon::Critical);
}

// The whole file, or the diagnostic of why it could not be had.
std::optional<std::string> LoadFile(Session& session, const fs::path& file) {
    std::error_code error;
    const auto status = fs::status(file, error);
    if (!fs::exists(status)) {
        ShowReadError(session, file, kErrorFileNotFound, ReadStep::CountLines);
        Show(session, UpperCase(file.string()) + "  -  NOT FOUND");
        return std::nullopt;
    }
    // Only a regular file: a pipe or a device could keep the program
    // waiting for ever.
    if (!fs::is_regular_file(status)) {
        ShowReadError(session, file, kErrorFileAccess, ReadStep::CountLines);
        return std::nullopt;
    }
    const auto size = fs::file_size(file, error);
    if (!error && size > kLargestClientFile) {
        ShowReadError(session, file, kErrorFileTooLarge, ReadStep::CountLines);
        return std::nullopt;
    }
    auto bytes = ReadFileBytes(file);
    if (!bytes || bytes->size() > kLargestClientFile) {
        ShowReadError(session, file, bytes ? kErrorFileTooLarge : kErrorFileAccess, ReadStep::CountLines);
        return std::nullopt;
    }
    return bytes;
}

// Everything after the reading: the flag cleared, then (a complete opening
// shows the parent names) one recalculation and the split pass, since the
// case may have changed even when the reading stopped early.
void FinishReading(Session& session, bool complete) {
    session.loadingFlag = false;
    if (complete) session.display.selectedSection = kParentNamesSection;
    Recalculate(session);
    RecalculateSplit(session);
    if (complete) ShowWhoIsWho(session);
}

OpenOutcome ReadIntoSession(Session& session, const fs::path& file) {
    auto bytes = LoadFile(session, file);
    if (!bytes) return OpenOutcome::Unreadable;
    ClientFileReader reader(std::move(*bytes));
    bytes.reset();

    if (reader.Layout() == ClientFileLayout::DosEdition) {
        Show(session,
             "This file was produced by the Brenmoor DOS program and is no longer supported.\n\n"
             "You can, however, open this file and save it in 2001 or previous year versions of the Brenmoor.");
        return OpenOutcome::DosEdition;
    }
    if (reader.Failure()) {  // not even a first line
        ShowReadError(session, file, reader.Failure()->errorNumber, reader.Failure()->step);
        return OpenOutcome::ReadError;
    }
    if (reader.Layout() == ClientFileLayout::Unknown) {
        // Nothing of such a file is read; saying so keeps the user from
        // taking the unchanged case for the file's.
        Show(session, "The file " + UpperCase(file.string()) + " is not a Brenmoor client file.", {},
             MessageIcon::Exclamation);
        return OpenOutcome::NotAClientFile;
    }

    session.loadingFlag = true;
    if (reader.Layout() == ClientFileLayout::Edition1999) Show(session, "This is a 1999 Brenmoor file");

    // The values go to the case only once the password has been given, so
    // that nothing of a protected file (not even what a reset keeps, such as
    // the school districts) stays behind after a wrong answer.
    SupportCase staged = session.supportCase;
    const bool mainBlockRead = reader.ReadMainBlock(staged);
    if (!mainBlockRead) ShowReadError(session, file, reader.Failure()->errorNumber, reader.Failure()->step);

    // The password line is reached unless the file ended before it.
    staged.filePassword.clear();
    if (const auto& stored = reader.PasswordLine(); stored && !PasswordLineIsEmpty(*stored)) {
        const auto typed = AskText(session, "This file is password protected. \n\nPlease enter the password...");
        if (!typed || !PasswordMatches(*stored, *typed)) {
            session.loadingFlag = false;
            ResetCase(session);
            Show(session, "The password you entered was not correct!");
            return OpenOutcome::WrongPassword;
        }
        staged.filePassword = *typed;
    }
    session.supportCase = std::move(staged);
    SupportCase& supportCase = session.supportCase;

    // The lists of the current layout follow "begin stream"; they are read
    // even after an error above, so that files lacking trailing values
    // still bring their lists.
    bool complete = mainBlockRead;
    if (reader.Layout() == ClientFileLayout::Current) {
        complete = reader.ReadListSection(supportCase);
        if (!complete) ShowReadError(session, file, reader.Failure()->errorNumber, reader.Failure()->step);
    }
    SuppressSuggestionsAfterOpening(supportCase.affidavit);

    FinishReading(session, complete);
    return complete ? OpenOutcome::Opened : OpenOutcome::ReadError;
}

}  // namespace

bool WriteClientFile(const fs::path& file, const SupportCase& supportCase, const CalculationResult& result,
                     std::optional<double> affidavitTotalAssets) {
    std::string passwordLine;
    if (!supportCase.filePassword.empty()) {
        auto hashed = HashFilePassword(supportCase.filePassword);
        if (!hashed) return false;
        passwordLine = std::move(*hashed);
    }
    return WriteTextLinesSafely(file, ClientFileLines(supportCase, result, passwordLine, affidavitTotalAssets));
}

SaveResult SaveClientFile(Session& session, FileChooser& chooser, const ClientFilesPage& page) {
    FileDialogRequest request;
    request.title = "Save File";
    request.folder = session.display.clientFilesFolder;
    if (!page.highlightedFile.empty()) request.fileName = request.folder / page.highlightedFile;
    request.askBeforeCreating = true;
    const auto chosen = chooser.ChooseFileToSave(request);
    if (!chosen) return {SaveOutcome::Cancelled, {}};

    std::string path = TrimBlanks(chosen->string());
    if (path.empty()) return {SaveOutcome::Cancelled, {}};
    bool renamed = true;
    if (EndsWithIgnoringCase(path, ".dat")) {
        path.replace(path.size() - 4, 4, ".brm");
    } else if (!EndsWithIgnoringCase(path, ".brm")) {
        path += ".brm";
    } else {
        renamed = false;
    }
    if (renamed) {
        Show(session, "The file name will be saved with the extension BRM.\n\nYour data file has been renamed to " +
                          UpperCase(path));
    }
    const fs::path file(path);

    std::error_code error;
    if (fs::exists(file, error) &&
        !AskYesNoDefaultNo(session,
                           "The file " + UpperCase(path) +
                               " aready exists.\n\nAre you absolutely sure you want to overwrite it?",
                           "Overwrite file?")) {
        return {SaveOutcome::Cancelled, {}};
    }

    std::string password;
    while (page.passwordProtect) {
        const auto first = AskText(session, "Enter a password for this file or press CANCEL to skip the password");
        if (!first) {
            Show(session, kNotSaved);
            return {SaveOutcome::Cancelled, {}};
        }
        const auto second = AskText(session, "Enter the password again...");
        if (!second) {
            Show(session, kNotSaved);
            return {SaveOutcome::Cancelled, {}};
        }
        if (*first == *second) {
            password = *first;
            break;
        }
        Show(session, "You typed two different passwords. Please try again.");
    }
    session.supportCase.filePassword = password;

    bool written = false;
    try {
        written = WriteClientFile(file, session.supportCase, session.result, session.affidavitTotalAssets);
    } catch (const std::bad_alloc&) {
        written = false;
    }
    if (!written) {
        Show(session, kNotSaved, {}, MessageIcon::Critical);
        return {SaveOutcome::Failed, file};
    }
    Show(session, "The file  " + UpperCase(path) + "  has been saved", "File Saved Successfully");
    return {SaveOutcome::Saved, file};
}

OpenOutcome OpenClientFile(Session& session, FileChooser& chooser, const ClientFilesPage& page) {
    FileDialogRequest request;
    request.title = "Open Client File";
    request.filters = {{"Brenmoor Files (*.brm, *.dat)", "*.brm;*.dat"}, {"All Files (*.*)", "*.*"}};
    request.folder = session.display.clientFilesFolder;
    if (!page.highlightedFile.empty()) request.fileName = request.folder / page.highlightedFile;
    request.fileMustExist = true;
    const auto chosen = chooser.ChooseFileToOpen(request);
    if (!chosen || chosen->empty()) return OpenOutcome::Cancelled;
    return OpenClientFileAt(session, *chosen);
}

OpenOutcome OpenClientFileAt(Session& session, const fs::path& file) {
    try {
        return ReadIntoSession(session, file);
    } catch (const std::bad_alloc&) {
        ShowReadError(session, file, kErrorFileTooLarge, ReadStep::MainBlock);
        session.loadingFlag = false;
        return OpenOutcome::ReadError;
    }
}

DeleteOutcome DeleteClientFile(Session& session, ClientFilesPage& page) {
    page.fileListVisible = true;
    if (page.highlightedFile.empty()) {
        Show(session, "Highlight the file you wish to delete and then click delete again to delete that file.");
        return DeleteOutcome::NothingHighlighted;
    }
    // Only a name of the list: never a path that reaches outside the folder.
    const fs::path name = fs::path(page.highlightedFile).filename();
    if (!AskYesNoDefaultNo(session, "Do you wish to delete the file... \n" + UpperCase(name.string()) + "?",
                           "DELETING FILE!")) {
        return DeleteOutcome::Kept;
    }
    std::error_code error;
    const bool removed = fs::remove(session.display.clientFilesFolder / name, error);
    if (!removed || error) return DeleteOutcome::Failed;
    page.highlightedFile.clear();
    return DeleteOutcome::Deleted;
}

void ShowClientFilesHelp(Session& session) {
    Show(session,
         "SAVING FILES\n"
         "To save your client's information, click the save button and enter the name for the file.  "
         "Beginning in 2002, Brenmoor files end with the extension .BRM.\n"
         "\n"
         "OPENING FILES\n"
         "To open a file, double click a file in the file list or click on open and enter or click on the file "
         "name.\n"
         "\n"
         "DELETING FILES\n"
         "To delete a file, click on the file name and press the DELETE button.  Warning!  Once you delete a file "
         "it cannot be recovered.",
         "File Help");
}

}  // namespace brenmoor
