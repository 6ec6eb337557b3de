#include "core/documents/CaseComparisonDocument.h"

#include "core/documents/RtfEscape.h"
#include "core/engine/CaseComparisonReport.h"

namespace brenmoor {
namespace {

// The effect stands right-aligned at the right margin of a letter page.
constexpr const char* kEffectTab = "\\pard\\tqr\\tx9360 ";

std::string Shown(const std::string& value) { return value.empty() ? "(empty)" : value; }

}  // namespace

std::string CaseComparisonRtf(const CaseComparison& comparison, const std::string& ours, const std::string& theirs) {
    std::string rtf;
    const auto line = [&rtf](const std::string& text) { rtf += text + "\n"; };
    line("{\\rtf1\\ansi \\deflang1033\\deff0");
    line("{\\fonttbl{\\f0\\fswiss \\fcharset0 \\fprq2 Times New Roman;}}");
    line("\\margl1440\\margr1440\\margt1440\\margb900\\sectd");
    line("\\pard\\qc\\plain\\fs28\\f0\\b COMPARISON OF TWO CASES\\b0\\par");
    line("\\pard\\qc\\plain\\fs20\\f0 Ours: " + RtfEscape(ours) + "\\par");
    line("\\pard\\qc\\plain\\fs20\\f0 Theirs: " + RtfEscape(theirs) + "\\par");
    line("\\pard\\plain\\fs20\\f0\\par");
    for (const std::string& summary : ComparisonSummaryLines(comparison)) {
        // A side's details stand indented under its support.
        const std::size_t text = summary.find_first_not_of(' ');
        if (text != 0 && text != std::string::npos) {
            line("\\pard\\li360\\plain\\fs20\\f0 " + RtfEscape(summary.substr(text)) + "\\par");
        } else {
            line("\\pard\\plain\\fs22\\f0\\b " + RtfEscape(summary) + "\\b0\\par");
        }
    }
    const std::vector<ComparisonRow> rows = ComparisonRows(comparison);
    if (comparison.complete && rows.empty()) line("\\pard\\plain\\fs20\\f0\\par The two cases do not differ.\\par");
    bool apart = false;
    for (const ComparisonRow& row : rows) {
        const std::vector<std::string>& cells = row.cells;
        const std::string& label = cells[static_cast<std::size_t>(ComparisonColumn::Input)];
        const std::string& parent = cells[static_cast<std::size_t>(ComparisonColumn::Parent)];
        const std::string& effect = cells[static_cast<std::size_t>(ComparisonColumn::Effect)];
        if (!row.effect && !apart) {
            apart = true;
            line("\\pard\\plain\\fs20\\f0\\par\\b Inputs that differ with no effect on support\\b0\\par");
        }
        line("\\pard\\plain\\fs20\\f0\\par");
        // The blank after \b0 ends the control word; the second one is text.
        std::string heading = "\\b " + RtfEscape(label) + "\\b0 ";
        if (!parent.empty()) heading += " (" + RtfEscape(parent) + ")";
        if (row.effect) heading += "\\tab " + RtfEscape(effect);
        line(std::string(kEffectTab) + "\\plain\\fs20\\f0 " + heading + "\\par");
        if (!row.difference && row.effect) continue;  // the line of the inputs together
        std::string values = "\\pard\\li360\\plain\\fs20\\f0 Ours: " +
                             RtfEscape(Shown(cells[static_cast<std::size_t>(ComparisonColumn::Ours)])) +
                             "\\line Theirs: " +
                             RtfEscape(Shown(cells[static_cast<std::size_t>(ComparisonColumn::Theirs)]));
        if (row.effect) {
            values += "\\line Support if only this is taken from theirs: " +
                      RtfEscape(cells[static_cast<std::size_t>(ComparisonColumn::SupportIfTaken)]);
        }
        line(values + "\\par");
    }
    line("}");
    return rtf;
}

}  // namespace brenmoor
