#pragma once

#include <optional>
#include <string>

namespace brenmoor {

struct CalculationResult;
struct SupportCase;

// Which entries the documents still lack, grouped under the documents'
// names; one line per finding, each ending in a line break. Reads the case,
// the last calculation and the totals of the last affidavit built (nothing
// for the assets until one is built); changes nothing.
std::string MissingInformationReportText(const SupportCase& supportCase, const CalculationResult& result,
                                         std::optional<double> affidavitTotalAssets, double affidavitTotalExpenses);

}  // namespace brenmoor
