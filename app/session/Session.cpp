#include "session/Session.h"

#include "session/UserDialogs.h"

namespace brenmoor {

void Tell(Session& session, const std::string& text) {
    if (session.dialogs != nullptr) session.dialogs->ShowMessage(text);
}

}  // namespace brenmoor
