/*
 * Turns re-check rows into report output: a CSV file, a plain-text table and a one-line summary.
 * RecheckCells is the single place that maps a row to cells, indexed by RecheckColumn in the same
 * order as RecheckColumnTitles. Each cell has its text and, for amounts, a number. The CSV and the
 * text table both use only the texts, so a column change made in RecheckCells and the titles
 * reaches both outputs.
 */
#include "core/recheck/RecheckReport.h"

#include <array>
#include <cstdlib>

#include "core/engine/CaseCalculation.h"
#include "core/text/CsvText.h"
#include "core/text/NumberPicture.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

std::string Amount(double dollars) { return MonthlySupportText(dollars); }

// The picture is applied to the absolute value, so the sign comes before the dollar sign: -1250
// gives "-$12.50", and 0 gives "$0.00" with no sign.
std::string SignedCents(long long cents) {
    const std::string amount = FormatPicture(static_cast<double>(std::llabs(cents)) / 100.0, "$##,##0.00");
    return cents > 0 ? "+" + amount : cents < 0 ? "-" + amount : amount;
}

// The fraction is padded to two digits: 1000 gives "+10.00 %", -5 gives "-0.05 %", and 0 gives
// "0.00 %".
std::string PercentText(long long hundredths) {
    const long long whole = std::llabs(hundredths);
    std::string fraction = std::to_string(whole % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    const std::string text = std::to_string(whole / 100) + "." + fraction + " %";
    return hundredths > 0 ? "+" + text : hundredths < 0 ? "-" + text : text;
}

// This is empty for a missing or non-split calculation; otherwise, for example, "NC $300.00 / C
// $120.00, owed by NC".
std::string SplitText(const std::optional<RecheckSupport>& support) {
    if (!support || !support->split) return {};
    return "NC " + Amount(support->splitNoncustodial) + " / C " + Amount(support->splitCustodial) +
           (support->owedBy.empty() ? ", even" : ", owed by " + support->owedBy);
}

// The text shows the unsigned amount, but the number is signed, so a custodial parent who owes
// shows a positive text and a negative number.
RecheckCell AmountCell(const std::optional<RecheckSupport>& support) {
    if (!support) return {};
    return {Amount(support->monthlySupport), support->SignedAmount()};
}

// Characters, not bytes, of a UTF-8 text, for lining up columns.
std::size_t Width(const std::string& text) {
    // Counts each byte that is not a continuation byte (10xxxxxx), so "é", which is two bytes,
    // counts as one.
    std::size_t width = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
    }
    return width;
}

}  // namespace

// The numeric columns are right-aligned in the text table.
bool RecheckColumnAlignsRight(RecheckColumn column) {
    switch (column) {
        case RecheckColumn::SupportChildren:
        case RecheckColumn::SupportBefore:
        case RecheckColumn::SupportNow:
        case RecheckColumn::Difference:
        case RecheckColumn::DifferencePercent: return true;
        default: return false;
    }
}

const std::vector<std::string>& RecheckColumnTitles() {
    static const std::vector<std::string> titles = {
        "File",           "Noncustodial parent", "Custodial parent", "Docket number", "Support children",
        "Support before", "Support now",         "Difference",       "Difference %",  "10 % or more",
        "Split before",   "Split now",           "Note",
    };
    return titles;
}

std::vector<RecheckCell> RecheckCells(const RecheckRow& row) {
    // Every cell starts empty. Difference, Difference % and the 10 % mark stay empty for a row
    // with no change.
    std::vector<RecheckCell> cells(kRecheckColumnCount);
    const auto set = [&cells](RecheckColumn column, RecheckCell cell) {
        cells[static_cast<std::size_t>(column)] = std::move(cell);
    };
    set(RecheckColumn::File, {row.fileName, std::nullopt});
    set(RecheckColumn::NoncustodialParent, {row.noncustodialName, std::nullopt});
    set(RecheckColumn::CustodialParent, {row.custodialName, std::nullopt});
    set(RecheckColumn::DocketNumber, {row.docketNumber, std::nullopt});
    set(RecheckColumn::SupportChildren, {row.supportChildren, std::nullopt});
    set(RecheckColumn::SupportBefore, AmountCell(row.before));
    set(RecheckColumn::SupportNow, AmountCell(row.now));
    if (row.change) {
        set(RecheckColumn::Difference,
            {SignedCents(row.change->differenceCents), static_cast<double>(row.change->differenceCents) / 100.0});
        // With no percentage (the amount before was zero), the cell says so in words and has no
        // number.
        if (row.change->percentHundredths) {
            set(RecheckColumn::DifferencePercent, {PercentText(*row.change->percentHundredths),
                                                   static_cast<double>(*row.change->percentHundredths) / 100.0});
        } else {
            set(RecheckColumn::DifferencePercent, {"from $0.00", std::nullopt});
        }
        set(RecheckColumn::Substantial, {row.change->substantial ? "Yes" : "", std::nullopt});
    }
    set(RecheckColumn::SplitBefore, {SplitText(row.before), std::nullopt});
    set(RecheckColumn::SplitNow, {SplitText(row.now), std::nullopt});
    set(RecheckColumn::Note, {row.note, std::nullopt});
    return cells;
}

