#pragma once

#include <optional>
#include <string>

#include "core/documents/DocumentKind.h"
#include "session/DocumentCommands.h"

namespace brenmoor {

struct Session;
struct EveryOtherYearChoices;

// The documents built from the session's case: each is calculated afresh
// (its scenarios on copies of the case), written and shown in the preview;
// a failure is told with the document's message, error code and stage.

// The RTF text of a document, or nothing when building failed (then told).
// Worksheet Form 1 with an every-other-year scenario at stage 1 writes both
// years; afterwards the scenario is over (stage 3, or 0 when it failed).
std::optional<std::string> DocumentText(Session& session, DocumentKind kind);

// "Worksheet Form #1" of the forms lists: builds the form and shows it.
void BuildWorksheetForm1(Session& session);
// Records this year's claims from the case and next year's from the window
// (stage 1): the next Form 1 writes both years.
void RecordEveryOtherYearScenario(Session& session, const EveryOtherYearChoices& choices);
// ACCEPT of the every-other-year window: records the two years' claims and
// builds the five-page form.
void AcceptEveryOtherYear(Session& session, const EveryOtherYearChoices& choices);
void BuildWorksheetForm2(Session& session);
void BuildCoverPage(Session& session);
void BuildAnalysis(Session& session);
// The main screen's Analysis button: with nobody set as Petitioner, the
// custodial parent is; then the analysis.
void BuildAnalysisFromMainScreen(Session& session);
// The Financial Affidavit; also remembers its totals for the missing
// information report.
void BuildAffidavitDocument(Session& session, bool showAdditionalDependents);

// Shows the missing information report in a plain message box.
void ShowMissingInformation(Session& session);

}  // namespace brenmoor
