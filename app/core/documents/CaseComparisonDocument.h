#pragma once

#include <string>

#include "core/engine/CaseComparison.h"

namespace brenmoor {

// The comparison of two cases as a document for the preview (to print or
// save as PDF): the two supports and their difference, then each difference
// with both values, the support if taken and its effect, what the inputs do
// together, and the inputs that differ without effect. `ours` and `theirs`
// name the two cases (a parent's name, a file name).
std::string CaseComparisonRtf(const CaseComparison& comparison, const std::string& ours, const std::string& theirs);

}  // namespace brenmoor
