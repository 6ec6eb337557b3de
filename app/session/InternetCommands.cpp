#include "session/InternetCommands.h"

#include "core/model/Maker.h"
#include "core/update/UpdateSettings.h"
#include "session/DocumentPipeline.h"
#include "session/ProgramStarter.h"
#include "session/Session.h"
#include "session/UserDialogs.h"

namespace brenmoor {
namespace {

void OpenInBrowser(Session& session, const std::string& address) {
    if (session.programStarter != nullptr && session.programStarter->Start(kBrowserLauncherProgram, {address})) return;
    if (session.dialogs == nullptr) return;
    session.dialogs->ShowMessage(std::string("Unable to load your internet browser.\n\nYou can find ") + kMakerName +
                                     " by visiting our website at:\n" + kMakerWebAddress,
                                 kBrowserFailureTitle, MessageIcon::Exclamation);
}

}  // namespace

std::string MakerWebsiteAddress() { return std::string("https://") + kMakerWebAddress; }

std::string MakerFormsPageAddress() { return MakerWebsiteAddress() + "/forms/"; }

bool StartOnlineUpdate(Session& session) {
    // A copy without an update server says so instead of asking a server
    // that is not there; the program goes on.
    if (!ReadUpdateSettings(session.programDirectory).HasServer()) {
        if (session.dialogs != nullptr) {
            session.dialogs->ShowMessage(kUpdateNoServer, kUpdateQuestionTitle, MessageIcon::Information);
        }
        return false;
    }
    if (session.dialogs == nullptr || !session.dialogs->AskYesNo(kUpdateQuestion, kUpdateQuestionTitle, false)) {
        return false;
    }
    // A missing updater is not reported, and the program goes on.
    return session.programStarter != nullptr && session.programStarter->Start(kUpdaterProgram, {});
}

void OpenLegalFormsPage(Session& session) { OpenInBrowser(session, MakerFormsPageAddress()); }

void OpenMakerWebsite(Session& session) { OpenInBrowser(session, MakerWebsiteAddress()); }

}  // namespace brenmoor
