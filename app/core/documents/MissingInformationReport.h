#pragma once

#include <string>

namespace brenmoor {

struct CalculationResult;
struct SupportCase;

// Which entries the documents still lack, grouped under the documents'
// names; one line per finding, each ending in a line break. Reads the case
// and its calculation, with the affidavit's totals worked out from the
// affidavit data as the document adds them; changes nothing.
// `affidavitLeavesOutAdditionalDependents`: the affidavit the user is given
// leaves out the deduction for qualified additional dependents (the preview's
// "D" document); the ordinary affidavit, like the worksheets, takes it.
std::string MissingInformationReportText(const SupportCase& supportCase, const CalculationResult& result,
                                         bool affidavitLeavesOutAdditionalDependents = false);

}  // namespace brenmoor
