#include <gtest/gtest.h>

#include <utility>

#include "core/finance/PaymentSchedule.h"

using namespace brenmoor;

namespace {

TEST(PaymentSchedule, RoundsCentsHalfUp) {
    const std::pair<double, double> cases[] = {
        {0.004, 0}, {0.0051, 0.01}, {12.344, 12.34}, {12.346, 12.35}, {2.125, 2.13}, {1234567.891, 1234567.89},
    };
    for (const auto& [value, rounded] : cases) EXPECT_DOUBLE_EQ(RoundCentsHalfUp(value), rounded) << value;
}

TEST(PaymentSchedule, LinesOfTheExampleLoan) {
    // 10,000 at 1 % a month over 12 months, paid at the end of each month.
    const double payment = 888.4878867834169;
    const auto lines = PaymentSchedule(0.01, 12, 10000, 0, payment);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(ScheduleListLine(lines[0]), "    1/1            888.49           788.49           100.00");
    EXPECT_EQ(ScheduleListLine(lines[11]), "   12/1            888.49           879.69             8.80");
    double interest = 0;
    for (const ScheduleLine& line : lines) interest += line.interest;
    EXPECT_NEAR(interest, 661.85, 0.02);

    // Paid at the beginning: the first payment is all principal.
    const auto advance = PaymentSchedule(0.01, 12, 10000, 1, 879.690977013284);
    EXPECT_EQ(ScheduleListLine(advance[0]), "    1/1            879.69           879.69             0.00");
}

TEST(PaymentSchedule, YearsAndTheSixtyYearLimit) {
    const auto lines = PaymentSchedule(0.005, 800, 250000, 0, 1300);
    ASSERT_EQ(lines.size(), 720u);
    EXPECT_EQ(lines[11].year, 1);
    EXPECT_EQ(lines[12].year, 2);
    EXPECT_EQ(lines[719].period, 720);
    EXPECT_EQ(lines[719].year, 60);
    EXPECT_EQ(ScheduleListLine(lines[719]).substr(0, 11), "  720/60   ");
    // Thousands separators in the list, none in the table.
    EXPECT_EQ(ScheduleListLine({3, 1, 12345.5, 1000, 11345.5}), "    3/1         12,345.50         1,000.00        11,345.50");
    EXPECT_TRUE(PaymentSchedule(0.01, 0.5, 1000, 0, 10).empty());
}

// Each heading ends where its column's amounts end, so the headings stand
// over their columns in the fixed-pitch list.
TEST(PaymentSchedule, HeadingsStandOverTheirColumns) {
    const std::string header = kScheduleHeader;
    const std::string line = ScheduleListLine({720, 60, 999999999.99, 1.5, 123456.78});
    EXPECT_EQ(header.size(), line.size());
    EXPECT_EQ(header.find('/'), line.find('/'));
    const std::pair<std::string, std::string> columns[] = {
        {"Payment", "999,999,999.99"}, {"Principal", "1.50"}, {"Interest", "123,456.78"}};
    for (const auto& [heading, amount] : columns) {
        const std::size_t end = header.find(heading) + heading.size();
        EXPECT_EQ(line.substr(end - amount.size(), amount.size()), amount) << heading;
        EXPECT_TRUE(end == line.size() || line[end] == ' ') << heading;
    }
}

TEST(PaymentSchedule, CsvAndTabSeparatedTables) {
    const std::vector<ScheduleLine> lines = {{1, 1, 1234.5, 1200.004, 34.5}, {13, 2, 1234.5, 1210, 24.5}};
    EXPECT_EQ(ScheduleCsv(lines),
              "Period,Year,Payment,Principal,Interest\r\n"
              "1,1,1234.50,1200.00,34.50\r\n"
              "13,2,1234.50,1210.00,24.50\r\n");
    EXPECT_EQ(ScheduleTable(lines, '\t', "\n"),
              "Period\tYear\tPayment\tPrincipal\tInterest\n"
              "1\t1\t1234.50\t1200.00\t34.50\n"
              "13\t2\t1234.50\t1210.00\t24.50\n");
    EXPECT_EQ(ScheduleCsv({}), "Period,Year,Payment,Principal,Interest\r\n");
}

}  // namespace
