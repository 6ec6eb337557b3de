/*
 * Builds a chart series of monthly support as one input of the case varies: a parent's yearly wage
 * or the visitation band. CalculateSupportSeries checks the range, calculates the case as entered,
 * then calculates copies at evenly spaced inputs through SeriesCalculator, which reads each
 * guideline table at most once through TablesReadOnce. Between neighbouring points it compares the
 * StepKey of the rules in force. Where the keys differ, it bisects to the dollar, adding both
 * sides of each step and a mark naming the rule. The remaining functions turn the finished series
 * into names, captions, pointer text and CSV.
 */
#include "core/engine/SupportSeries.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <span>
#include <utility>

#include "core/engine/CaseCalculation.h"
#include "core/engine/GuidelineTable.h"
#include "core/engine/GuidelineTables.h"
#include "core/engine/SplitCustody.h"
#include "core/engine/TaxYear2004.h"
#include "core/text/CsvText.h"
#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"

namespace brenmoor {
namespace {

// A step is looked for until its two sides are a dollar apart: the wage
// inputs are yearly dollars, and a chart cannot show less.
constexpr double kStepPrecision = 1.0;
// However odd the tables, one interval between two evenly spaced points
// holds at most this many steps.
constexpr int kMaxStepsPerInterval = 64;
// The end of the default wage range when the case's wage is zero, negative or not finite.
constexpr double kFallbackWageRange = 60000;
// The minimum support and the cap, in noncustodial net monthly income.
constexpr double kMinimumSupportBelow = 501;

// The tables as they are when the series starts, read once: a series is one
// picture of the case, and reading a table for each of hundreds of
// calculations would cost more than the calculations.
class TablesReadOnce : public GuidelineTables {
public:
    explicit TablesReadOnce(GuidelineTables& tables) : tables_(tables) {}
    // Cached by table number, not by child count, so counts that share a table share one read. A
    // failed read is cached as well and is not retried within the series.
    std::optional<std::vector<double>> Numbers(double supportChildren) override {
        const int number = GuidelineTableNumber(supportChildren);
        auto found = read_.find(number);
        if (found == read_.end()) found = read_.emplace(number, tables_.Numbers(supportChildren)).first;
        return found->second;
    }
    // Not cached: the wrapped tables are asked each time.
    bool Provisional() override { return tables_.Provisional(); }

private:
    GuidelineTables& tables_;
    std::map<int, std::optional<std::vector<double>>> read_;
};

// Rounds to whole cents: 1,234.5678 becomes 1,234.57.
double Cents(double value) { return std::round(value * 100) / 100; }

// The index of the first bracket whose upTo is not below the income, clamped to the last bracket.
int BracketIndex(std::span<const TaxBracket> schedule, double income) {
    int index = 0;
    while (index + 1 < static_cast<int>(schedule.size()) && income > schedule[index].upTo) ++index;
    return index;
}

int FederalBracket(const ParentResult& parent) {
    if (parent.filingStatusCode == "Si") return BracketIndex(kFederalScheduleSingle, parent.federalTaxableIncome);
    if (parent.filingStatusCode == "He") return BracketIndex(kFederalScheduleHeadOfHouse, parent.federalTaxableIncome);
    if (parent.filingStatusCode == "Ma") {
        return BracketIndex(kFederalScheduleMarriedSeparated, parent.federalTaxableIncome);
    }
    // A filing status code other than these three has no federal bracket; -1 keeps such parents
    // equal in every key.
    return -1;
}

int IowaBracket(const ParentResult& parent) { return BracketIndex(kIowaSchedule, parent.stateTaxableIncome); }

// What decides which step of the rules a point is on. Two points with the
// same key lie on one straight piece of the curve.
struct StepKey {
    int minimum = 0;
    int beyond = 0;
    // Stays -1 below the minimum support income, where no table column is looked up.
    int noncustodialColumn = -1;
    double percentage = 0;
    double custodialPercentage = 0;  // split custody's second calculation
    // Index 0 is the noncustodial parent, 1 the custodial one.
    int federal[2] = {-1, -1};
    int iowa[2] = {-1, -1};
    // The defaulted equality compares the doubles exactly, so any change of percentage, however
    // small, counts as a step.
    bool operator==(const StepKey&) const = default;
};

struct Calculated {
    SeriesPoint point;
    StepKey key;
};

// The first differing field in this order decides the kind. A step where the minimum support and a
// bracket change together is marked as minimum support; it is a tax bracket only when nothing else
// differs.
SeriesMarkKind MarkBetween(const StepKey& before, const StepKey& after) {
    if (before.minimum != after.minimum) return SeriesMarkKind::minimumSupport;
    if (before.beyond != after.beyond) return SeriesMarkKind::incomeCap;
    if (before.noncustodialColumn != after.noncustodialColumn || before.percentage != after.percentage ||
        before.custodialPercentage != after.custodialPercentage) {
        return SeriesMarkKind::guidelineBand;
    }
    return SeriesMarkKind::taxBracket;
}

class SeriesCalculator {
public:
    SeriesCalculator(const SupportCase& supportCase, GuidelineTables& tables, SeriesInput input)
        : case_(supportCase), tables_(tables), input_(input), split_(SplitCustodyOn(supportCase)) {}

