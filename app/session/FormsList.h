#pragma once

#include <string>
#include <vector>

namespace brenmoor {

struct Session;

inline constexpr const char* kFormsWindowCaption = "BRENMOOR 2004 - VIEWING AND PRINTING";
inline constexpr const char* kSelectorMissingMessage =
    "Unable to start the word processor selector 'brmwpselect'.\n\nBe sure that it is installed in the same "
    "folder as the program wbrm04.";

// The positions the forms window's list and the main screen's forms list
// share, and the main screen's own entries.
enum FormsListPosition {
    kForm1Position = 0,
    kForm2Position = 1,
    kCoverPagePosition = 2,
    kAffidavitPosition = 3,
    kQuestionnairePosition = 4,
    kAnalysisPosition = 5,
    kFormsWindowPosition = 7,
    kMissingInformationPosition = 9,
};

// The forms window's list, in order.
const std::vector<std::string>& FormsWindowEntries();
// The main screen's forms list, in order; its empty lines do nothing.
const std::vector<std::string>& MainScreenFormsEntries();

// Builds and shows the document at a position both lists share (0 to 5).
// False, and nothing done, for any other position.
bool BuildFormsListDocument(Session& session, int position);

enum class MainScreenFormsAction { nothing, done, showFormsWindow };

// A click on an entry of the main screen's forms list, once the list is
// hidden and the section list is back among the case's sections: the
// documents, the missing information report, or the forms window for the
// window to show. The empty lines do nothing.
MainScreenFormsAction RunMainScreenFormsEntry(Session& session, int position);

// The state a new forms window starts from (the program starts with it as
// well): the weekly amount off, the noncustodial parent the petitioner, and
// the user representing the petitioner. Set when the close box ends the
// window.
void ResetFormsWindowDefaults(Session& session);

// The forms window became active: the split custody pass runs when split
// custody is on, so that the documents see its current result.
void FormsWindowActivated(Session& session);

// The hidden "FORM #1 - SHARED CUSTODY" button.
void BuildSharedCustodyForm1(Session& session);

// "HELP!  Click here for printing help and instructions": one message.
std::string PrintingHelpText();
void ShowPrintingHelp(Session& session);

// "Select a different word processor": starts the outside selector without
// waiting; tells the user when it cannot be started.
void StartWordProcessorSelector(Session& session);

}  // namespace brenmoor
