/*
 * Turns a CaseComparison into the texts the window, the command line and the CSV file show.
 * ComparisonRows builds the table lines once, and the summary, the CSV and the text table all read
 * them, so the three show the same cells. Each effect is recomputed from amounts already rounded
 * to whole cents. The line of the inputs together takes what those rounded effects leave of the
 * rounded whole difference, so every column adds up to the cent. The text table pads cells by
 * counting UTF-8 characters, not bytes.
 */
#include "core/engine/CaseComparisonReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/engine/CaseCalculation.h"
#include "core/text/CsvText.h"
#include "core/text/NumberPicture.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

// The leading space lets the text follow an amount directly; any other owedBy, the empty one
// included, reads as the supports cancelling out.
std::string OwedByText(const std::string& owedBy) {
    if (owedBy == "C") return " owed by the custodial parent";
    if (owedBy == "NC") return " owed by the noncustodial parent";
    return " (the supports cancel out)";
}

// The order must match ComparisonColumn: label, parent, ours, theirs, then the two texts the
// caller computes.
std::vector<std::string> Cells(const InputDifference& difference, std::string supportIfTaken, std::string effect) {
    return {difference.label, difference.parent, difference.ours, difference.theirs, std::move(supportIfTaken),
            std::move(effect)};
}

// Characters, not bytes, of a UTF-8 text, for lining up columns.
std::size_t Width(const std::string& text) {
    std::size_t width = 0;
    for (const char c : text) {
        // A byte counts only when it is not a continuation byte (10xxxxxx), so a two-byte "é"
        // counts as one character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
    }
    return width;
}

// An amount WholeCents gives no value for counts as zero cents.
long long Cents(double dollars) { return WholeCents(dollars).value_or(0); }

std::string CentsText(long long cents) {
    // The sign goes before the dollar sign and zero gets none: -1234 cents gives "-$12.34", 0
    // gives "$0.00".
    const std::string amount = FormatPicture(static_cast<double>(std::llabs(cents)) / 100.0, "$##,##0.00");
    return cents > 0 ? "+" + amount : cents < 0 ? "-" + amount : amount;
}

// The effects as the table shows them: each the difference of the amounts
// shown, in whole cents, so that the column adds up on paper to the
// difference of the two supports shown.
long long ShownEffect(const CaseComparison& comparison, const InputDifference& difference) {
    // Both amounts are rounded before subtracting. Amounts shown as $412.50 and $400.01 give -1249
    // cents, whatever fractions lie under them, so the effect matches the printed figures.
    return Cents(difference.supportIfTaken) - Cents(comparison.ours.SignedAmount());
}

long long ShownWholeDifference(const CaseComparison& comparison) {
    return Cents(comparison.theirs.SignedAmount()) - Cents(comparison.ours.SignedAmount());
}

// Only the two money columns are right-aligned, so their amounts line up on the last digit.
bool AlignsRight(std::size_t column) {
    return column == static_cast<std::size_t>(ComparisonColumn::SupportIfTaken) ||
           column == static_cast<std::size_t>(ComparisonColumn::Effect);
}

}  // namespace

const std::vector<std::string>& ComparisonColumnTitles() {
    static const std::vector<std::string> titles = {"Input", "Parent", "Ours", "Theirs", "Support if taken",
                                                    "Effect"};
    return titles;
}

std::string SignedSupportText(double signedSupport) {
    // A negative amount that rounds to zero cents (such as -0.004) takes the plain branch and
    // shows as "$0.00" with no direction; fabs drops its minus sign.
    if (signedSupport < 0 && WholeCents(-signedSupport).value_or(0) != 0) {
        return MonthlySupportText(-signedSupport) + OwedByText("C");
    }
    return MonthlySupportText(std::fabs(signedSupport));
}

std::string ComparedSupportText(const CaseSupport& support) {
    // Only split custody names a direction; otherwise the amount stands alone.
    std::string text = MonthlySupportText(support.monthlySupport);
    if (support.splitCustody) text += OwedByText(support.owedBy);
    if (support.everyOtherYear) {
        text += ", the average of " + SignedSupportText(support.yearOneSigned) + " in the first year and " +
                SignedSupportText(support.yearTwoSigned) + " in the next";
    }
    return text;
}

std::string EffectText(double effect) { return CentsText(Cents(effect)); }

