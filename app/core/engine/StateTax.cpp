#include "core/engine/StateTax.h"

#include <cmath>

#include "core/text/LeadingNumber.h"

namespace brenmoor {
namespace {

struct Bracket {
    double upTo;
    double base;
    double rate;
    double over;
};

constexpr Bracket kIowaSchedule[] = {
    {1242, 0, 0.0036, 0},           {2484, 4.47, 0.0072, 1242},      {4968, 13.41, 0.0243, 2484},
    {11178, 73.77, 0.045, 4968},    {18630, 353.22, 0.0612, 11178},  {24840, 809.28, 0.0648, 18630},
    {37260, 1211.69, 0.068, 24840}, {55890, 2056.25, 0.0792, 37260}, {INFINITY, 3531.75, 0.0898, 55890},
};

}  // namespace

double StateScheduleTax(double income) {
    for (const Bracket& b : kIowaSchedule) {
        if (income <= b.upTo) return b.base + b.rate * (income - b.over);
    }
    return 0;
}

double StateStandardDeduction(std::string_view filingStatus) {
    if (filingStatus == "Single" || filingStatus == "Married-Separated") return 1580;
    if (filingStatus == "Head of House") return 3880;
    return 0;
}

double StatePersonalCredits(std::string_view filingStatus, bool over65, bool blind, double dependentChildren) {
    double credits = 40;
    if (filingStatus == "Head of House") credits += 40;
    if (over65) credits += 20;
    if (blind) credits += 20;
    return credits + 40 * dependentChildren;
}

bool StateLowIncomeExempt(std::string_view filingStatus, double testIncome) {
    return filingStatus == "Single" ? testIncome <= 9000 : testIncome <= 13500;
}

double SchoolSurtaxRate(std::string_view district) {
    if (district.empty() || district.back() != '%') return 0;
    const std::size_t end = district.size() - 1;
    const std::size_t start = end >= 2 ? end - 2 : 0;
    return LeadingNumber(district.substr(start, end - start)) / 100;
}

}  // namespace brenmoor
