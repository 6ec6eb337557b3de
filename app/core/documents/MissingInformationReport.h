#pragma once

#include <string>

namespace brenmoor {

struct Session;

// Which entries the documents still lack, grouped under the documents'
// names; one line per finding, each ending in a line break. Reads the case,
// the last calculation and the totals of the last affidavit built; changes
// nothing.
std::string MissingInformationReportText(const Session& session);

// Shows the report in a plain message box ("Missing Any Information?").
void ShowMissingInformation(Session& session);

}  // namespace brenmoor
