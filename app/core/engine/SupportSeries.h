#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SupportCase.h"

namespace brenmoor {

class GuidelineTables;

// The input a support series varies, every other input of the case kept.
enum class SeriesInput { noncustodialWage, custodialWage, visitation };

inline constexpr SeriesInput kSeriesInputs[] = {SeriesInput::noncustodialWage, SeriesInput::custodialWage,
                                                SeriesInput::visitation};

// The command line's names: "nc-wage", "c-wage", "visitation".
const char* SeriesInputName(SeriesInput input);
std::optional<SeriesInput> SeriesInputNamed(std::string_view name);
// What the input is, for lists and chart titles ("Noncustodial parent's
// yearly wage").
std::string SeriesInputCaption(SeriesInput input);

// A wage series runs from `from` to `to` (yearly dollars) over `points`
// evenly spaced wages; the visitation series always has one point for each
// band and ignores the range.
struct SeriesRange {
    double from = 0;
    double to = 0;
    int points = 0;
};

inline constexpr int kDefaultSeriesPoints = 200;
inline constexpr int kMinSeriesPoints = 2;
inline constexpr int kMaxSeriesPoints = 5000;

// 0 to twice the case's wage (60,000 when the case has none), 200 points.
SeriesRange DefaultSeriesRange(const SupportCase& supportCase, SeriesInput input);

// Why a range cannot be used; empty when it can.
std::string SeriesRangeRefusal(const SeriesRange& range);

// One full calculation of a copy of the case with the input set to `input`.
struct SeriesPoint {
    double input = 0;  // the yearly wage, or the band's index 0 ... 3
    // The monthly support the main screen would show. In split custody it is
    // signed: what the noncustodial parent owes less what the custodial
    // parent owes, so that a point below zero is owed by the custodial parent.
    double support = 0;
    double guidelinePercentage = 0;  // a fraction; the noncustodial one in split custody
    double noncustodialNetMonthly = 0;
    double custodialNetMonthly = 0;
    bool minimumSupportApplied = false;
    bool beyondGuidelines = false;
    bool casePoint = false;  // the case as entered
};

// Where the series meets a rule: the first input on the new side of it.
enum class SeriesMarkKind { minimumSupport, incomeCap, guidelineBand, taxBracket };
struct SeriesMark {
    SeriesMarkKind kind;
    double input = 0;
};
const char* SeriesMarkCaption(SeriesMarkKind kind);

struct SupportSeries {
    SeriesInput input = SeriesInput::noncustodialWage;
    SeriesRange range;
    bool splitCustody = false;
    // In input order: the evenly spaced points, the case's own point when it
    // lies in the range, and both sides of every step (a whole dollar apart)
    // where the guideline percentage, the table's band, the minimum support,
    // the income cap or a tax bracket changes.
    std::vector<SeriesPoint> points;
    std::vector<SeriesMark> marks;
    // The case as entered, calculated; also in `points` when in range.
    SeriesPoint casePoint;
    // For the visitation series: the band of each point.
    std::vector<std::string> labels;
    // False when a calculation stopped (a guideline table could not be
    // read) or the series cannot be made; `failure` then says why and
    // `points` is empty.
    bool complete = true;
    std::string failure;
};

// Calculates the series on copies of the case, which is not changed. The
// guideline tables are read once for the whole series. `range` nothing: the
// default range.
SupportSeries CalculateSupportSeries(const SupportCase& supportCase, GuidelineTables& tables, SeriesInput input,
                                     std::optional<SeriesRange> range = std::nullopt);

// The input of a point as a chart or a table shows it: "45,000.00" or the
// band's text.
std::string SeriesInputText(const SupportSeries& series, const SeriesPoint& point);

// The figures of one point on one line, for the chart's pointer.
std::string SeriesPointText(const SupportSeries& series, const SeriesPoint& point);

// The series as CSV (RFC 4180, a header record first).
std::string SupportSeriesCsv(const SupportSeries& series);

}  // namespace brenmoor
