#pragma once

#include <optional>
#include <string>

namespace brenmoor {

struct Session;

// The analysis: the lawyer's working paper. Both parents' calculation line by
// line, the support, what moving the tax dependents between the parents and
// claiming them in alternate years would do, and warnings, among them
// incomes lying close to a step of the guideline tables.
//
// Builds the RTF text after a fresh recalculation. The scenarios change the
// parents' numbers of tax dependents; what was entered (with its result and
// the main screen's amount) is always put back, also when building stops
// half way. Nothing when building failed (reported with the stage reached).
std::optional<std::string> AnalysisText(Session& session);

// The forms window's "ANALYSIS" button: builds the analysis and shows it.
void BuildAnalysis(Session& session);

}  // namespace brenmoor
