/*
 * Handles the --series and --chart options of the calculation command. TakeSeriesOption collects
 * their values into SeriesOptions as the caller walks the arguments. SeriesOptionsRefusal then
 * checks the finished options against --json, --document and --dump-case, with an empty text
 * meaning they are accepted. RunSeries calculates the series for a case and writes the chart, the
 * CSV file, JSON or a table. It returns 2 for a range it refuses, and 3 when the series cannot be
 * calculated or a file cannot be written.
 */
#include "SeriesCommand.h"

#include "JsonText.h"

#include <charconv>
#include <iomanip>
#include <sstream>

#include "core/documents/ChartSvg.h"
#include "core/documents/SupportChart.h"
#include "core/engine/GuidelineTables.h"
#include "core/model/SupportCase.h"
#include "core/text/NumberPicture.h"
#include "core/text/TextFile.h"

namespace brenmoor {

const char* const kSeriesUsage =
    "brenmoor-calc [CASE.brm] [field=value ...] --series nc-wage|c-wage|visitation\n"
    "              [--from X --to Y --points N] [--csv FILE|--json] [--chart OUT.svg]\n"
    "  the monthly support as the noncustodial wage, the custodial wage or the visitation band\n"
    "  varies (every other input kept; by default 0 to twice the case's wage, 200 points, and both\n"
    "  sides of every step); --csv writes it to FILE, --json prints it, --chart draws it as SVG.\n";

namespace {

// The whole text must be a number. "12.5" and "1e3" are taken, while "12.5x", " 12" or "+12" give
// nothing, since from_chars accepts no leading space or plus sign.
std::optional<double> Number(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Same rule for an int: "2.5" is refused, and so is a value outside int's range, which from_chars
// reports as out of range.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The JSON name of each mark kind; a value outside the four kinds gives an empty text.
const char* MarkName(SeriesMarkKind kind) {
    switch (kind) {
    case SeriesMarkKind::minimumSupport: return "minimumSupport";
    case SeriesMarkKind::incomeCap: return "incomeCap";
    case SeriesMarkKind::guidelineBand: return "guidelineBand";
    case SeriesMarkKind::taxBracket: return "taxBracket";
    }
    return "";
}

void PrintPointJson(std::ostream& out, const SupportSeries& series, const SeriesPoint& point) {
    out << "{\"input\":";
    // Visitation points are bands, so their input is written as the band's text, while the wage
    // series write the wage as a number.
    if (series.input == SeriesInput::visitation) out << JsonString(SeriesInputText(series, point));
    else out << JsonNumber(point.input);
    out << ",\"monthlySupport\":" << JsonNumber(point.support)
        << ",\"guidelinePercentage\":" << JsonNumber(point.guidelinePercentage)
        << ",\"noncustodialNetMonthlyIncome\":" << JsonNumber(point.noncustodialNetMonthly)
        << ",\"custodialNetMonthlyIncome\":" << JsonNumber(point.custodialNetMonthly)
        << ",\"minimumSupportApplied\":" << (point.minimumSupportApplied ? "true" : "false")
        << ",\"beyondGuidelines\":" << (point.beyondGuidelines ? "true" : "false")
        << ",\"casePoint\":" << (point.casePoint ? "true" : "false") << "}";
}

void PrintJson(std::ostream& out, const SupportSeries& series) {
    out << "{\"series\":" << JsonString(SeriesInputName(series.input))
        << ",\"splitCustody\":" << (series.splitCustody ? "true" : "false");
    // The range fields are left out for visitation, which has one point per band.
    if (series.input != SeriesInput::visitation) {
        out << ",\"from\":" << JsonNumber(series.range.from) << ",\"to\":" << JsonNumber(series.range.to)
            << ",\"evenlySpacedPoints\":" << series.range.points;
    }
    out << ",\"case\":";
    PrintPointJson(out, series, series.casePoint);
    out << ",\"points\":[";
    for (std::size_t i = 0; i < series.points.size(); ++i) {
        out << (i ? "," : "");
        PrintPointJson(out, series, series.points[i]);
    }
    out << "],\"marks\":[";
    for (std::size_t i = 0; i < series.marks.size(); ++i) {
        out << (i ? "," : "") << "{\"kind\":" << JsonString(MarkName(series.marks[i].kind))
            << ",\"input\":" << JsonNumber(series.marks[i].input) << "}";
    }
    out << "]}\n";
}

// Columns are right-aligned in fixed widths, and a wider value pushes the rest of its line over.
// The percentage is scaled by 100, so 0.2 prints as 20.00. Each mark follows on a line of its own.
void PrintTable(std::ostream& out, const SupportSeries& series) {
    out << std::right << std::setw(14) << SeriesInputName(series.input) << std::setw(14) << "support" << std::setw(10)
        << "percent" << std::setw(14) << "NC net" << std::setw(14) << "C net" << "  notes\n";
    for (const SeriesPoint& p : series.points) {
        std::string notes;
        if (p.minimumSupportApplied) notes += " minimum";
        if (p.beyondGuidelines) notes += " beyond-guidelines";
        if (p.casePoint) notes += " this-case";
        out << std::setw(14) << SeriesInputText(series, p) << std::setw(14) << FormatPicture(p.support, "#,##0.00")
            << std::setw(10) << FormatPicture(p.guidelinePercentage * 100, "##0.00") << std::setw(14)
            << FormatPicture(p.noncustodialNetMonthly, "#,##0.00") << std::setw(14)
            << FormatPicture(p.custodialNetMonthly, "#,##0.00") << " " << notes << '\n';
    }
    for (const SeriesMark& mark : series.marks) {
        out << SeriesMarkCaption(mark.kind) << " at " << FormatPicture(mark.input, "#,##0.00") << '\n';
    }
}

int WriteFile(const std::filesystem::path& file, const std::string& text, std::ostream& err) {
    std::error_code why;
    if (!WriteFileSafely(file, text, &why)) {
        err << "brenmoor-calc: " << file.string() << ": cannot be written (" << why.message() << ")\n";
        return 3;
    }
    return 0;
}

}  // namespace

// Looks only at arguments[i]. An option that is not one of its own returns no and leaves i
// untouched. A taken option moves i onto its value, so the caller's loop steps past both. A
// missing value is refused with i unchanged.
SeriesOptionTaken TakeSeriesOption(const std::vector<std::string>& arguments, std::size_t& i, SeriesOptions& options,
                                   std::ostream& err) {
    const std::string& option = arguments[i];
    if (option != "--series" && option != "--from" && option != "--to" && option != "--points" && option != "--csv" &&
        option != "--chart") {
        return SeriesOptionTaken::no;
    }
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        err << "brenmoor-calc: " << option << " needs a value\n";
        return SeriesOptionTaken::refused;
    }
    const std::string& value = arguments[++i];
    // Every refusal is one line naming the option and the reason.
    const auto refuse = [&](const std::string& why) {
        err << "brenmoor-calc: " << option << ": " << why << '\n';
        return SeriesOptionTaken::refused;
    };
    if (option == "--series") {
        options.input = SeriesInputNamed(value);
        if (!options.input) return refuse("'" + value + "' is not nc-wage, c-wage or visitation");
    } else if (option == "--from" || option == "--to") {
        const std::optional<double> number = Number(value);
        if (!number) return refuse("'" + value + "' is not a number");
        (option == "--from" ? options.from : options.to) = number;
    } else if (option == "--points") {
        options.points = WholeNumber(value);
        if (!options.points) return refuse("'" + value + "' is not a whole number");
    } else if (option == "--csv") {
        options.csv = value;
    } else {
        options.chart = value;
    }
    return SeriesOptionTaken::yes;
}

// Returns why the options cannot be used, or an empty text when they can. When they are not
// wanted, range options or --csv given alone are refused; with none of them there is nothing to
// refuse.
std::string SeriesOptionsRefusal(const SeriesOptions& options, bool json, bool document, bool dumpCase) {
    const bool rangeGiven = options.from || options.to || options.points;
    if (!options.Wanted()) {
        if (rangeGiven || options.csv) return "--from, --to, --points and --csv need --series";
        return {};
    }
    if (document) return "--series and --chart cannot be combined with --document";
    if (dumpCase) return "--series and --chart cannot be combined with --dump-case";
    if (json && options.csv) return "--csv and --json cannot be combined";
    // Reached with no --series given, so JSON with only --chart is refused.
    if (json && !options.input) return "--json needs --series with --chart";
    if (options.input == SeriesInput::visitation && rangeGiven) {
        return "the visitation series has one point for each band and takes no --from, --to or --points";
    }
    return {};
}

int RunSeries(const SupportCase& supportCase, GuidelineTables& tables, const SeriesOptions& options, bool json,
              std::ostream& out, std::ostream& err) {
    // Without --series the noncustodial wage is the input.
    const SeriesInput input = options.input.value_or(SeriesInput::noncustodialWage);
    // The case's default range is the start, and each of --from, --to and --points replaces only
    // its own part. For example, --to 5000 keeps the default start and point count.
    SeriesRange range = DefaultSeriesRange(supportCase, input);
    if (options.from) range.from = *options.from;
    if (options.to) range.to = *options.to;
    if (options.points) range.points = *options.points;
    // Visitation has no range to check. For the other inputs a refused range is an argument error,
    // reported before any calculation.
    if (input != SeriesInput::visitation) {
        if (const std::string refusal = SeriesRangeRefusal(range); !refusal.empty()) {
            err << "brenmoor-calc: " << refusal << '\n';
            return 2;
        }
    }
    const SupportSeries series = CalculateSupportSeries(supportCase, tables, input, range);
    if (!series.complete) {
        err << "brenmoor-calc: no series: " << series.failure << '\n';
        return 3;
    }
    // The chart is written first; a failure there returns 3 before the CSV file or any output is
    // made.
    if (options.chart) {
        if (const int status = WriteFile(*options.chart, ChartSvg(DrawSupportChart(series).drawing), err)) return status;
    }
    // With --csv the run ends once the file is written, so nothing is printed on out.
    if (options.csv) return WriteFile(*options.csv, SupportSeriesCsv(series), err);
    if (json) PrintJson(out, series);
    else if (options.input) PrintTable(out, series);
    return 0;
}

}  // namespace brenmoor
