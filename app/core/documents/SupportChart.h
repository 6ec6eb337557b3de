#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/documents/ChartDrawing.h"
#include "core/engine/SupportSeries.h"

namespace brenmoor {

// The chart's own page: 10 × 6 inches at 72 units an inch, the shape of the
// analysis's chart page.
inline constexpr double kSupportChartWidth = 720;
inline constexpr double kSupportChartHeight = 432;

// A support series drawn as a line chart: the support against the input,
// its steps as they are (both sides of a step lie a dollar apart, so a jump
// shows as an upright piece), the case's own point, the income cap and the
// minimum support where the series meets them, the guideline bands' limits
// and the tax brackets along the axis.
struct SupportChart {
    ChartDrawing drawing;
    // Where each point of the series lies on the drawing, in series order.
    std::vector<ChartPoint> pointPlaces;
    // The plotting area.
    ChartRect plot;
};

SupportChart DrawSupportChart(const SupportSeries& series, double width = kSupportChartWidth,
                              double height = kSupportChartHeight);

// The series point nearest to a place on the drawing, by its distance along
// the input axis (then up or down): what the pointer is showing. Nothing
// outside the plotting area or for an empty series.
std::optional<std::size_t> SeriesPointAt(const SupportChart& chart, ChartPoint place);

// The chart's title for a series ("Monthly child support as the
// noncustodial parent's yearly wage changes").
std::string SupportChartTitle(const SupportSeries& series);

// One line under the chart that says what the case is and where its point lies.
std::string SupportChartCaption(const SupportSeries& series);

}  // namespace brenmoor