    // The case with the input set, calculated; nothing when a calculation stopped.
    std::optional<Calculated> At(double input) {
        // Each point calculates a fresh copy, so the case held by case_ is never changed.
        SupportCase copy = case_;
        switch (input_) {
        // The wage is written into the copy as text with two decimals, the form in which the case
        // holds it.
        case SeriesInput::noncustodialWage: copy.noncustodial.wageIncome = FormatPicture(input, "###0.00"); break;
        case SeriesInput::custodialWage: copy.custodial.wageIncome = FormatPicture(input, "###0.00"); break;
        case SeriesInput::visitation:
            // The input is the band's index; only the band loop calls this for visitation, with
            // indexes inside kVisitationBands.
            copy.visitationBand = kVisitationBands[static_cast<std::size_t>(input)];
            break;
        }
        return Of(copy, input);
    }

    std::optional<Calculated> Of(const SupportCase& copy, double input) {
        // The split outcome is read below only when split custody is on and the calculation
        // produced one.
        CaseCalculation calculation = CalculateCase(copy, tables_, {}, SplitPass::whenCalculated);
        if (!calculation.complete) {
            // Kept so the caller can report why the series stopped; a later failure overwrites an
            // earlier one.
            failure_ = calculation.failure;
            return std::nullopt;
        }
        const CalculationResult& result = calculation.calculation.result;
        Calculated calculated;
        SeriesPoint& point = calculated.point;
        point.input = input;
        point.noncustodialNetMonthly = result.noncustodial.netMonthlyIncome;
        point.custodialNetMonthly = result.custodial.netMonthlyIncome;
        point.minimumSupportApplied = result.minimumSupportApplied != 0;
        point.beyondGuidelines = result.beyondGuidelines != 0;
        StepKey& key = calculated.key;
        if (split_ && calculation.split) {
            const SplitResult& split = calculation.split->split;
            // Signed. Example: 300 owed by the noncustodial parent and 120 by the custodial one
            // give 180; the other way round gives -180.
            point.support = split.splitSupportNoncustodial - split.splitSupportCustodial;
            point.guidelinePercentage = split.splitPercentageNoncustodial;
            key.percentage = split.splitPercentageNoncustodial;
            key.custodialPercentage = split.splitPercentageCustodial;
        } else {
            point.support = result.monthlySupport;
            point.guidelinePercentage = result.guidelinePercentage;
            key.percentage = result.guidelinePercentage;
        }
        key.minimum = result.minimumSupportApplied;
        key.beyond = result.beyondGuidelines;
        const double noncustodialNet = result.noncustodial.netMonthlyIncome;
        // The income is rounded up to a whole dollar before the column lookup: 1,000.01 is looked
        // up as 1,001.
        if (noncustodialNet >= kMinimumSupportBelow) key.noncustodialColumn = GuidelineColumn(std::ceil(noncustodialNet));
        key.federal[0] = FederalBracket(result.noncustodial);
        key.federal[1] = FederalBracket(result.custodial);
        key.iowa[0] = IowaBracket(result.noncustodial);
        key.iowa[1] = IowaBracket(result.custodial);
        return calculated;
    }

