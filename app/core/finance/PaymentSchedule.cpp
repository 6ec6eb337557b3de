#include "core/finance/PaymentSchedule.h"

#include <cmath>

#include "core/finance/FinanceFunctions.h"
#include "core/text/FixedWidthText.h"
#include "core/text/NumberPicture.h"

namespace brenmoor {
namespace {

std::string ListMoney(double value) { return FormatPicture(value, "###,###,##0.00"); }
std::string PlainMoney(double value) { return FormatPicture(value, "0.00"); }

}  // namespace

double RoundCentsHalfUp(double value) { return std::floor(100 * (value + 0.005)) / 100; }

std::vector<ScheduleLine> PaymentSchedule(double monthlyRate, double payments, double debt, int timing,
                                          double payment) {
    std::vector<ScheduleLine> lines;
    for (int period = 1; period <= kMaxSchedulePeriods && period <= payments; ++period) {
        const double principal = Ppmt(monthlyRate, period, payments, -debt, 0, timing);
        lines.push_back({period, (period - 1) / 12 + 1, payment, RoundCentsHalfUp(principal),
                         RoundCentsHalfUp(payment - principal)});
    }
    return lines;
}

std::string ScheduleListLine(const ScheduleLine& line) {
    const std::string gap(kScheduleColumnGap, ' ');
    return AlignRight(std::to_string(line.period), 5) + "/" + PadRight(std::to_string(line.year), 5) +
           AlignRight(ListMoney(line.payment), kScheduleAmountWidth) + gap +
           AlignRight(ListMoney(line.principal), kScheduleAmountWidth) + gap +
           AlignRight(ListMoney(line.interest), kScheduleAmountWidth);
}

std::string ScheduleTable(const std::vector<ScheduleLine>& lines, char separator, std::string_view lineEnd) {
    const std::string s(1, separator);
    std::string table = "Period" + s + "Year" + s + "Payment" + s + "Principal" + s + "Interest";
    table += lineEnd;
    for (const ScheduleLine& line : lines) {
        table += std::to_string(line.period) + s + std::to_string(line.year) + s + PlainMoney(line.payment) + s +
                 PlainMoney(line.principal) + s + PlainMoney(line.interest);
        table += lineEnd;
    }
    return table;
}

std::string ScheduleCsv(const std::vector<ScheduleLine>& lines) { return ScheduleTable(lines, ',', "\r\n"); }

}  // namespace brenmoor
