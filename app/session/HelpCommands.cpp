#include "session/HelpCommands.h"

#include <filesystem>

#include "core/storage/HelpFile.h"
#include "session/DocumentPipeline.h"
#include "session/DocumentViewer.h"
#include "session/MainScreenSections.h"
#include "session/Session.h"
#include "session/UserDialogs.h"

namespace brenmoor {
namespace {

constexpr const char* kIpersInformation =
    "IPERS - MANDATORY PENSION Information\n"
    "\n"
    "General Class (Teachers, Clerk's of Court, etc.)\n"
    "    Employee pays in 3.70% of their GROSS income.\n"
    "Protection Class (Most police and firefighters)\n"
    "    Employee pays in 5.64% of their GROSS income.\n"
    "Sheriffs,  Deputy Sheriffs and Airport Firefighters.\n"
    "    Employee pays in 5.91% of their GROSS income.\n"
    "\n"
    "The IPERS information line is 1-800-622-3849.\n"
    "\n"
    "Click YES for more information about Child Care Expenses";

constexpr const char* kChildCareInformation =
    "CHILD CARE INFORMATION\n"
    "\n"
    "The noncustodial parent cannot enter child care expenses under the Child Support Guidelines.  Any amount "
    "entered would be discretionary.\n"
    "\n"
    "Be sure to enter the number of applicable children in child care as this is used to determine tax credits.";

constexpr const char* kMoreAboutIpers = "Click YES for more information about IPERS and Child Care";

constexpr const char* kGeneralHelp =
    "Highlight an item at the far left and press the F1 key for specific help.\n"
    "\n"
    "To navigate the list at left, use your mouse, arrow keys or PageUp and PageDown keys.\n"
    "\n"
    "To find where information is located, click the 'Find' button.\n"
    "\n"
    "If you forget who is who (Petitioner/Respondent/Custodial/Noncustodial/Who You Represent) just click the "
    "Blue Noncustodial or Custodial Labels.\n"
    "\n"
    "When information for both parents is requested, information for the non-custodial parent is always on the "
    "left or above the custodial information.  Information for the custodial parent will be on the right or "
    "immediately below.\n"
    "\n"
    "Would you like to view or print the 'On-Line Manual'?";

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

// The section's help; with `question`, asked with Yes and No after an empty
// line. True when the question was answered Yes.
bool ShowHelpOf(Session& session, const std::string& helpFile, int index, const char* question) {
    if (session.dialogs == nullptr) return false;
    const auto section = ReadHelpSection(session.programDirectory / helpFile, index);
    if (!section) {
        session.dialogs->ShowMessage(kNoHelpMessage);
        return false;
    }
    const std::string title = "Help - " + section->title;
    std::string text = Joined(section->lines);
    if (question == nullptr) {
        session.dialogs->ShowMessage(text, title);
        return false;
    }
    text += "\n\n";
    text += question;
    return session.dialogs->AskYesNo(text, title, true, MessageIcon::None);
}

}  // namespace

void ShowSectionHelp(Session& session, const std::string& helpFile, int index) {
    ShowHelpOf(session, helpFile, index, nullptr);
}

void ShowIpersInformation(Session& session) {
    if (session.dialogs == nullptr) return;
    // No title of its own: the box carries the program's.
    if (session.dialogs->AskYesNo(kIpersInformation, "", true, MessageIcon::None)) {
        session.dialogs->ShowMessage(kChildCareInformation);
    }
}

void ShowMainScreenHelp(Session& session, int section, bool pensionMarkerSet) {
    if (pensionMarkerSet) return ShowIpersInformation(session);
    if (section == kWelcomeSection) return;
    if (section == kDeductionsSection) {
        if (ShowHelpOf(session, kMainScreenHelpFile, section, kMoreAboutIpers)) ShowIpersInformation(session);
        return;
    }
    ShowSectionHelp(session, kMainScreenHelpFile, section);
}

bool ShowGeneralHelp(Session& session) {
    if (session.dialogs == nullptr) return false;
    if (!session.dialogs->AskYesNo(kGeneralHelp, "Help - Brenmoor", false, MessageIcon::None)) return false;
    OpenManual(session);
    return true;
}

void OpenManual(Session& session) {
    const std::filesystem::path manual = session.programDirectory / kManualFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(manual, error)) return Tell(session, kManualMissingMessage);
    if (DocumentViewer* viewer = session.documentViewer) {
        if (viewer->Clear() && viewer->Load(manual) &&
            viewer->SetCaption(std::string(kPreviewCaptionPrefix) + "BRENMOOR 2004 MANUAL") && viewer->Show()) {
            return;
        }
    }
    if (!OpenWithLauncher(session, kManualFile)) Tell(session, kManualMissingMessage);
}

}  // namespace brenmoor
