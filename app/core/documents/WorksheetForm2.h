#pragma once

#include <optional>
#include <string>

namespace brenmoor {

struct Session;

// Worksheet Form 2: both parents side by side in monthly amounts, the
// guideline calculation, visitation, the support with one and two children
// fewer, qualified additional dependents and the signature blocks.
//
// Builds the RTF text after a fresh recalculation. Section VIII runs the
// calculation with fewer support children; the entered count and its result
// are always put back, also when building stops half way. Nothing when no
// form is made: in split custody (the user is told) or when building failed
// (reported with the stage reached).
std::optional<std::string> WorksheetForm2Text(Session& session);

// "Worksheet Form #2" of the forms lists: builds the form and shows it.
void BuildWorksheetForm2(Session& session);

}  // namespace brenmoor
