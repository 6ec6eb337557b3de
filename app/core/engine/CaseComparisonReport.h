#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/engine/CaseComparison.h"

namespace brenmoor {

// The comparison as the window, the command line and the CSV file show it:
// the same columns, in the same order, with the same texts.

enum class ComparisonColumn { Input, Parent, Ours, Theirs, SupportIfTaken, Effect };
inline constexpr std::size_t kComparisonColumnCount = 6;

// "Input", "Parent", "Ours", "Theirs", "Support if taken", "Effect".
const std::vector<std::string>& ComparisonColumnTitles();

inline constexpr const char* kNoEffectOnSupport = "differs, no effect on support";
inline constexpr const char* kInteractionLabel = "All of them together (how the inputs work on each other)";

// One line of the table.
struct ComparisonRow {
    std::vector<std::string> cells;  // in column order
    // The place of the difference in `differences` (a line that can be taken
    // into our case), if it is one.
    std::optional<std::size_t> difference;
    // The effect in dollars, for lines that have one.
    std::optional<double> effect;
};

// The differences that reach the support (largest effect first), the line
// of what they do together, then the inputs that differ without effect.
// Identical cases give no lines.
std::vector<ComparisonRow> ComparisonRows(const CaseComparison& comparison);

// What a side comes to: "$412.50"; in split custody "... owed by the
// custodial parent" (or "the supports cancel out"); claiming every other
// year, the two years after it.
std::string ComparedSupportText(const CaseSupport& support);

// A signed support (what the noncustodial parent pays): "$412.50", or
// "$150.00 owed by the custodial parent" when negative.
std::string SignedSupportText(double signedSupport);

// "+$12.34", "-$12.34" or "$0.00", in whole cents as shown.
std::string EffectText(double effect);
// In the table, the summary and the CSV each effect is the difference of the
// amounts shown (support if taken less ours) and the difference is that of
// the two supports shown, so that the lines add up to the cent.

// "net monthly incomes $2,434.82 (noncustodial) and $1,275.36 (custodial),
// guideline percentage 23.10 %", in split custody with each parent's split
// support and percentage.
std::string SupportDetailText(const CaseSupport& support);

// Each support with its details on the line below it, then the difference.
std::vector<std::string> ComparisonSummaryLines(const CaseComparison& comparison);

// The comparison as CSV (RFC 4180): a header record, the line of the
// supports, then one record per line of the table.
std::string ComparisonCsv(const CaseComparison& comparison);

// Writes ComparisonCsv in the character set of the program's files
// (Windows-1252), safely; false, and why in `why`, when it could not. With
// `ownerOnly` (a side came from a protected file) only its owner may read it.
bool WriteComparisonCsv(const std::filesystem::path& file, const CaseComparison& comparison, bool ownerOnly,
                        std::error_code* why = nullptr);

// The summary lines, then the table with aligned columns under a header and
// a line of dashes; "The two cases do not differ." when they do not.
std::string ComparisonTextTable(const CaseComparison& comparison);

}  // namespace brenmoor
