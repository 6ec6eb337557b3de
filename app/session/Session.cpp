/*
 * Two small helpers that let session code do nothing when there is no dialogs object or recovery
 * hook.
 */
#include "session/Session.h"

#include "session/UserDialogs.h"

namespace brenmoor {

void Tell(Session& session, const std::string& text) {
    if (session.dialogs != nullptr) session.dialogs->ShowMessage(text);
}

void RecoverProgramDirectory(Session& session) {
    if (session.recoverProgramDirectory) session.recoverProgramDirectory(session);
}

}  // namespace brenmoor
