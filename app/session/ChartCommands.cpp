#include "session/ChartCommands.h"

#include <utility>

#include "core/documents/RtfPicture.h"
#include "core/documents/SupportChart.h"
#include "core/engine/GuidelineTables.h"
#include "session/Session.h"

namespace brenmoor {
namespace {

// The chart fills the printed line (6.5 inches) in the chart's own shape.
constexpr int kPageChartWidthTwips = 9360;
constexpr int kPageChartHeightTwips =
    static_cast<int>(kPageChartWidthTwips * kSupportChartHeight / kSupportChartWidth);

}  // namespace

SupportSeries SessionSupportSeries(Session& session, SeriesInput input, std::optional<SeriesRange> range) {
    GuidelineTableFiles tables(session.programDirectory);
    return CalculateSupportSeries(session.supportCase, tables, input, range);
}

void ChooseChart(Session& session, SeriesInput input, std::optional<SeriesRange> range) {
    session.chartInput = input;
    session.chartRange = range;
}

std::string WithAnalysisChartPage(Session& session, std::string analysis) {
    if (!session.analysisChartPage) return analysis;
    const SupportSeries series = SessionSupportSeries(session, session.chartInput, session.chartRange);
    const SupportChart chart = DrawSupportChart(series);
    std::string picture;
    if (series.complete && session.paintChartPng) {
        if (std::optional<std::string> group =
                RtfPngPicture(session.paintChartPng(chart.drawing), kPageChartWidthTwips, kPageChartHeightTwips)) {
            picture = std::move(*group);
        }
    }
    std::string caption = SupportChartCaption(series);
    if (series.complete && picture.empty()) caption = SupportChartTitle(series) + ": the picture could not be made. " + caption;
    return WithPicturePage(std::move(analysis), kAnalysisChartHeading, picture, caption);
}

}  // namespace brenmoor
