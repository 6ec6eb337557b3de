#include "session/RecoveryCopy.h"

#include <charconv>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "core/model/CalculationResult.h"
#include "core/storage/ClientFile.h"
#include "core/storage/ClientFileOpening.h"
#include "core/storage/ClientFileSaving.h"
#include "core/text/TextFile.h"
#include "session/Recalculate.h"
#include "session/SplitCustodyCommands.h"
#include "session/Session.h"
#include "session/UserDialogs.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRestoreWrongPassword = "The password you entered was not correct!\n\nTry again?";

// "- Parent Names" of the main screen's section list.
constexpr int kParentNamesSection = 1;

// The case as compared: the inputs of the client file, with the password as
// typed (held only in memory) so that changing it counts as a change.
std::vector<std::string> ComparedCase(const Session& session) {
    return ClientFileLines(session.supportCase, CalculationResult{}, session.supportCase.filePassword);
}

// The key of a protected case's copy: the same protection as a saved file.
const FileKey* CopyKey(RecoveryCopyState& state, const std::string& password) {
    if (!state.key || state.keyPassword != password) {
        state.key = FileKey::Derive(password);
        if (!state.key) return nullptr;
        state.keyPassword = password;
    }
    return &*state.key;
}

void RemoveOwnCopy(RecoveryCopyState& state) {
    if (!state.copyFile.empty()) RemoveRecoveryCopy(state.copyFile);
    state.copyFile.clear();
    state.copiedCase.clear();
}

// Reading a copy at start: the password is asked in a masked box; read
// errors only mark the copy as damaged.
class RestoreListener : public ClientFileOpeningListener {
public:
    explicit RestoreListener(Session& session) : session_(session) {}
    void ReadFailed(int, ReadStep) override { failed = true; }
    void Message(const std::string&, bool) override { failed = true; }
    std::optional<std::string> AskPassword(const std::string& prompt) override {
        if (session_.dialogs == nullptr) return std::nullopt;
        return session_.dialogs->AskPassword(prompt, {});
    }
    bool failed = false;

private:
    Session& session_;
};

void ReportDamaged(Session& session, const fs::path& copy, std::time_t now) {
    const auto kept = KeepDamagedCopy(copy, now);
    Tell(session, "The recovery copy " + copy.string() + " is damaged and has not been opened." +
                      (kept ? "\n\nIt has been kept as " + kept->string() + "." : std::string()));
}

enum class Restore { Restored, Declined, Damaged, WrongPassword, Unreadable };

Restore OfferOne(Session& session, const RecoveryCopyFile& copy, std::time_t now) {
    const auto bytes = ReadFileBytes(copy.file);
    if (!bytes) return Restore::Unreadable;
    const RecoveryCopyContent content = InspectRecoveryCopy(*bytes);
    if (!content.complete) {
        ReportDamaged(session, copy.file, now);
        return Restore::Damaged;
    }
    const bool yes = session.dialogs != nullptr &&
                     session.dialogs->AskYesNo(RecoveryQuestion(content, copy.written, now), {}, true);
    if (!yes) {
        const auto aside = KeepCopyAside(copy.file, session.recovery.self);
        if (aside) {
            Tell(session, "The recovery copy has been kept as " + aside->string() +
                              " until this program ends normally; then it is removed.");
        }
        return Restore::Declined;
    }

    RestoreListener listener(session);
    ClientFileOpening opening = ReadClientFileCase(copy.file, session.supportCase, listener);
    // A mistyped password may be tried again, as often as the user wishes.
    while (opening.outcome == OpenOutcome::WrongPassword && opening.passwordGiven &&
           session.dialogs != nullptr &&
           session.dialogs->AskYesNo(kRestoreWrongPassword, {}, true)) {
        opening = ReadClientFileCase(copy.file, session.supportCase, listener);
    }
    if (opening.outcome == OpenOutcome::WrongPassword) {
        // Kept where it is: whoever knows the password can restore it at the next start.
        Tell(session, "The recovery copy has not been restored. It stays in " + copy.file.parent_path().string() +
                          " and is offered again at the next start.");
        return Restore::WrongPassword;
    }
    if (opening.outcome != OpenOutcome::Opened || listener.failed) {
        ReportDamaged(session, copy.file, now);
        return Restore::Damaged;
    }

    session.supportCase = std::move(opening.supportCase);
    // The client file stays as it was on disk; saving over it asks first if
    // someone changed it since the case was opened from it.
    session.clientFileOnDisk = ReadCopySource(copy.file);
    RecoveryCopyState& state = session.recovery;
    state.saveTarget = session.clientFileOnDisk ? session.clientFileOnDisk->file : fs::path();
    state.savedCase.emplace();
    state.copiedCase.clear();
    session.display.selectedSection = kParentNamesSection;
    Recalculate(session);
    RecalculateSplit(session);
    // The restored case is this program's copy from now on; the old one goes
    // only once the new one is on disk.
    if (KeepRecoveryCopy(session)) RemoveRecoveryCopy(copy.file);
    return Restore::Restored;
}

}  // namespace

