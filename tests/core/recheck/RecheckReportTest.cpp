/*
 * Tests the recheck report's two outputs: the one-line summary that counts files under a heading
 * per status, and the plain-text table of calculated rows. RowOf and Calculated build the rows.
 * Lines splits the table text into lines. The table test finds each heading, takes the run of
 * dashes under it as the column's bounds, and checks the column's width, where its heading sits,
 * and where each row's text and padding sit inside it.
 */
#include "core/recheck/RecheckReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/recheck/CaseRecheck.h"

namespace brenmoor {
namespace {

// Only the status matters to the summary, so every row built here shares one file name and leaves
// the rest empty.
RecheckRow RowOf(RecheckStatus status) {
    RecheckRow row;
    row.fileName = "case.brm";
    row.status = status;
    return row;
}

// The change is derived by CompareSupport, so the summary's "10 % or more" and "less" headings
// follow that comparison rather than anything set here.
RecheckRow Calculated(const std::string& name, const std::string& children, double before, double now) {
    RecheckRow row = RowOf(RecheckStatus::Calculated);
    row.fileName = name;
    row.noncustodialName = "Parent of " + name;
    row.supportChildren = children;
    // emplace creates the optional amount in place and returns it, so monthlySupport is set on the
    // new value.
    row.before.emplace().monthlySupport = before;
    row.now.emplace().monthlySupport = now;
    row.change = CompareSupport(before, now);
    return row;
}

// Each kind of file is counted under its own heading; a file whose password
// was given but did not open it is a password protected file, as one
// without a password.
TEST(RecheckSummaryTest, EachStatusUnderItsHeading) {
    struct Case {
        std::vector<RecheckStatus> statuses;
        std::string summary;
    };
    using S = RecheckStatus;
    const Case cases[] = {
        {{S::WrongPassword}, "1 file: 1 password protected."},
        {{S::Protected, S::WrongPassword}, "2 files: 2 password protected."},
        {{S::WrongPassword, S::Damaged, S::Unreadable}, "3 files: 1 password protected, 1 damaged, 1 not readable."},
        {{S::NotCalculated, S::OlderLayout}, "2 files: 1 not calculated, 1 of the DOS edition."},
        {{S::NotAClientFile, S::NotAClientFile, S::Unreadable, S::Unreadable},
         "4 files: 2 not client files, 2 not readable."},
    };
    for (const Case& c : cases) {
        std::vector<RecheckRow> rows;
        for (RecheckStatus status : c.statuses) rows.push_back(RowOf(status));
        // The second argument is the total file count; here it is always the number of rows built.
        EXPECT_EQ(RecheckSummary(rows, rows.size()), c.summary);
    }
    // Calculated files by their change, with the others.
    const std::vector<RecheckRow> rows = {Calculated("a.brm", "1", 100, 110), Calculated("b.brm", "1", 100, 109.99),
                                          Calculated("c.brm", "1", 100, 100), RowOf(S::WrongPassword)};
    // a.brm goes from 100 to 110, exactly +10 %, and lands under "10 % or more"; b.brm at 109.99
    // is +9.999 % and lands under "less"; c.brm is unchanged, so the 10 % boundary counts as
    // changed by 10 % or more.
    EXPECT_EQ(RecheckSummary(rows, rows.size()),
              "4 files: 1 changed by 10 % or more, 1 changed by less, 1 unchanged, 1 password protected.");
}

// std::getline splits on '\n' only; a final line without a newline is still kept, and no empty
// line is added after a trailing newline.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The columns of numbers end where their heading ends, whatever the width
// of the number; the columns of words begin where their heading begins.
TEST(RecheckTextTableTest, NumbersAlignRightUnderTheirHeadings) {
    const std::vector<RecheckRow> rows = {
        Calculated("long-named-case.brm", "12", 12345.67, 9.5),
        Calculated("b.brm", "2", 50, 55.5),
    };
    const std::vector<std::string> lines = Lines(RecheckTextTable(rows));
    // One heading line, one line of dashes, and one line for each of the two rows.
    ASSERT_EQ(lines.size(), 4u);
    const std::string& heading = lines[0];
    const std::string& dashes = lines[1];
    struct Column {
        const char* title;
        std::string first, second;  // the texts of the two rows
        bool right;
    };
    const Column columns[] = {
        {"File", "long-named-case.brm", "b.brm", false},
        {"Noncustodial parent", "Parent of long-named-case.brm", "Parent of b.brm", false},
        {"Support children", "12", "2", true},
        {"Support before", "$12,345.67", "$50.00", true},
        {"Support now", "$9.50", "$55.50", true},
        {"Difference", "-$12,336.17", "+$5.50", true},
        {"Difference %", "-99.92 %", "+11.00 %", true},
    };
    for (const Column& column : columns) {
        SCOPED_TRACE(column.title);
        const std::string title = column.title;
        const std::size_t at = heading.find(title);
        ASSERT_NE(at, std::string::npos);
        // The column is the run of dashes under its heading.
        ASSERT_EQ(dashes[at], '-');
        // The column begins one past the last space at or before the heading's start in the dash
        // line, or at 0 for the first column.
        const std::size_t begin = dashes.find_last_of(' ', at) == std::string::npos ? 0 : dashes.find_last_of(' ', at) + 1;
        // The column ends at the next space after the heading's start, or at the line's end for
        // the last column.
        const std::size_t end = std::min(dashes.find(' ', at), dashes.size());
        // The width is the widest of heading and cells; for "Noncustodial parent" that is 29, the
        // length of "Parent of long-named-case.brm", not the heading's 19.
        EXPECT_EQ(end - begin, std::max({title.size(), column.first.size(), column.second.size()}));
        // Right-aligned headings end at the column's end; left-aligned ones start at its
        // beginning.
        EXPECT_EQ(at, column.right ? end - title.size() : begin);
        // The texts follow from the rows: 9.50 - 12,345.67 gives -$12,336.17 and -99.92 %, and
        // 55.50 - 50.00 gives +$5.50, +11.00 % of 50.
        for (const auto& [line, text] : {std::pair{lines[2], column.first}, std::pair{lines[3], column.second}}) {
            const std::size_t from = column.right ? end - text.size() : begin;
            EXPECT_EQ(line.substr(from, text.size()), text) << line;
            // A right-aligned text shorter than its column must be preceded only by spaces back to
            // the column's start.
            if (from > begin) {
                EXPECT_EQ(line.substr(begin, from - begin), std::string(from - begin, ' ')) << line;
            }
        }
    }
}

}  // namespace
}  // namespace brenmoor
