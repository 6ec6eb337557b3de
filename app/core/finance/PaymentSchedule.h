#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

// The breakdown of a loan's equal monthly payments into principal and
// interest, as the finance calculator lists it.
struct ScheduleLine {
    int period = 0;
    int year = 0;  // 1 for periods 1 to 12, 2 for 13 to 24, ...
    double payment = 0;
    double principal = 0;  // rounded to cents
    double interest = 0;   // rounded to cents
};

// The list shows at most 60 years of monthly payments.
inline constexpr int kMaxSchedulePeriods = 720;

// The list's columns: "Month/Yr" over the period and year (11 characters),
// then each amount right-aligned under its heading, so that the headings
// stand over their columns in a fixed-pitch font.
inline constexpr std::size_t kScheduleAmountWidth = 14;  // "999,999,999.99"
inline constexpr std::size_t kScheduleColumnGap = 3;
inline constexpr const char* kScheduleHeader = "Month/Yr          Payment        Principal         Interest";

// Rounds to cents, halves up: the whole part of 100 * (value + 0.005), over 100.
double RoundCentsHalfUp(double value);

// The lines for periods 1 to `payments` (at most kMaxSchedulePeriods) of a
// debt paid off with `payment` a month at `monthlyRate`; `timing` 0 for
// payments at the end of the month, 1 at the beginning. Each line's
// principal is the spreadsheet PPMT of its period and its interest the
// payment less that principal, both rounded to cents.
std::vector<ScheduleLine> PaymentSchedule(double monthlyRate, double payments, double debt, int timing,
                                          double payment);

// A line as the list shows it: the period right-aligned in 5 characters,
// "/", the year padded to 5, then payment, principal and interest in
// "###,###,##0.00", each right-aligned in kScheduleAmountWidth characters
// with kScheduleColumnGap blanks between them.
std::string ScheduleListLine(const ScheduleLine& line);

// The schedule as a table: the header row "Period", "Year", "Payment",
// "Principal", "Interest", then one row a line, fields divided by
// `separator`, every row ended by `lineEnd`, amounts as plain numbers with
// two decimals and no thousands separators.
std::string ScheduleTable(const std::vector<ScheduleLine>& lines, char separator, std::string_view lineEnd);

// The schedule as a CSV file (RFC 4180: commas, CR LF line ends).
std::string ScheduleCsv(const std::vector<ScheduleLine>& lines);

}  // namespace brenmoor
