#pragma once

#include <optional>
#include <string>

namespace brenmoor {

struct Session;
struct EveryOtherYearChoices;

// Worksheet Form 1: each parent's income, taxes and deductions down to the
// net monthly income, the guideline amount (or the split custody offset),
// the extraordinary visitation adjustment, special findings, verification
// and certification.
//
// Builds the RTF text after a fresh recalculation. With an every-other-year
// scenario at stage 1 it writes both years (the case holds next year's
// claims while the second is written) and the summary; the claims as entered
// are always put back and recalculated, also when building stops half way.
// Nothing when building failed (reported with the error code and the stage
// reached).
std::optional<std::string> WorksheetForm1Text(Session& session);

// "Worksheet Form #1" of the forms lists: builds the form and shows it.
void BuildWorksheetForm1(Session& session);

// ACCEPT of the every-other-year window: records the two years' claims and
// builds the five-page form.
void AcceptEveryOtherYear(Session& session, const EveryOtherYearChoices& choices);

}  // namespace brenmoor
