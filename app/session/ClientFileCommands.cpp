#include "session/ClientFileCommands.h"

#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "core/model/AffidavitData.h"
#include "session/CaseCommands.h"
#include "session/MainScreenInputs.h"
#include "session/MainScreenSections.h"
#include "session/Session.h"
#include "session/UserDialogs.h"
#include "session/Recalculate.h"
#include "session/RecoveryCopy.h"
#include "core/engine/SplitCustody.h"
#include "session/SplitCustodyCommands.h"
#include "core/storage/ClientFile.h"
#include "core/storage/ClientFileOpening.h"
#include "session/FileChooser.h"
#include "core/storage/FileStamp.h"
#include "core/text/FixedWidthText.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNotSaved = "The file has not been saved";

void Show(Session& session, const std::string& text, const std::string& title = {},
          MessageIcon icon = MessageIcon::None) {
    if (session.dialogs != nullptr) session.dialogs->ShowMessage(text, title, icon);
}

bool AskYesNoDefaultNo(Session& session, const std::string& text, const std::string& title) {
    return session.dialogs != nullptr && session.dialogs->AskYesNo(text, title, false);
}

// Passwords are typed into a masked box.
std::optional<std::string> AskPassword(Session& session, const std::string& prompt) {
    if (session.dialogs == nullptr) return std::nullopt;
    auto answer = session.dialogs->AskPassword(prompt, {});
    if (answer && answer->empty()) return std::nullopt;
    return answer;
}

// `ending` in lower case.
bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
    return AsciiLowerCase(text).ends_with(ending);
}

// The read errors of one opening, told in one message: what is wrong with
// which file in words, then once at the end the error numbers and the
// reading steps they stopped at, for whoever looks into it. They are held
// until the opening says something else or ends, so that the user's
// messages stay in the order things happened.
class ReadErrors {
public:
    ReadErrors(Session& session, const fs::path& file) : session_(session), file_(file) {}

    void Add(int errorNumber, ReadStep step) {
        if (explanation_.empty()) explanation_ = ReadFailureExplanation(file_, errorNumber);
        codes_ += (codes_.empty() ? "" : ", ") + std::to_string(errorNumber) + " at step " +
                  std::to_string(static_cast<int>(step));
    }
    void Tell() {
        if (explanation_.empty()) return;
        Show(session_, explanation_ + "\n\n(Error " + codes_ + ")", {}, MessageIcon::Critical);
        explanation_.clear();
        codes_.clear();
    }

private:
    Session& session_;
    const fs::path& file_;
    std::string explanation_;
    std::string codes_;
};

// Everything after the reading: the flag cleared, then (a complete opening
// shows the parent names) one recalculation and the split pass, since the
// case may have changed even when the reading stopped early.
void FinishReading(Session& session, bool complete) {
    session.loadingFlag = false;
    if (complete) session.display.selectedSection = kNamesSection;
    Recalculate(session);
    RecalculateSplit(session);
    if (complete) ShowWhoIsWho(session);
}

// The opening's messages go to the session's dialogs; the reading holds off
// recalculation while it runs.
class SessionOpening : public ClientFileOpeningListener {
public:
    SessionOpening(Session& session, ReadErrors& errors) : session_(session), errors_(errors) {}
    void ReadFailed(int errorNumber, ReadStep step) override { errors_.Add(errorNumber, step); }
    void Message(const std::string& text, bool warning) override {
        errors_.Tell();
        Show(session_, text, {}, warning ? MessageIcon::Exclamation : MessageIcon::None);
    }
    void ReadingStarts() override { session_.loadingFlag = true; }
    std::optional<std::string> AskPassword(const std::string& prompt) override {
        errors_.Tell();
        return brenmoor::AskPassword(session_, prompt);
    }

private:
    Session& session_;
    ReadErrors& errors_;
};