fs::path RecoveryFolder(const Session& session) { return session.programDirectory / kRecoveryFolderName; }

void StartRecoveryCopies(Session& session, const CopyWriter& self) {
    session.recovery.enabled = true;
    session.recovery.self = self;
    RemoveTemporaryDocumentsOfEndedPrograms(session.programDirectory, RecoveryFolder(session), self);
    CaseIsSaved(session);
}

void CaseIsSaved(Session& session) {
    RecoveryCopyState& state = session.recovery;
    state.saveTarget.clear();
    state.savedCase = ComparedCase(session);
    if (!state.enabled) return;
    RemoveOwnCopy(state);
}

bool CaseHasUnsavedChanges(const Session& session) {
    const auto& saved = session.recovery.savedCase;
    return saved && ComparedCase(session) != *saved;
}

bool KeepRecoveryCopy(Session& session) {
    RecoveryCopyState& state = session.recovery;
    // Nothing is copied while a client file is being read into the case.
    if (!state.enabled || session.loadingFlag) return false;
    try {
        std::vector<std::string> current = ComparedCase(session);
        if (state.savedCase && current == *state.savedCase) {
            RemoveOwnCopy(state);
            return false;
        }
        const fs::path folder = RecoveryFolder(session);
        const fs::path file = folder / RecoveryCopyName(state.self);
        if (file == state.copyFile && current == state.copiedCase) return false;

        const std::string& password = session.supportCase.filePassword;
        const FileKey* key = password.empty() ? nullptr : CopyKey(state, password);
        if (!password.empty() && key == nullptr) return false;
        const auto bytes = ClientFileBytes(session.supportCase, session.result, session.affidavitTotalAssets, key);
        if (!bytes) return false;
        std::error_code error;
        fs::create_directories(folder, error);
        // The note of the client file first: a copy never names another case's file.
        if (!WriteCopySource(file, session.clientFileOnDisk)) return false;
        // Only its owner may read a copy, protected or not: the program
        // folder may be shared.
        if (!WriteFileSafely(file, *bytes, nullptr, 0600)) return false;
        // The program folder moved since the last copy: the old one goes.
        if (!state.copyFile.empty() && state.copyFile != file) RemoveRecoveryCopy(state.copyFile);
        state.copyFile = file;
        state.copiedCase = std::move(current);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool OfferRecoveryCopies(Session& session, std::time_t now) {
    if (!session.recovery.enabled) return false;
    for (const RecoveryCopyFile& copy : CopiesToOffer(RecoveryFolder(session), session.recovery.self)) {
        if (OfferOne(session, copy, now) == Restore::Restored) return true;
    }
    return false;
}

void RemoveRecoveryCopiesAtExit(Session& session) {
    RecoveryCopyState& state = session.recovery;
    if (!state.enabled) return;
    RemoveOwnCopy(state);
    RemoveCopiesKeptAsideBy(RecoveryFolder(session), state.self);
    std::error_code error;
    fs::remove(TemporaryDocumentsNote(RecoveryFolder(session), state.self), error);
    // The program is ending: no copy after this one has gone.
    state.enabled = false;
}

int RecoveryIntervalSeconds(const char* setting) {
    if (setting == nullptr) return kRecoveryIntervalSeconds;
    int seconds = 0;
    const char* end = setting + std::strlen(setting);
    const auto [stop, error] = std::from_chars(setting, end, seconds);
    if (error != std::errc() || stop != end || seconds < 1) return kRecoveryIntervalSeconds;
    return seconds;
}

}  // namespace brenmoor