std::vector<ComparisonRow> ComparisonRows(const CaseComparison& comparison) {
    std::vector<ComparisonRow> rows;
    // This sums the shown, rounded effects, so that the line of the inputs together can be the
    // rounded whole difference less this sum.
    long long explained = 0;
    for (std::size_t i = 0; i < comparison.differences.size(); ++i) {
        const InputDifference& difference = comparison.differences[i];
        const long long effect = ShownEffect(comparison, difference);
        explained += effect;
        // The row keeps the index into `differences` and the unrounded dollar effect, so the line
        // can be taken into our case.
        rows.push_back({Cells(difference, SignedSupportText(difference.supportIfTaken), CentsText(effect)), i,
                        difference.effect});
    }
    // Without differences that reach the support there is no line of the inputs together, even
    // when some inputs differ without effect.
    if (!comparison.differences.empty()) {
        // The cell comes from the shown cents, not from comparison.interaction; the unrounded
        // interaction is kept only as the row's effect.
        rows.push_back({{kInteractionLabel, "", "", "", "", CentsText(ShownWholeDifference(comparison) - explained)},
                        std::nullopt,
                        comparison.interaction});
    }
    for (const InputDifference& difference : comparison.withoutEffect) {
        // These lines get no support cell, no index and no effect, so none of them can be taken.
        rows.push_back({Cells(difference, "", kNoEffectOnSupport), std::nullopt, std::nullopt});
    }
    return rows;
}

std::string SupportDetailText(const CaseSupport& support) {
    // Fractions print as percentages with two decimals: 0.231 gives "23.10 %".
    const auto percent = [](double fraction) { return FormatPicture(fraction * 100, "#0.00") + " %"; };
    std::string text = "net monthly incomes " + MonthlySupportText(support.netMonthlyIncomeNoncustodial) +
                       " (noncustodial) and " + MonthlySupportText(support.netMonthlyIncomeCustodial) +
                       " (custodial), guideline percentage " + percent(support.guidelinePercentage);
    if (support.splitCustody) {
        text += "; split supports " + MonthlySupportText(support.splitSupportNoncustodial) + " (noncustodial, " +
                percent(support.splitPercentageNoncustodial) + ") and " +
                MonthlySupportText(support.splitSupportCustodial) + " (custodial, " +
                percent(support.splitPercentageCustodial) + ")";
    }
    return text;
}

std::vector<std::string> ComparisonSummaryLines(const CaseComparison& comparison) {
    // An incomplete comparison gives only the failure line, so no figures are shown.
    if (!comparison.complete) return {"The cases could not be compared: " + comparison.failure};
    return {"Our case: " + ComparedSupportText(comparison.ours),
            "    " + SupportDetailText(comparison.ours),
            "Their case: " + ComparedSupportText(comparison.theirs),
            "    " + SupportDetailText(comparison.theirs),
            "Difference: " + CentsText(ShownWholeDifference(comparison))};
}

std::string ComparisonCsv(const CaseComparison& comparison) {
    std::string csv = CsvRecord(ComparisonColumnTitles());
    // The record of the two supports comes right after the header, with the whole difference in
    // the Effect column.
    csv += CsvRecord({"Monthly support", "", ComparedSupportText(comparison.ours),
                      ComparedSupportText(comparison.theirs), "", CentsText(ShownWholeDifference(comparison))});
    for (const ComparisonRow& row : ComparisonRows(comparison)) csv += CsvRecord(row.cells);
    return csv;
}

bool WriteComparisonCsv(const std::filesystem::path& file, const CaseComparison& comparison, bool ownerOnly,
                        std::error_code* why) {
    // The text is converted to Windows-1252 first; mode 0600 lets only the owner read the file,
    // 0644 lets everyone.
    return WriteFileSafely(file, Utf8ToCp1252(ComparisonCsv(comparison)), why, ownerOnly ? 0600 : 0644);
}

std::string ComparisonTextTable(const CaseComparison& comparison) {
    std::string text;
    for (const std::string& line : ComparisonSummaryLines(comparison)) text += line + '\n';
    if (!comparison.complete) return text;
    const std::vector<ComparisonRow> rows = ComparisonRows(comparison);
    if (rows.empty()) return text + "\nThe two cases do not differ.\n";
    std::vector<std::vector<std::string>> lines;
    lines.push_back(ComparisonColumnTitles());
    for (const ComparisonRow& row : rows) lines.push_back(row.cells);
    // Each width starts at zero and grows to the widest cell of its column, titles included.
    std::array<std::size_t, kComparisonColumnCount> widths{};
    for (const auto& line : lines) {
        for (std::size_t column = 0; column < kComparisonColumnCount; ++column) {
            widths[column] = std::max(widths[column], Width(line[column]));
        }
    }
    text += '\n';
    const auto write = [&](const std::vector<std::string>& cells) {
        std::string out;
        for (std::size_t column = 0; column < kComparisonColumnCount; ++column) {
            if (column > 0) out += "  ";
            // This cannot go negative: the widths were measured over these same lines, and each
            // dash cell is exactly its width.
            const std::string padding(widths[column] - Width(cells[column]), ' ');
            out += AlignsRight(column) ? padding + cells[column] : cells[column] + padding;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        text += out + '\n';
    };
    write(lines.front());
    std::vector<std::string> dashes;
    // Each dash cell is as long as its column, so the rule spans the table.
    for (const std::size_t width : widths) dashes.emplace_back(width, '-');
    write(dashes);
    // The loop starts at 1 because the titles in lines[0] were written above the dashes.
    for (std::size_t line = 1; line < lines.size(); ++line) write(lines[line]);
    return text;
}

}  // namespace brenmoor
