#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/DocumentInformation.h"

namespace brenmoor {

struct Session;
class UserDialogs;

// "Information For Forms and Documents": the section list on the left of the
// window, one page of inputs at a time on the right.
inline constexpr const char* kFormsInformationCaption = "Brenmoor 2004  -  Information For Forms and Documents";

inline constexpr const char* kInformationSections[] = {
    "COMMON INFORMATION",
    "",
    "  Petitioner / Respondent",
    "  Parent Information",
    "  Employer Information",
    "  Lawyer Name & PIN",
    "  Law Firm Information",
    "  County Where Filing",
    "  Exhibit #",
    "  Docket #",
    "  Case Notes",
    "",
    "WORKSHEET FORM #1",
    "",
    "  Imputed Income",
    "  Estimated Income",
    "  Deviations",
    "  Requested Child Support",
    "",
    "WORKSHEET FORM #2",
    "",
    "  Deviations",
    "  Requested Child Support",
    "  Date on Worksheet",
    "  Dependents",
    "  Income Sources",
    "  Qualified Additional Dependents",
    "",
    "COVER PAGE",
    "",
    "  Copy to #1",
    "  Copy to #2",
};
inline constexpr int kInformationSectionCount = static_cast<int>(std::size(kInformationSections));
inline constexpr int kCommonInformationEntry = 0;
inline constexpr int kParentInformationEntry = 3;
inline constexpr int kLawyerEntry = 5;

// The page each entry of the section list shows. Several entries share a
// page: County Where Filing to Case Notes, the four Form 1 entries, the five
// Form 2 entries and the two copy-to entries.
enum class InformationPage {
    none,
    commonIntroduction,
    roles,
    parents,
    employers,
    lawyer,
    firm,
    countyAndNotes,
    worksheet1Introduction,
    worksheet1,
    worksheet2Introduction,
    worksheet2,
    qualifiedDependents,
    coverIntroduction,
    copyTo,
};

InformationPage InformationPageOf(int entry);

// Choosing `chosen` while `current` is shown needs a new page: false for the
// entry already chosen and for another entry of the same shared page, so
// that nothing typed there is lost.
bool InformationPageChanges(int current, int chosen);

// The text of an introduction page, paragraphs separated by an empty line;
// empty for the other pages.
std::string InformationIntroduction(InformationPage page);

// The three role drop-downs of the Petitioner / Respondent page.
enum class RoleChoice { represented, noncustodial, custodial };

struct RolesShown {
    std::string represented;
    std::string noncustodial;
    std::string custodial;
};

// What the drop-downs show for the case: an empty party shows "Petitioner";
// a petitioner that is neither parent shows the custodial parent as
// petitioner.
RolesShown ShowRoles(const DocumentInformation& information);

// A role drop-down lost the focus: the party represented is taken from its
// drop-down, and when a parent's drop-down lost it, that drop-down decides
// which parent is the petitioner (the other parent is then the respondent).
void StoreRoles(DocumentInformation& information, const RolesShown& shown, RoleChoice lostFocus);

// The headings over the qualified additional dependents' lines, each over
// its column: the name, the birth date, then one letter over each answer,
// and what the letters stand for.
std::string QualifiedDependentHeading();
inline constexpr const char* kQualifiedDependentLegend =
    "O: Court or Administrative Order   S: In Court Statement and Consent   P: Paternity Affidavit   "
    "M: Born during the marriage";

// "Add Child" with the entry of the qualified additional dependents page:
// checks the name and the birth date (telling what is missing), warns of a
// very old child, refuses a child already listed (the same name, in any
// case, and birth date, whatever the answers), otherwise appends its line.
// True when the line was added; the entry is then to be cleared.
bool AddQualifiedDependent(DocumentInformation& information, const QualifiedDependentChild& entry,
                           UserDialogs& dialogs);

// "Remove" with the list's selected line: asks, then removes it. True when a
// line was removed.
bool RemoveQualifiedDependent(DocumentInformation& information, std::optional<std::size_t> selected,
                              UserDialogs& dialogs);

// "Remember This Information": writes the lawyer and firm to brmmem.txt,
// which start-up and Start Over read back into a fresh case.
void WriteRemembered(Session& session);

}  // namespace brenmoor
