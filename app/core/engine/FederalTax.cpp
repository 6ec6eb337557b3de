#include "core/engine/FederalTax.h"

#include <cmath>

namespace brenmoor {
namespace {

struct Bracket {
    double upTo;
    double base;
    double rate;
    double over;
};

// Each line applies above the previous line's limit up to its own.
constexpr Bracket kSingle[] = {
    {7150, 0, 0.10, 0},           {29050, 715, 0.15, 7150},       {70350, 4000, 0.25, 29050},
    {146750, 14325, 0.28, 70350}, {319100, 35717, 0.33, 146750}, {INFINITY, 92592.50, 0.35, 319100},
};
constexpr Bracket kHeadOfHouse[] = {
    {10200, 0, 0.10, 0},           {38900, 1020, 0.15, 10200},     {100500, 5325, 0.25, 38900},
    {162700, 20725, 0.28, 100500}, {319100, 38141, 0.33, 162700}, {INFINITY, 89753, 0.35, 319100},
};
constexpr Bracket kMarriedSeparated[] = {
    {7150, 0, 0.10, 0},              {29050, 715, 0.15, 7150},         {58625, 4000, 0.25, 29050},
    {89325, 11393.75, 0.28, 58625}, {159550, 19989.75, 0.33, 89325}, {INFINITY, 43164, 0.35, 159550},
};

template <std::size_t N>
double ScheduleTax(const Bracket (&schedule)[N], double income) {
    for (const Bracket& b : schedule) {
        if (income <= b.upTo) return b.base + b.rate * (income - b.over);
    }
    return 0;
}

}  // namespace

double FederalScheduleTax(std::string_view code, double taxableIncome) {
    if (code == "Si") return ScheduleTax(kSingle, taxableIncome);
    if (code == "He") return ScheduleTax(kHeadOfHouse, taxableIncome);
    if (code == "Ma") return ScheduleTax(kMarriedSeparated, taxableIncome);
    return 0;
}

double ChildTaxCredit(std::string_view filingStatus, double dependentChildren, double dependentsAge17AndOlder,
                      double federalGrossIncome) {
    double qualifying = dependentChildren - dependentsAge17AndOlder;
    if (qualifying < 0) qualifying = 0;
    double credit = 1000 * qualifying;
    double threshold = 0;
    if (filingStatus == "Head of House") threshold = 110000;
    else if (filingStatus == "Single") threshold = 75000;
    else if (filingStatus == "Married-Separated") threshold = 55000;
    const double excess = federalGrossIncome - threshold;
    if (excess >= 1000) credit -= 50 * std::floor(excess / 1000);
    return credit < 0 ? 0 : credit;
}

double FederalStandardDeduction(std::string_view filingStatus) {
    if (filingStatus == "Single") return 4850;
    if (filingStatus == "Head of House") return 7150;
    if (filingStatus == "Married-Separated") return 4850;
    return 0;
}

double AdditionalStandardDeduction(std::string_view filingStatus, bool over65, bool blind) {
    if (!over65 && !blind) return 0;
    if (filingStatus == "Single" || filingStatus == "Head of House") return 1200;
    if (filingStatus == "Married-Separated") return 950;
    return 0;
}

double ReducedExemptionAmount(std::string_view code, double exemptionAmount, double adjustedGrossIncome) {
    double threshold = 0;
    double step = 2500;
    if (code == "He") threshold = 174400;
    else if (code == "Si") threshold = 139500;
    else if (code == "Ma") { threshold = 104625; step = 1250; }
    else return exemptionAmount;
    if (adjustedGrossIncome < threshold) return exemptionAmount;
    const double unit = 0.02 * exemptionAmount;
    const double reductions = 1 + std::floor((adjustedGrossIncome - threshold) / step);
    const double reduced = exemptionAmount - unit * reductions;
    return reduced < 0 ? 0 : reduced;
}

}  // namespace brenmoor
