#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/recheck/CaseRecheck.h"

namespace brenmoor {

// The re-check's rows as the window, the command line and the CSV file show
// them: the same columns, in the same order, with the same texts.

enum class RecheckColumn {
    File,
    NoncustodialParent,
    CustodialParent,
    DocketNumber,
    SupportChildren,
    SupportBefore,
    SupportNow,
    Difference,
    DifferencePercent,
    Substantial,
    SplitBefore,
    SplitNow,
    Note,
};
inline constexpr std::size_t kRecheckColumnCount = 13;

// "File", "Noncustodial parent", ..., in column order.
const std::vector<std::string>& RecheckColumnTitles();

// The columns of numbers (children, amounts, difference, percentage) are
// aligned to the right wherever the table is shown.
bool RecheckColumnAlignsRight(RecheckColumn column);

// One cell: its text, and the number it stands for where there is one
// (amounts in dollars, the percentage in percent), to sort by.
struct RecheckCell {
    std::string text;
    std::optional<double> number;
};

// The cells of a row, in column order. Amounts are "$##,##0.00"; the
// difference and percentage carry their sign; the mark column says "Yes"
// for a change of 10 % or more; the split columns show each parent's split
// support and who owes the difference.
std::vector<RecheckCell> RecheckCells(const RecheckRow& row);

// A short word for each status, as the JSON output names it ("calculated",
// "protected", ...).
std::string RecheckStatusName(RecheckStatus status);

// The rows as CSV (RFC 4180): a header record, then one record per row.
std::string RecheckCsv(const std::vector<RecheckRow>& rows);

// Writes RecheckCsv to a file in the character set of the program's files
// (Windows-1252), safely; false, and why in `why`, when it could not.
bool WriteRecheckCsv(const std::filesystem::path& file, const std::vector<RecheckRow>& rows,
                     std::error_code* why = nullptr);

// The rows as a plain-text table with aligned columns, a header line and a
// line of dashes; columns that are empty in every row are left out.
std::string RecheckTextTable(const std::vector<RecheckRow>& rows);

// One line on how the re-check went: "12 files: 3 changed by 10 % or
// more, 1 protected, 1 not calculated." `total` is the number of files there
// were to check; fewer rows mean the re-check was stopped.
std::string RecheckSummary(const std::vector<RecheckRow>& rows, std::size_t total);

}  // namespace brenmoor
