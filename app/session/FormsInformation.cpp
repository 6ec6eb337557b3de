#include "session/FormsInformation.h"

#include <algorithm>
#include <array>

#include "core/storage/SettingsFiles.h"
#include "core/text/FixedWidthText.h"
#include "core/text/LeadingNumber.h"
#include "core/text/TextFile.h"
#include "session/Session.h"
#include "session/UserDialogs.h"

namespace brenmoor {
namespace {

constexpr const char* kPetitioner = "Petitioner";
constexpr const char* kRespondent = "Respondent";

// The entries from which a page is shown, with the page; an entry not listed
// shows no page.
struct PageEntries {
    int first;
    int last;
    InformationPage page;
};
constexpr std::array kPageEntries{
    PageEntries{0, 0, InformationPage::commonIntroduction},
    PageEntries{2, 2, InformationPage::roles},
    PageEntries{3, 3, InformationPage::parents},
    PageEntries{4, 4, InformationPage::employers},
    PageEntries{5, 5, InformationPage::lawyer},
    PageEntries{6, 6, InformationPage::firm},
    PageEntries{7, 10, InformationPage::countyAndNotes},
    PageEntries{12, 12, InformationPage::worksheet1Introduction},
    PageEntries{14, 17, InformationPage::worksheet1},
    PageEntries{19, 19, InformationPage::worksheet2Introduction},
    PageEntries{21, 25, InformationPage::worksheet2},
    PageEntries{26, 26, InformationPage::qualifiedDependents},
    PageEntries{28, 28, InformationPage::coverIntroduction},
    PageEntries{30, 31, InformationPage::copyTo},
};

const PageEntries* EntriesOf(int entry) {
    for (const PageEntries& entries : kPageEntries) {
        if (entry >= entries.first && entry <= entries.last) return &entries;
    }
    return nullptr;
}

constexpr const char* kHeading = "INFORMATION FOR FORMS AND DOCUMENTS";

}  // namespace

InformationPage InformationPageOf(int entry) {
    const PageEntries* entries = EntriesOf(entry);
    return entries != nullptr ? entries->page : InformationPage::none;
}

bool InformationPageChanges(int current, int chosen) {
    if (current == chosen) return false;
    const PageEntries* shown = EntriesOf(current);
    return shown == nullptr || shown != EntriesOf(chosen);
}

std::string InformationIntroduction(InformationPage page) {
    const std::string heading = std::string(kHeading) + "\n\n";
    switch (page) {
        case InformationPage::commonIntroduction:
            return heading +
                   "COMMON INFORMATION\n\n"
                   "This information appears on many different forms and documents.\n\n"
                   "You should enter all of this common information.";
        case InformationPage::worksheet1Introduction:
            return heading +
                   "WORKSHEET FORM 1\n\n"
                   "This information is specific for a Worksheet Form 1 and\n"
                   "should be included, if applicable, before submission.\n\n"
                   "Form 1 is more commonly used than Form 2.";
        case InformationPage::worksheet2Introduction:
            return heading +
                   "WORKSHEET FORM 2\n\n"
                   "This information is specific for a Worksheet Form 2 and\n"
                   "should be included, if applicable, before submission.\n\n"
                   "Form 2 is required by the Recovery Units and is less\n"
                   "commonly used than Form 1.";
        case InformationPage::coverIntroduction:
            return heading +
                   "COVER PAGE\n\n"
                   "Provide 'copy to' information if you are providing\n"
                   "this document to others.";
        default: return {};
    }
}

RolesShown ShowRoles(const DocumentInformation& information) {
    RolesShown shown;
    shown.represented = information.representedParty.empty() ? kPetitioner : information.representedParty;
    const bool noncustodialPetitions = information.petitionerParent == "NC";
    shown.noncustodial = noncustodialPetitions ? kPetitioner : kRespondent;
    shown.custodial = noncustodialPetitions ? kRespondent : kPetitioner;
    return shown;
}

void StoreRoles(DocumentInformation& information, const RolesShown& shown, RoleChoice lostFocus) {
    information.representedParty = shown.represented;
    if (lostFocus == RoleChoice::noncustodial) {
        if (shown.noncustodial == kPetitioner) information.petitionerParent = "NC";
        else if (shown.noncustodial == kRespondent) information.petitionerParent = "C";
    } else if (lostFocus == RoleChoice::custodial) {
        if (shown.custodial == kPetitioner) information.petitionerParent = "C";
        else if (shown.custodial == kRespondent) information.petitionerParent = "NC";
    }
}

std::string QualifiedDependentHeading() {
    std::string heading = PadRight("Name", kQualifiedDependentNameWidth) + ' ' + PadRight("Born", kDateBoxLength);
    for (const char* letter : {"O", "S", "P", "M"}) {
        heading += ' ';
        heading += letter;
    }
    return heading;
}

bool AddQualifiedDependent(DocumentInformation& information, const QualifiedDependentChild& entry,
                           UserDialogs& dialogs) {
    if (entry.childName.empty()) {
        dialogs.ShowMessage("Please enter a name");
        return false;
    }
    const std::string& date = entry.childBirthDate;
    const std::size_t length = CharCount(date);
    if (length < kDateBoxLength - 1) {
        dialogs.ShowMessage("Please enter a birth date in the format mm/dd/yy");
        return false;
    }
    if (length == kDateBoxLength - 1) {
        const std::string start = CharSlice(date, 0, 6);
        const std::string last = CharSlice(date, 6);
        dialogs.ShowMessage("Please finish the year of birth\n\n(example: " + start + "9" + last + " or " + start +
                            "0" + last + ")");
        return false;
    }
    // Two-digit years from 04 to 69 can only be a century ago.
    const double year = LeadingNumber(CharSlice(date, length - 2));
    if (year >= 4 && year <= 69) dialogs.ShowMessage("That is a very old child!");

    const std::string line = BuildQualifiedDependentLine(entry);
    std::vector<std::string>& list = information.qualifiedDependentChildren;
    // The same child is the same name and birth date, whatever the answers:
    // a second line for it would count the child twice on Form 2.
    const QualifiedDependentChild added = ParseQualifiedDependentLine(line);
    const auto sameChild = [&](const std::string& listed) {
        const QualifiedDependentChild child = ParseQualifiedDependentLine(listed);
        return AsciiLowerCase(child.childName) == AsciiLowerCase(added.childName) &&
               child.childBirthDate == added.childBirthDate;
    };
    if (std::any_of(list.begin(), list.end(), sameChild)) {
        dialogs.ShowMessage("This information already exists");
        return false;
    }
    list.push_back(line);
    return true;
}

bool RemoveQualifiedDependent(DocumentInformation& information, std::optional<std::size_t> selected,
                              UserDialogs& dialogs) {
    std::vector<std::string>& list = information.qualifiedDependentChildren;
    if (list.empty()) {
        dialogs.ShowMessage("There is nothing to delete");
        return false;
    }
    if (!selected || *selected >= list.size()) {
        dialogs.ShowMessage("Highlight a line to delete");
        return false;
    }
    if (!dialogs.AskYesNo("Remove " + list[*selected] + "?", "Remove", false)) return false;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*selected));
    return true;
}

void WriteRemembered(Session& session) {
    if (!WriteRememberedFile(session.programDirectory, RememberedFields(session.supportCase))) {
        Tell(session, "The lawyer, law firm and county information could not be saved in " +
                          (session.programDirectory / kMemoryFileName).string() + ".");
        return;
    }
    Tell(session, "The lawyer, law firm and county information has been saved.\n\n");
}

}  // namespace brenmoor
