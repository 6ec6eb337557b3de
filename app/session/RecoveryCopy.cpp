#include "session/RecoveryCopy.h"

#include <charconv>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "core/model/CalculationResult.h"
#include "core/storage/ClientFile.h"
#include "core/storage/ClientFileOpening.h"
#include "core/storage/FilePassword.h"
#include "core/text/TextFile.h"
#include "session/Recalculate.h"
#include "session/SplitCustodyCommands.h"
#include "session/Session.h"
#include "session/UserDialogs.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

// "- Parent Names" of the main screen's section list.
constexpr int kParentNamesSection = 1;

// The case as compared: the inputs of the client file, with the password as
// typed (held only in memory) so that changing it counts as a change.
std::vector<std::string> ComparedCase(const Session& session) {
    return ClientFileLines(session.supportCase, CalculationResult{}, session.supportCase.filePassword);
}

// The password line of the copy: the same protection as a saved file.
std::optional<std::string> PasswordLine(RecoveryCopyState& state, const std::string& password) {
    if (password.empty()) return std::string();
    if (state.hashedPassword != password || state.passwordLine.empty()) {
        auto hashed = HashFilePassword(password);
        if (!hashed) return std::nullopt;
        state.hashedPassword = password;
        state.passwordLine = std::move(*hashed);
    }
    return state.passwordLine;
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
        KeepCopyAside(copy.file, session.recovery.self);
        return Restore::Declined;
    }

    RestoreListener listener(session);
    ClientFileOpening opening = ReadClientFileCase(copy.file, session.supportCase, listener);
    if (opening.outcome == OpenOutcome::WrongPassword) {
        // Kept where it is: whoever knows the password can restore it at the next start.
        Tell(session, "The password you entered was not correct!");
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
    state.savedCase.reset();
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
    CaseIsSaved(session);
}

void CaseIsSaved(Session& session) {
    RecoveryCopyState& state = session.recovery;
    state.saveTarget.clear();
    if (!state.enabled) return;
    state.savedCase = ComparedCase(session);
    RemoveOwnCopy(state);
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

        const auto passwordLine = PasswordLine(state, session.supportCase.filePassword);
        if (!passwordLine) return false;
        std::error_code error;
        fs::create_directories(folder, error);
        // The note of the client file first: a copy never names another case's file.
        if (!WriteCopySource(file, session.clientFileOnDisk)) return false;
        if (!WriteTextLinesSafely(file, ClientFileLines(session.supportCase, session.result, *passwordLine,
                                                        session.affidavitTotalAssets))) {
            return false;
        }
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