OpenOutcome ReadIntoSession(Session& session, const fs::path& file) {
    ReadErrors errors(session, file);
    SessionOpening listener(session, errors);
    // Taken before reading: a change made while we read then shows as a
    // change when the case is saved, never the other way round.
    std::optional<FileStamp> stamp = TakeFileStamp(file);
    ClientFileOpening opening = ReadClientFileCase(file, session.supportCase, listener);
    errors.Tell();
    if (opening.outcome == OpenOutcome::WrongPassword) {
        session.loadingFlag = false;
        session.clientFileOnDisk.reset();
        ResetCase(session);
        CaseIsSaved(session);
        Show(session, "The password you entered was not correct!");
        return OpenOutcome::WrongPassword;
    }
    if (!opening.caseRead) {
        session.loadingFlag = false;
        return opening.outcome;
    }
    session.supportCase = std::move(opening.supportCase);
    session.clientFileOnDisk = std::move(stamp);
    FinishReading(session, opening.outcome == OpenOutcome::Opened);
    // Another case is open: the copy of the one before goes.
    CaseIsSaved(session);
    return opening.outcome;
}

// The dialogs start in the folder the client-files page shows, made whole so
// that a folder remembered relative to the program folder is the same
// folder for the dialog.
fs::path ClientFilesStartFolder(const Session& session) {
    std::error_code error;
    const fs::path folder = fs::absolute(session.display.clientFilesFolder, error);
    return error ? session.display.clientFilesFolder : folder.lexically_normal();
}

// Asked before saving over an existing file. When it is the file this
// program opened or last saved and someone else changed it since, the
// question says so, so that the other lawyer's work is not lost unawares.
bool MayOverwrite(Session& session, const fs::path& file, const std::string& path) {
    const std::optional<FileStamp>& known = session.clientFileOnDisk;
    if (known && IsStampOf(*known, file) && ChangedOnDisk(*known)) {
        return AskYesNoDefaultNo(session,
                                 "The file " + path +
                                     " was changed by someone else since you opened it. Replace it with your version?",
                                 "Overwrite file?");
    }
    return AskYesNoDefaultNo(session,
                             "The file " + path +
                                 " aready exists.\n\nAre you absolutely sure you want to overwrite it?",
                             "Overwrite file?");
}

// The password the case is saved with (empty: none); nothing when the save
// stops. A protected case keeps its password without asking again; only an
// untick of the box, confirmed, removes it.
std::optional<std::string> PasswordForSaving(Session& session, const ClientFilesPage& page) {
    const std::string& current = session.supportCase.filePassword;
    if (!current.empty()) {
        if (page.passwordProtect) return current;
        if (AskYesNoDefaultNo(session, kRemovePasswordQuestion, "Password Protect File")) return std::string();
        return current;
    }
    while (page.passwordProtect) {
        const auto first = AskPassword(session, "Enter a password for this file or press CANCEL to skip the password");
        if (!first) {
            Show(session, kNotSaved);
            return std::nullopt;
        }
        const auto second = AskPassword(session, "Enter the password again...");
        if (!second) {
            Show(session, kNotSaved);
            return std::nullopt;
        }
        if (*first == *second) return *first;
        Show(session, "You typed two different passwords. Please try again.");
    }
    return std::string();
}

}  // namespace

