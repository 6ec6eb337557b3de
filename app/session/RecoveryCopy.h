#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/EncryptedClientFile.h"
#include "core/storage/RecoveryCopies.h"

namespace brenmoor {

struct Session;

// The session's recovery copy: what the case looked like when it was last
// saved (or opened, or started afresh) and what the copy on disk holds, so
// that a copy is written only while the case has changes that are not saved,
// and only when it has changed since the last copy.
struct RecoveryCopyState {
    // Off until the program starts keeping copies; tests and tools keep none.
    bool enabled = false;
    CopyWriter self;
    // The case as last saved, opened or started, in the form compared;
    // empty for a restored case (never saved), nothing before the first.
    std::optional<std::vector<std::string>> savedCase;
    // The copy this program keeps, and the case as it holds it; no file: no copy.
    std::filesystem::path copyFile;
    std::vector<std::string> copiedCase;
    // The client file a restored case came from: SAVE A FILE proposes it.
    std::filesystem::path saveTarget;
    // The key of the last protected copy, kept while the password stays the
    // same: deriving it is deliberately slow.
    std::string keyPassword;
    std::optional<FileKey> key;
};

// The program folder's "recovery" folder.
std::filesystem::path RecoveryFolder(const Session& session);

// Starts keeping copies for this process; the case as it is counts as saved.
void StartRecoveryCopies(Session& session, const CopyWriter& self = ThisProcess());

// The case has been saved, opened or started afresh: it counts as saved,
// and this program's copy goes.
void CaseIsSaved(Session& session);

// Whether the case differs from what was last saved, opened or started (a
// restored case always does). False before anything counted as saved.
bool CaseHasUnsavedChanges(const Session& session);

// Writes the copy when the case differs from what was saved and from the
// last copy (the program calls this every interval and when it loses the
// focus), and removes it when the case is back to what was saved. True when
// a copy was written. A copy that cannot be written is tried again next time.
bool KeepRecoveryCopy(Session& session);

// At start: offers the copies of programs on this machine that ended
// without a normal exit, the newest first, until one is restored. A damaged
// copy is reported and moved to "recovery/damaged"; a declined one to
// "recovery/aside" until this program's normal exit; a copy whose password
// is not given stays where it is. True when a case was restored: it is then
// the session's case, unsaved, with the client file it came from (if any) as
// the file to save over.
bool OfferRecoveryCopies(Session& session, std::time_t now);

// A normal exit: this program's copy and those it put aside go, and no
// copy is kept after that.
void RemoveRecoveryCopiesAtExit(Session& session);

// The interval between copies: kRecoveryIntervalSeconds, or the whole
// number of seconds `setting` holds (1 or more; the tests' shorter wait).
int RecoveryIntervalSeconds(const char* setting);

}  // namespace brenmoor