    // Adds both sides of every step between `a` and `b` (not a and b
    // themselves). False when a calculation stopped.
    bool FindSteps(Calculated a, const Calculated& b, std::vector<SeriesPoint>& points, std::vector<SeriesMark>& marks) {
        // Each round finds one step, then moves a to the step's far side. It stops when a's key
        // equals b's, when b is reached, or after 64 steps.
        for (int found = 0; found < kMaxStepsPerInterval && !(a.key == b.key); ++found) {
            Calculated low = a;
            std::optional<Calculated> high = b;
            // Bisection keeps low on a's key and high on any other key, so it finds the first
            // change after low, not the last one before b.
            while (high->point.input - low.point.input > kStepPrecision) {
                const double middle = Cents((low.point.input + high->point.input) / 2);
                // Middles are rounded to cents. Once rounding makes a middle meet an end, the
                // interval cannot be split further and the search stops, even if the sides are
                // still more than a dollar apart.
                if (middle <= low.point.input || middle >= high->point.input) break;
                std::optional<Calculated> at = At(middle);
                if (!at) return false;
                if (at->key == low.key) low = std::move(*at);
                else high = std::move(at);
            }
            // The ends a and b are left out because the caller adds them itself.
            if (low.point.input != a.point.input) points.push_back(low.point);
            if (high->point.input != b.point.input) points.push_back(high->point);
            // The mark sits at the first input on the new side.
            marks.push_back(SeriesMark{MarkBetween(low.key, high->key), high->point.input});
            // Once high has reached b, no input is left between the step and b to search.
            if (high->point.input >= b.point.input) break;
            a = std::move(*high);
        }
        return true;
    }

