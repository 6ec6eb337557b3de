#pragma once

#include <optional>
#include <string>

#include "core/engine/SupportSeries.h"

namespace brenmoor {

struct Session;

// The support series of the case on screen, with the guideline tables of
// the program directory; the case and the last result are not changed.
SupportSeries SessionSupportSeries(Session& session, SeriesInput input, std::optional<SeriesRange> range);

// The chart window's choice, kept for the analysis's chart page.
void ChooseChart(Session& session, SeriesInput input, std::optional<SeriesRange> range);

// The heading of the analysis's chart page.
inline constexpr const char* kAnalysisChartHeading = "SUPPORT AGAINST INCOME";

// The analysis with its chart page added when the forms window asks for it:
// the chart last chosen (the noncustodial wage by default) as a picture,
// with the case's point under it. Without a way to paint the picture the
// page says so in words; a series that cannot be made says why.
std::string WithAnalysisChartPage(Session& session, std::string analysis);

}  // namespace brenmoor