// These names are fixed keys. The final return covers a value outside the enum.
std::string RecheckStatusName(RecheckStatus status) {
    switch (status) {
        case RecheckStatus::Calculated: return "calculated";
        case RecheckStatus::NotCalculated: return "notCalculated";
        case RecheckStatus::Protected: return "protected";
        case RecheckStatus::WrongPassword: return "wrongPassword";
        case RecheckStatus::Damaged: return "damaged";
        case RecheckStatus::OlderLayout: return "olderLayout";
        case RecheckStatus::NotAClientFile: return "notAClientFile";
        case RecheckStatus::Unreadable: return "unreadable";
    }
    return "unreadable";
}

// The title record comes first, then one record for each row in the given order.
std::string RecheckCsv(const std::vector<RecheckRow>& rows) {
    std::string csv = CsvRecord(RecheckColumnTitles());
    for (const RecheckRow& row : rows) {
        std::vector<std::string> fields;
        for (RecheckCell& cell : RecheckCells(row)) fields.push_back(std::move(cell.text));
        csv += CsvRecord(fields);
    }
    return csv;
}

bool WriteRecheckCsv(const std::filesystem::path& file, const std::vector<RecheckRow>& rows, std::error_code* why) {
    // The CSV text is converted to cp1252 before it is written. Any failure is reported through
    // `why`.
    return WriteFileSafely(file, Utf8ToCp1252(RecheckCsv(rows)), why);
}

std::string RecheckTextTable(const std::vector<RecheckRow>& rows) {
    std::vector<std::vector<std::string>> lines;
    lines.push_back(RecheckColumnTitles());
    for (const RecheckRow& row : rows) {
        std::vector<std::string> texts;
        for (RecheckCell& cell : RecheckCells(row)) texts.push_back(std::move(cell.text));
        lines.push_back(std::move(texts));
    }
    std::array<std::size_t, kRecheckColumnCount> widths{};
    std::array<bool, kRecheckColumnCount> used{};
    // Widths are measured in characters over the titles and all rows. A column is shown only if
    // some row, not counting the title, fills it.
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (std::size_t column = 0; column < kRecheckColumnCount; ++column) {
            widths[column] = std::max(widths[column], Width(lines[line][column]));
            if (line > 0 && !lines[line][column].empty()) used[column] = true;
        }
    }
    // The File column is always shown, so the table never has zero columns.
    used[static_cast<std::size_t>(RecheckColumn::File)] = true;
    std::string table;
    const auto write = [&](const std::vector<std::string>& texts) {
        std::string out;
        for (std::size_t column = 0; column < kRecheckColumnCount; ++column) {
            if (!used[column]) continue;
            if (!out.empty()) out += "  ";
            // Each width is at least as large as every text in its column, so the padding never
            // goes below zero, and the dash line fills the width exactly.
            const std::string padding(widths[column] - Width(texts[column]), ' ');
            out += RecheckColumnAlignsRight(static_cast<RecheckColumn>(column)) ? padding + texts[column] : texts[column] + padding;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        table += out + '\n';
    };
    write(lines.front());
    std::vector<std::string> dashes;
    for (std::size_t column = 0; column < kRecheckColumnCount; ++column) dashes.emplace_back(widths[column], '-');
    write(dashes);
    for (std::size_t line = 1; line < lines.size(); ++line) write(lines[line]);
    return table;
}

// Calculated rows are split three ways: marked substantial, changed by some cents, or unchanged.
// Protected and wrong-password files are counted together. An example result: "Stopped after 3 of
// 10 files: 1 changed by 10 % or more, 2 unchanged."
std::string RecheckSummary(const std::vector<RecheckRow>& rows, std::size_t total) {
    std::size_t substantial = 0, changed = 0, unchanged = 0, protectedFiles = 0, notCalculated = 0, damaged = 0,
                older = 0, notClient = 0, unreadable = 0;
    for (const RecheckRow& row : rows) {
        switch (row.status) {
            case RecheckStatus::Calculated:
                if (row.Substantial()) ++substantial;
                else if (row.change && row.change->differenceCents != 0) ++changed;
                else ++unchanged;
                break;
            case RecheckStatus::NotCalculated: ++notCalculated; break;
            case RecheckStatus::Protected:
            case RecheckStatus::WrongPassword: ++protectedFiles; break;
            case RecheckStatus::Damaged: ++damaged; break;
            case RecheckStatus::OlderLayout: ++older; break;
            case RecheckStatus::NotAClientFile: ++notClient; break;
            case RecheckStatus::Unreadable: ++unreadable; break;
        }
    }
    const auto files = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " file" : " files"); };
    // Fewer rows than `total` means the progress callback stopped the run early.
    std::string text = rows.size() < total
                           ? "Stopped after " + std::to_string(rows.size()) + " of " + files(total)
                           : files(total);
    std::string parts;
    const auto add = [&parts](std::size_t count, const std::string& what) {
        // Counts of zero are left out, and the first count that remains is introduced by a colon.
        if (count == 0) return;
        parts += (parts.empty() ? ": " : ", ") + std::to_string(count) + " " + what;
    };
    add(substantial, "changed by 10 % or more");
    add(changed, "changed by less");
    add(unchanged, "unchanged");
    add(protectedFiles, "password protected");
    add(notCalculated, "not calculated");
    add(damaged, "damaged");
    add(older, "of the DOS edition");
    add(notClient, notClient == 1 ? "not a client file" : "not client files");
    add(unreadable, "not readable");
    return text + parts + ".";
}

}  // namespace brenmoor