    const std::string& failure() const { return failure_; }

private:
    const SupportCase& case_;
    GuidelineTables& tables_;
    SeriesInput input_;
    bool split_;
    std::string failure_;
};

// Takes the series by value so its input and range reach the caller while points and marks are
// emptied.
SupportSeries Failed(SupportSeries series, std::string why) {
    series.complete = false;
    series.failure = std::move(why);
    series.points.clear();
    series.marks.clear();
    return series;
}

double CaseInput(const SupportCase& supportCase, SeriesInput input) {
    switch (input) {
    case SeriesInput::noncustodialWage: return LeadingNumber(supportCase.noncustodial.wageIncome);
    case SeriesInput::custodialWage: return LeadingNumber(supportCase.custodial.wageIncome);
    case SeriesInput::visitation: break;
    }
    const auto band = std::find(std::begin(kVisitationBands), std::end(kVisitationBands), supportCase.visitationBand);
    // A band text not in the list counts as band 0.
    return band == std::end(kVisitationBands) ? 0 : static_cast<double>(band - std::begin(kVisitationBands));
}

}  // namespace

const char* SeriesInputName(SeriesInput input) {
    switch (input) {
    case SeriesInput::noncustodialWage: return "nc-wage";
    case SeriesInput::custodialWage: return "c-wage";
    case SeriesInput::visitation: return "visitation";
    }
    return "";
}

std::optional<SeriesInput> SeriesInputNamed(std::string_view name) {
    for (SeriesInput input : kSeriesInputs) {
        if (name == SeriesInputName(input)) return input;
    }
    return std::nullopt;
}

std::string SeriesInputCaption(SeriesInput input) {
    switch (input) {
    case SeriesInput::noncustodialWage: return "Noncustodial parent's yearly wage";
    case SeriesInput::custodialWage: return "Custodial parent's yearly wage";
    case SeriesInput::visitation: return "Extraordinary visitation days";
    }
    return "";
}

const char* SeriesMarkCaption(SeriesMarkKind kind) {
    switch (kind) {
    case SeriesMarkKind::minimumSupport: return "Minimum support";
    case SeriesMarkKind::incomeCap: return "Income cap";
    case SeriesMarkKind::guidelineBand: return "Guideline band";
    case SeriesMarkKind::taxBracket: return "Tax bracket";
    }
    return "";
}

SeriesRange DefaultSeriesRange(const SupportCase& supportCase, SeriesInput input) {
    if (input == SeriesInput::visitation) {
        return SeriesRange{0, static_cast<double>(std::size(kVisitationBands) - 1),
                           static_cast<int>(std::size(kVisitationBands))};
    }
    const double wage = CaseInput(supportCase, input);
    // Example: a wage of 22,500.40 gives a range of 0 to 45,000.80.
    const double to = wage > 0 && std::isfinite(wage) ? Cents(2 * wage) : kFallbackWageRange;
    return SeriesRange{0, to, kDefaultSeriesPoints};
}

std::string SeriesRangeRefusal(const SeriesRange& range) {
    if (!std::isfinite(range.from) || !std::isfinite(range.to)) return "the range must be numbers";
    if (range.from < 0) return "the range cannot start below 0";
    if (range.to <= range.from) return "the range must end above its start";
    if (range.to > 1e9) return "the range cannot end above 1,000,000,000";
    if (range.points < kMinSeriesPoints || range.points > kMaxSeriesPoints) {
        return "the number of points must be from " + std::to_string(kMinSeriesPoints) + " to " +
               std::to_string(kMaxSeriesPoints);
    }
    return {};
}

SupportSeries CalculateSupportSeries(const SupportCase& supportCase, GuidelineTables& tables, SeriesInput input,
                                     std::optional<SeriesRange> range) {
    SupportSeries series;
    series.input = input;
    series.splitCustody = SplitCustodyOn(supportCase);
    // A visitation series ignores any range it is given.
    series.range = input == SeriesInput::visitation || !range ? DefaultSeriesRange(supportCase, input) : *range;
    if (input == SeriesInput::visitation && series.splitCustody) {
        // The program does not calculate split custody with extraordinary visitation.
        return Failed(std::move(series), "split custody is not calculated with extraordinary visitation");
    }
    if (const std::string refusal = SeriesRangeRefusal(series.range); !refusal.empty()) {
        return Failed(std::move(series), refusal);
    }

    TablesReadOnce once(tables);
    SeriesCalculator calculator(supportCase, once, input);
    // The case itself goes through Of, not At, so its wage text is used as entered rather than
    // rewritten with two decimals.
    const std::optional<Calculated> asEntered = calculator.Of(supportCase, CaseInput(supportCase, input));
    if (!asEntered) return Failed(std::move(series), calculator.failure());
    series.casePoint = asEntered->point;
    series.casePoint.casePoint = true;

    if (input == SeriesInput::visitation) {
        for (std::size_t band = 0; band < std::size(kVisitationBands); ++band) {
            std::optional<Calculated> at = calculator.At(static_cast<double>(band));
            if (!at) return Failed(std::move(series), calculator.failure());
            // Flags the band whose index matches the case's own point. A band text outside the
            // list reads as index 0, so the first band is flagged.
            at->point.casePoint = at->point.input == series.casePoint.input;
            series.points.push_back(at->point);
            series.labels.emplace_back(kVisitationBands[band]);
            // Each band after the first gets a guideline band mark, whether or not the support
            // changes.
            if (band > 0) series.marks.push_back(SeriesMark{SeriesMarkKind::guidelineBand, at->point.input});
        }
        return series;
    }

    // The evenly spaced inputs and the case's own, in order.
    std::vector<double> inputs;
    const SeriesRange& r = series.range;
    // Example: 0 to 60,000 over 200 points gives steps of about 301.51, each input rounded to
    // cents.
    for (int i = 0; i < r.points; ++i) inputs.push_back(Cents(r.from + (r.to - r.from) * i / (r.points - 1)));
    const double own = series.casePoint.input;
    const bool ownInRange = own >= r.from && own <= r.to;
    if (ownInRange) inputs.push_back(own);
    std::sort(inputs.begin(), inputs.end());
    // When the case's own input matches an evenly spaced input, only one point is kept.
    inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());

