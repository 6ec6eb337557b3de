#include "session/CaseCommands.h"

#include <string>
#include <utility>

#include "session/MainScreenInputs.h"
#include "session/RecoveryCopy.h"
#include "session/Session.h"
#include "session/UserDialogs.h"
#include "session/Recalculate.h"
#include "core/engine/SplitCustody.h"
#include "session/SplitCustodyCommands.h"
#include "core/storage/SettingsFiles.h"

namespace brenmoor {
namespace {

constexpr const char* kStartOverTitle = "CLEARING ALL INFORMATION!";
constexpr const char* kStartOverQuestion =
    "All information will be erased!\n"
    "\n"
    "Do you want to continue ?";
constexpr const char* kStartSupportDisplay = "$50.00";

constexpr const char* kReverseTitle = "Reversing Information";
constexpr const char* kReverseQuestion =
    "This option will reverse the Noncustodial and Custodial information.\n"
    "\n"
    "This is useful to create Child Support Worksheets for either scenario when it is unknown who will be the "
    "Noncustodial or Custodial parent.\n"
    "\n"
    "The Petitioner and Respondent will remain as Petitioner and Respondent\n"
    "\n"
    "Do you want to reverse this information?";
constexpr const char* kReversed = "The information has been reversed!";
constexpr const char* kChildCareWarning = "Warning!  The noncustodial parent is now claiming child care expenses!";

// With nobody to ask, a question takes its default button.
bool Ask(Session& session, const std::string& text, const std::string& title, bool yesIsDefault, MessageIcon icon) {
    if (session.dialogs == nullptr) return yesIsDefault;
    return session.dialogs->AskYesNo(text, title, yesIsDefault, icon);
}

// A parent's main-screen inputs back to their start values; the dependents
// aged seventeen and older, the school district and the spouse exemption
// flag are left as they are.
void ResetParent(ParentInputs& parent, const ParentInputs& start) {
    ParentInputs reset = start;
    reset.credits.dependentsAge17AndOlder = parent.credits.dependentsAge17AndOlder;
    reset.credits.schoolDistrict = parent.credits.schoolDistrict;
    reset.includeSpouseExemption = parent.includeSpouseExemption;
    parent = std::move(reset);
}

}  // namespace

bool ReverseAndSplitAvailable(const SupportCase& supportCase) {
    return !supportCase.visitationBand.empty() && supportCase.visitationBand.front() == '0';
}

void ResetCase(Session& session) {
    SupportCase& c = session.supportCase;
    const SupportCase start;
    ResetParent(c.noncustodial, start.noncustodial);
    ResetParent(c.custodial, start.custodial);
    c.supportChildren = start.supportChildren;
    c.visitationBand = start.visitationBand;
    c.monthlySupport.clear();

    c.documentInformation = DocumentInformation::AfterReset();
    c.reservedRemembered = {};
    c.affidavit = AffidavitData::AfterReset();
    // A new client's case carries no password of the previous one.
    c.filePassword.clear();

    c.splitCustodyMode = 0;
    session.split = SplitResult{};
    session.display.splitButtonCaption = "Split";
    session.display.selectedSection = 0;

    ReadRemembered(session.programDirectory, RememberedFields(c));
    Recalculate(session);
}

bool StartOver(Session& session) {
    if (session.display.periodSelectorOpen) return false;
    if (!Ask(session, kStartOverQuestion, kStartOverTitle, false, MessageIcon::Critical)) return false;
    ResetCase(session);
    session.display.splitNotice.clear();
    session.supportCase.monthlySupport = kStartSupportDisplay;
    // A new client's case: SAVE A FILE proposes no earlier client's file.
    session.clientFileOnDisk.reset();
    CaseIsSaved(session);
    return true;
}

bool ReverseParents(Session& session) {
    SupportCase& c = session.supportCase;
    const bool split = SplitCustodyOn(c);
    if (!split) {
        // The split pass must always be able to exchange the parents; the
        // main screen's buttons refuse by themselves while the period
        // selector is open.
        if (session.display.periodSelectorOpen) return false;
        if (!ReverseAndSplitAvailable(c)) return false;
        if (!Ask(session, kReverseQuestion, kReverseTitle, false, MessageIcon::None)) return false;
    }
    const int rememberedSection = session.display.selectedSection;

    // Everything that belongs to one parent changes sides; ExchangeParents
    // also keeps the petitioner the same person.
    std::swap(c.noncustodial, c.custodial);
    ExchangeParents(c.documentInformation);
    ExchangeParents(c.affidavit);

    if (split) return true;

    session.display.selectedSection = 0;
    Recalculate(session);
    RecalculateSplit(session);

    std::string message = kReversed;
    if (!c.noncustodial.childCareExpenses.empty()) message += std::string("\n") + kChildCareWarning;
    Tell(session, message);
    if (session.showWhoIsWho) {
        session.showWhoIsWho(session);
    } else {
        ShowWhoIsWho(session);
    }
    session.display.selectedSection = rememberedSection;
    return true;
}

}  // namespace brenmoor
