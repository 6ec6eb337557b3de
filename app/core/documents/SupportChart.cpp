#include "core/documents/SupportChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text/NumberPicture.h"

namespace brenmoor {
namespace {

constexpr ChartColor kBlack{0, 0, 0};
constexpr ChartColor kWhite{255, 255, 255};
constexpr ChartColor kGrid{225, 225, 225};
constexpr ChartColor kAxis{90, 90, 90};
constexpr ChartColor kSeries{20, 60, 160};
constexpr ChartColor kCase{200, 20, 20};
constexpr ChartColor kBand{150, 150, 150};
constexpr ChartColor kLimit{220, 120, 0};
constexpr ChartColor kBracket{20, 140, 60};

constexpr double kLeft = 80;
constexpr double kRight = 24;
constexpr double kTop = 46;
constexpr double kBottom = 84;
constexpr double kTextSize = 10;
constexpr double kTitleSize = 13;
// About the width of a character of the chart's sans-serif font, as a
// fraction of its size; enough to place a label beside a point.
constexpr double kCharacterWidth = 0.55;
constexpr int kTicks = 6;

double NiceStep(double raw) {
    if (!(raw > 0) || !std::isfinite(raw)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double mantissa = raw / power;
    const double nice = mantissa <= 1 ? 1 : mantissa <= 2 ? 2 : mantissa <= 2.5 ? 2.5 : mantissa <= 5 ? 5 : 10;
    return nice * power;
}

double TextWidth(const std::string& text, double size) { return static_cast<double>(text.size()) * size * kCharacterWidth; }

ChartText Text(double x, double y, std::string text, ChartAnchor anchor, double size = kTextSize,
               ChartColor color = kBlack) {
    ChartText t;
    t.at = {x, y};
    t.text = std::move(text);
    t.anchor = anchor;
    t.size = size;
    t.color = color;
    return t;
}

std::string AxisAmount(double value, bool dollars) {
    const std::string digits = FormatPicture(std::abs(value), "#,##0");
    return std::string(value < 0 && digits != "0" ? "-" : "") + (dollars ? "$" : "") + digits;
}

}  // namespace

std::string SupportChartTitle(const SupportSeries& series) {
    switch (series.input) {
    case SeriesInput::noncustodialWage: return "Monthly child support as the noncustodial parent's yearly wage changes";
    case SeriesInput::custodialWage: return "Monthly child support as the custodial parent's yearly wage changes";
    case SeriesInput::visitation: return "Monthly child support in each extraordinary visitation band";
    }
    return {};
}

std::string SupportChartCaption(const SupportSeries& series) {
    if (!series.complete) return "No chart: " + series.failure;
    const SeriesPoint& own = series.casePoint;
    std::string caption = std::string("This case: ") + (series.input == SeriesInput::visitation ? "visitation " : "wage ") +
                          SeriesInputText(series, own) + ", support " + FormatPicture(std::abs(own.support), "$##,##0.00") +
                          " a month";
    if (series.splitCustody) caption += own.support < 0 ? " owed by the custodial parent" : " owed by the noncustodial parent";
    if (series.input != SeriesInput::visitation && (own.input < series.range.from || own.input > series.range.to)) {
        caption += " (outside the range shown)";
    }
    return caption + ".";
}

SupportChart DrawSupportChart(const SupportSeries& series, double width, double height) {
    SupportChart chart;
    ChartDrawing& d = chart.drawing;
    d.width = width;
    d.height = height;
    d.title = SupportChartTitle(series);
    d.rects.push_back(ChartRect{0, 0, width, height, kWhite, true, {}, 0});
    const ChartRect plot{kLeft, kTop, width - kLeft - kRight, height - kTop - kBottom, kWhite, false, kAxis, 1};
    chart.plot = plot;
    d.texts.push_back(Text(width / 2, 22, d.title, ChartAnchor::middle, kTitleSize));
    d.texts.back().bold = true;
    d.texts.push_back(Text(width / 2, 37, SupportChartCaption(series), ChartAnchor::middle, kTextSize, kCase));

    const bool visitation = series.input == SeriesInput::visitation;
    double xLow = visitation ? -0.5 : series.range.from;
    double xHigh = visitation ? static_cast<double>(series.points.size()) - 0.5 : series.range.to;
    if (!(xHigh > xLow)) xHigh = xLow + 1;
    double yLow = 0;
    double yHigh = 0;
    for (const SeriesPoint& point : series.points) {
        yLow = std::min(yLow, point.support);
        yHigh = std::max(yHigh, point.support);
    }
    if (yHigh - yLow < 1) yHigh = yLow + 100;
    const double yStep = NiceStep((yHigh - yLow) / (kTicks - 1));
    yLow = std::floor(yLow / yStep) * yStep;
    yHigh = std::ceil(yHigh * 1.04 / yStep) * yStep;
    const auto X = [&](double x) { return plot.x + (x - xLow) / (xHigh - xLow) * plot.width; };
    const auto Y = [&](double y) { return plot.y + plot.height - (y - yLow) / (yHigh - yLow) * plot.height; };
    const double bottom = plot.y + plot.height;

    // Grid and the support axis.
    for (double y = yLow; y <= yHigh + yStep / 2; y += yStep) {
        d.lines.push_back(ChartLine{{plot.x, Y(y)}, {plot.x + plot.width, Y(y)}, y == 0 ? kAxis : kGrid, 1, false});
        d.texts.push_back(Text(plot.x - 6, Y(y) + 3.5, AxisAmount(y, true), ChartAnchor::end));
    }
    // The input axis.
    if (visitation) {
        for (std::size_t i = 0; i < series.points.size(); ++i) {
            const double x = X(static_cast<double>(i));
            d.lines.push_back(ChartLine{{x, bottom}, {x, bottom + 4}, kAxis, 1, false});
            d.texts.push_back(Text(x, bottom + 16, SeriesInputText(series, series.points[i]), ChartAnchor::middle));
        }
    } else {
        const double xStep = NiceStep((xHigh - xLow) / (kTicks - 1));
        for (double x = std::ceil(xLow / xStep) * xStep; x <= xHigh + xStep / 1e6; x += xStep) {
            d.lines.push_back(ChartLine{{X(x), plot.y}, {X(x), bottom}, kGrid, 1, false});
            d.lines.push_back(ChartLine{{X(x), bottom}, {X(x), bottom + 4}, kAxis, 1, false});
            d.texts.push_back(Text(X(x), bottom + 16, AxisAmount(x, true), ChartAnchor::middle));
        }
    }
    d.texts.push_back(Text(plot.x + plot.width / 2, bottom + 34, SeriesInputCaption(series.input), ChartAnchor::middle));
    ChartText yTitle = Text(18, plot.y + plot.height / 2,
                            series.splitCustody ? "Monthly support (below 0: owed by the custodial parent)"
                                                : "Monthly support",
                            ChartAnchor::middle);
    yTitle.turned = true;
    d.texts.push_back(yTitle);

    // Where the rules change.
    bool limitLabelled[2] = {false, false};
    for (const SeriesMark& mark : series.marks) {
        const double x = X(mark.input);
        switch (mark.kind) {
        case SeriesMarkKind::guidelineBand:
            if (!visitation) d.lines.push_back(ChartLine{{x, plot.y}, {x, bottom}, kBand, 0.75, true});
            break;
        case SeriesMarkKind::taxBracket: d.lines.push_back(ChartLine{{x, bottom - 7}, {x, bottom}, kBracket, 1.5, false}); break;
        case SeriesMarkKind::minimumSupport:
        case SeriesMarkKind::incomeCap: {
            d.lines.push_back(ChartLine{{x, plot.y}, {x, bottom}, kLimit, 1.25, true});
            const int which = mark.kind == SeriesMarkKind::incomeCap ? 1 : 0;
            if (!limitLabelled[which]) {
                limitLabelled[which] = true;
                const std::string label = SeriesMarkCaption(mark.kind);
                const bool rightSide = x + 4 + TextWidth(label, kTextSize) < plot.x + plot.width;
                d.texts.push_back(Text(rightSide ? x + 4 : x - 4, plot.y + 12 + 12 * which, label,
                                       rightSide ? ChartAnchor::start : ChartAnchor::end, kTextSize, kLimit));
            }
            break;
        }
        }
    }

    d.rects.push_back(plot);
    // The series itself.
    ChartPolyline line;
    line.color = kSeries;
    line.width = 2;
    for (std::size_t i = 0; i < series.points.size(); ++i) {
        const SeriesPoint& point = series.points[i];
        const ChartPoint place{X(visitation ? static_cast<double>(i) : point.input), Y(point.support)};
        chart.pointPlaces.push_back(place);
        line.points.push_back(place);
        if (visitation) d.circles.push_back(ChartCircle{place, 3.5, kSeries, kSeries, 1});
    }
    d.polylines.push_back(std::move(line));

    // The case's own point.
    const SeriesPoint& own = series.casePoint;
    const double ownX = own.input;
    if (series.complete && ownX >= xLow && ownX <= xHigh) {
        const ChartPoint place{X(ownX), Y(own.support)};
        d.circles.push_back(ChartCircle{place, 5, kCase, kWhite, 1.5});
        const std::string label = "This case " + FormatPicture(own.support, "$##,##0.00");
        const bool rightSide = place.x + 9 + TextWidth(label, kTextSize) < plot.x + plot.width;
        const double labelY = place.y - 9 < plot.y + 12 ? place.y + 18 : place.y - 9;
        d.texts.push_back(Text(rightSide ? place.x + 9 : place.x - 9, labelY, label,
                               rightSide ? ChartAnchor::start : ChartAnchor::end, kTextSize, kCase));
        d.texts.back().bold = true;
    }

    // The legend.
    double x = plot.x;
    const double y = height - 14;
    const auto entry = [&](const std::string& text) {
        d.texts.push_back(Text(x + 24, y + 3.5, text, ChartAnchor::start, kTextSize - 1));
        x += 24 + TextWidth(text, kTextSize - 1) + 16;
    };
    d.lines.push_back(ChartLine{{x, y}, {x + 18, y}, kSeries, 2, false});
    entry("Monthly support");
    d.circles.push_back(ChartCircle{{x + 9, y}, 5, kCase, kWhite, 1.5});
    entry("This case");
    if (!visitation) {
        d.lines.push_back(ChartLine{{x + 9, y - 7}, {x + 9, y + 7}, kBand, 0.75, true});
        entry("Guideline band limit");
        d.lines.push_back(ChartLine{{x + 9, y - 7}, {x + 9, y + 7}, kLimit, 1.25, true});
        entry("Minimum support, income cap");
        d.lines.push_back(ChartLine{{x + 9, y}, {x + 9, y + 7}, kBracket, 1.5, false});
        entry("Tax bracket");
    }
    return chart;
}

std::optional<std::size_t> SeriesPointAt(const SupportChart& chart, ChartPoint place) {
    const ChartRect& plot = chart.plot;
    if (chart.pointPlaces.empty() || place.x < plot.x - 4 || place.x > plot.x + plot.width + 4 || place.y < plot.y ||
        place.y > plot.y + plot.height) {
        return std::nullopt;
    }
    std::size_t best = 0;
    double bestX = std::numeric_limits<double>::infinity();
    double bestY = bestX;
    for (std::size_t i = 0; i < chart.pointPlaces.size(); ++i) {
        const double dx = std::abs(chart.pointPlaces[i].x - place.x);
        const double dy = std::abs(chart.pointPlaces[i].y - place.y);
        // Both sides of a step share their place along the axis; the one
        // nearer the pointer is meant.
        if (dx < bestX - 0.5 || (std::abs(dx - bestX) <= 0.5 && dy < bestY)) {
            best = i;
            bestX = dx;
            bestY = dy;
        }
    }
    return best;
}

}  // namespace brenmoor