    std::vector<SeriesPoint> steps;
    std::optional<Calculated> previous;
    for (double x : inputs) {
        // Reuses the calculation of the case as entered instead of calculating at its input again.
        std::optional<Calculated> at = ownInRange && x == own ? asEntered : calculator.At(x);
        if (!at) return Failed(std::move(series), calculator.failure());
        at->point.casePoint = ownInRange && x == own;
        // Steps are collected apart from the main points, so each neighbour pair in this loop
        // stays two listed inputs, and they are merged afterwards.
        if (previous && !calculator.FindSteps(*previous, *at, steps, series.marks)) {
            return Failed(std::move(series), calculator.failure());
        }
        series.points.push_back(at->point);
        previous = std::move(at);
    }
    series.points.insert(series.points.end(), steps.begin(), steps.end());
    // Merges the step points into input order.
    std::stable_sort(series.points.begin(), series.points.end(),
                     [](const SeriesPoint& a, const SeriesPoint& b) { return a.input < b.input; });
    return series;
}

std::string SeriesInputText(const SupportSeries& series, const SeriesPoint& point) {
    if (series.input == SeriesInput::visitation) {
        const auto band = static_cast<std::size_t>(point.input);
        // An index outside the bands gives empty text.
        return band < std::size(kVisitationBands) ? kVisitationBands[band] : "";
    }
    return FormatPicture(point.input, "#,##0.00");
}

std::string SeriesPointText(const SupportSeries& series, const SeriesPoint& point) {
    std::string text = series.input == SeriesInput::visitation
                           ? "Visitation " + SeriesInputText(series, point) + " days"
                           : std::string(series.input == SeriesInput::noncustodialWage ? "Noncustodial" : "Custodial") +
                                 " wage " + SeriesInputText(series, point) + " a year";
    // Support is shown as a magnitude. In split custody its sign becomes the owed-by wording, and
    // zero names nobody.
    text += ": support " + FormatPicture(std::abs(point.support), "$##,##0.00") + " a month";
    if (series.splitCustody && point.support != 0) {
        text += point.support > 0 ? " owed by the noncustodial parent" : " owed by the custodial parent";
    }
    // The fraction is shown as a percentage to two places: 0.2345678 becomes 23.46 %.
    text += " (" + FormatPlainNumber(Cents(point.guidelinePercentage * 100)) + " %";
    text += "; net monthly incomes " + FormatPicture(point.noncustodialNetMonthly, "$##,##0.00") + " and " +
            FormatPicture(point.custodialNetMonthly, "$##,##0.00") + ")";
    if (point.minimumSupportApplied) text += "; minimum support";
    if (point.beyondGuidelines) text += "; beyond guidelines";
    if (point.casePoint) text += "; this case";
    return text;
}

std::string SupportSeriesCsv(const SupportSeries& series) {
    std::string csv = CsvRecord({SeriesInputName(series.input), "monthlySupport", "guidelinePercentage",
                                 "noncustodialNetMonthlyIncome", "custodialNetMonthlyIncome", "minimumSupportApplied",
                                 "beyondGuidelines", "casePoint"});
    for (const SeriesPoint& point : series.points) {
        // Visitation rows show the band text. Wage and money fields have no grouping separators,
        // so each reads as a plain number, and the percentage stays a fraction.
        csv += CsvRecord({series.input == SeriesInput::visitation ? SeriesInputText(series, point)
                                                                  : FormatPicture(point.input, "###0.00"),
                          FormatPicture(point.support, "###0.00"), FormatPlainNumber(point.guidelinePercentage),
                          FormatPicture(point.noncustodialNetMonthly, "###0.00"),
                          FormatPicture(point.custodialNetMonthly, "###0.00"), point.minimumSupportApplied ? "1" : "0",
                          point.beyondGuidelines ? "1" : "0", point.casePoint ? "1" : "0"});
    }
    return csv;
}

}  // namespace brenmoor
