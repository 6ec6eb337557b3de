#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

// The "Information For Forms and Documents" of one parent. Reverse exchanges
// the two parents' records whole.
struct ParentDocumentInformation {
    std::string partyStreet;
    std::string partyCity;
    std::string partyState;  // 2 characters
    std::string partyZip;    // 5 characters
    std::string mailingStreet;
    std::string mailingCity;
    std::string mailingState;
    std::string mailingZip;
    std::string homePhone;
    std::string workPhone;
    std::string socialSecurityNumber;
    std::string countyOfResidence;
    std::string birthDate;     // mm/dd/yy
    std::string marriageDate;  // mm/dd/yy
    std::string driversLicenseNumber;

    std::string employer1Name;
    std::string employer1Street;
    std::string employer1City;
    std::string employer1State;
    std::string employer1Zip;
    std::string employer1Phone;
    std::string employer1Income;  // "Gross Yearly Income", free text
    std::string employer2Name;
    std::string employer2Street;
    std::string employer2City;
    std::string employer2State;
    std::string employer2Zip;
    std::string employer2Phone;
    std::string employer2Income;

    // Worksheet Form 1.
    std::string imputedIncome;
    std::string estimatedIncome;

    // Worksheet Form 2 income sources, check values 0 or 1.
    int incomeByFinancialStatement = 0;
    int incomeByOtherSources = 0;
    int incomeByMedianIncome = 0;

    bool operator==(const ParentDocumentInformation&) const = default;
};

// What the documents need besides the calculation. A default-constructed
// value is the state at program start; AfterReset() the state after Start
// Over, before the remembered lawyer and firm are read back.
struct DocumentInformation {
    std::string representedParty = "Petitioner";  // or "Respondent"
    // "NC" or "C": which parent is the petitioner.
    std::string petitionerParent = "NC";

    ParentDocumentInformation noncustodial;
    ParentDocumentInformation custodial;

    std::string lawyerName;
    std::string lawyerPin;
    std::string firmName;
    std::string firmStreet;
    std::string firmCity;
    std::string firmState;
    std::string firmZip;
    std::string firmPhone;
    std::string firmFax;

    std::string county;
    std::string exhibitNumber;
    std::string docketNumber;
    // May hold line breaks.
    std::string caseNotes;

    // Shared by both worksheets.
    std::string deviations;
    std::string requestedSupport;
    // Worksheet Form 2.
    std::string worksheetDate;
    std::string worksheetDependents;
    // QualifiedDependentChild lines, in the order they were added.
    std::vector<std::string> qualifiedDependentChildren;

    // Cover page.
    std::string copyTo1;
    std::string copyTo2;

    // Start Over: the custodial parent becomes the petitioner, everything
    // else empty.
    static DocumentInformation AfterReset();

    bool operator==(const DocumentInformation&) const = default;
};

inline constexpr const char* kPartyRoles[] = {"Petitioner", "Respondent"};

// Reverse: the per-parent records change places and the petitioner stays
// the same person ("NC" becomes "C" and "C" becomes "NC").
void ExchangeParents(DocumentInformation& information);

// A qualified additional dependent child of Worksheet Form 2, held as one
// 40-character line: the name padded to 23, a blank, the birth date
// (mm/dd/yy, 8 characters), then the four answers "Y" or "N" each after a
// blank.
struct QualifiedDependentChild {
    std::string childName;       // at most 23 characters
    std::string childBirthDate;  // 8 characters
    bool courtOrder = false;
    bool inCourtStatement = false;
    bool paternityAffidavit = false;
    bool bornDuringMarriage = false;
    bool operator==(const QualifiedDependentChild&) const = default;
};

inline constexpr std::size_t kQualifiedDependentLineWidth = 40;
inline constexpr std::size_t kQualifiedDependentNameWidth = 23;

// A name longer than 23 characters is cut and a birth date is fitted into
// its 8 places, so that the answers stay in their columns.
std::string BuildQualifiedDependentLine(const QualifiedDependentChild& child);

// The name and date trimmed; an answer is yes only when its column holds "Y".
QualifiedDependentChild ParseQualifiedDependentLine(std::string_view line);

// The key rule of the date boxes (mm/dd/yy), applied to each key before the
// box inserts it. `text` is the box's text before the key; `key` is the
// typed character, '\b' for Backspace.
struct DateKeyResult {
    // The key goes on to the box (a digit or "/" is inserted, Backspace
    // deletes); false: the key is dropped.
    bool keyAccepted = false;
    // The box's text before the key is inserted: changed when a "/" is
    // completed ("5" then "/" gives "05/", the key dropped) or put in ahead
    // of a digit ("12" then "3": "12/", the 3 then inserted).
    std::string text;
    // The text was changed: the caret goes to its end.
    bool caretToEnd = false;
};

DateKeyResult DateKeyFilter(std::string_view text, char key);

// A key typed while part of the box is selected: as in every text box the
// key replaces the selection, so the rule above applies to the text that is
// left once the selection is gone (`text` is then that text). A refused key
// leaves the box, selection included, as it was: `keyAccepted` false and
// `text` the text before the key.
DateKeyResult DateKeyFilterOverSelection(std::string_view text, std::size_t selectionStart,
                                         std::size_t selectionLength, char key);

inline constexpr std::size_t kDateBoxLength = 8;

// Leaving a date box: empty, or a whole date mm/dd/yy. "03/12" is not.
bool IsCompleteDateBoxText(std::string_view text);
inline constexpr const char* kIncompleteDateMessage = "Please enter the whole date as mm/dd/yy";

// Typing `keys` at the end of a date box holding `text`, with the box's
// limit of 8 characters: the text that results.
std::string TypeIntoDateBox(std::string text, std::string_view keys);

}  // namespace brenmoor