SaveResult SaveClientFile(Session& session, FileChooser& chooser, const ClientFilesPage& page) {
    FileDialogRequest request;
    request.title = "Save File";
    // Only client files are offered, so that none of the program's own
    // files is one click from being overwritten.
    request.filters = {{kClientFilesFilter, "*.brm"}};
    request.folder = ClientFilesStartFolder(session);
    if (!page.highlightedFile.empty()) {
        request.fileName = request.folder / page.highlightedFile;
    } else if (!session.recovery.saveTarget.empty()) {
        // A restored case goes back to the client file it came from.
        request.fileName = session.recovery.saveTarget;
    } else if (session.clientFileOnDisk) {
        // An opened case goes back to its file.
        request.fileName = session.clientFileOnDisk->file;
    }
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
    if (renamed) Show(session, "The file name will be saved with the extension BRM.\n\nThe file will be saved as " + path);
    const fs::path file(path);

    std::error_code error;
    if (fs::exists(file, error) && !MayOverwrite(session, file, path)) return {SaveOutcome::Cancelled, {}};

    std::optional<std::string> password = PasswordForSaving(session, page);
    if (!password) return {SaveOutcome::Cancelled, {}};
    session.supportCase.filePassword = std::move(*password);

    bool written = false;
    std::error_code why;
    try {
        written = WriteClientFile(file, session.supportCase, session.result, session.affidavitTotalAssets, &why);
    } catch (const std::bad_alloc&) {
        written = false;
        why = std::make_error_code(std::errc::not_enough_memory);
    }
    if (!written) {
        // Which file, and the system's reason, so that the user can do
        // something about it.
        Show(session, std::string(kNotSaved) + "\n\n" + path + (why ? "\n" + why.message() : std::string()), {},
             MessageIcon::Critical);
        return {SaveOutcome::Failed, file};
    }
    session.clientFileOnDisk = TakeFileStamp(file);
    CaseIsSaved(session);
    Show(session, "The file  " + path + "  has been saved", "File Saved Successfully");
    return {SaveOutcome::Saved, file};
}

bool MayReplaceCase(Session& session, FileChooser& chooser, const ClientFilesPage& page) {
    if (!CaseHasUnsavedChanges(session)) return true;
    if (session.dialogs == nullptr) return false;
    switch (session.dialogs->AskYesNoCancel(kUnsavedChangesQuestion, kUnsavedChangesTitle, MessageIcon::Exclamation)) {
        case YesNoCancel::Yes: return SaveClientFile(session, chooser, page).outcome == SaveOutcome::Saved;
        case YesNoCancel::No: return true;
        case YesNoCancel::Cancel: return false;
    }
    return false;
}

OpenOutcome OpenClientFileReplacingCase(Session& session, FileChooser& chooser, const ClientFilesPage& page,
                                        const fs::path& file) {
    if (!MayReplaceCase(session, chooser, page)) return OpenOutcome::Cancelled;
    return OpenClientFileAt(session, file);
}

OpenOutcome OpenClientFile(Session& session, FileChooser& chooser, const ClientFilesPage& page) {
    if (!MayReplaceCase(session, chooser, page)) return OpenOutcome::Cancelled;
    FileDialogRequest request;
    request.title = "Open Client File";
    request.filters = {{kClientFilesFilter, "*.brm"},
                       {"Brenmoor Files (*.brm, *.dat)", "*.brm;*.dat"},
                       {"All Files (*.*)", "*.*"}};
    request.folder = ClientFilesStartFolder(session);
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
        ReadErrors errors(session, file);
        errors.Add(kErrorFileTooLarge, ReadStep::MainBlock);
        errors.Tell();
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
    if (!AskYesNoDefaultNo(session, "Do you wish to delete the file... \n" + name.string() + "?",
                           "DELETING FILE!")) {
        return DeleteOutcome::Kept;
    }
    std::error_code error;
    const bool removed = fs::remove(session.display.clientFilesFolder / name, error);
    if (!removed || error) return DeleteOutcome::Failed;
    page.highlightedFile.clear();
    return DeleteOutcome::Deleted;
}

bool CaseIsProtected(const Session& session) { return !session.supportCase.filePassword.empty(); }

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
         "it cannot be recovered.\n"
         "\n"
         "PASSWORDS\n"
         "A file saved with a password is encrypted: without the password nobody can read the case, in this "
         "program or any other, and a file changed on disk is not opened.  The case keeps its password when "
         "saved again; untick the box to save it without one.  A forgotten password cannot be recovered.",
         "File Help");
}

}  // namespace brenmoor
