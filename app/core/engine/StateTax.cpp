/*
 * Works out the parts of an Iowa return from the 2004 figures: schedule tax, standard deduction,
 * credits, the low-income test and the school surtax rate read from a district entry.
 */
#include "core/engine/StateTax.h"

#include <cmath>

#include "core/engine/TaxYear2004.h"
#include "core/text/LeadingNumber.h"

namespace brenmoor {

double StateScheduleTax(double income) {
    for (const TaxBracket& b : kIowaSchedule) {
        // The first bracket whose upTo is not below the income applies. Example: 5,000 falls on
        // the fourth line, so 73.77 + 0.045 × 32 = 75.21.
        if (income <= b.upTo) return b.base + b.rate * (income - b.over);
    }
    return 0;
}

double StateStandardDeduction(std::string_view filingStatus) {
    if (filingStatus == "Single") return kIowaStandardDeductionSingle;
    if (filingStatus == "Married-Separated") return kIowaStandardDeductionMarriedSeparated;
    if (filingStatus == "Head of House") return kIowaStandardDeductionHeadOfHouse;
    // Any other status text, an empty one included, gets no deduction.
    return 0;
}

double StatePersonalCredits(std::string_view filingStatus, bool over65, bool blind, double dependentChildren) {
    double credits = kIowaPersonalCredit;
    if (filingStatus == "Head of House") credits += kIowaHeadOfHouseholdCredit;
    if (over65) credits += kIowaAge65Credit;
    if (blind) credits += kIowaBlindCredit;
    return credits + kIowaDependentCredit * dependentChildren;
}

bool StateLowIncomeExempt(std::string_view filingStatus, double testIncome) {
    return filingStatus == "Single" ? testIncome <= kIowaLowIncomeLimitSingle : testIncome <= kIowaLowIncomeLimitOther;
}

double SchoolSurtaxRate(std::string_view district) {
    if (district.empty() || district.back() != '%') return 0;
    constexpr std::size_t kDigits = kSchoolSurtaxRateCharacters;
    const std::size_t end = district.size() - 1;
    // Reads at most two characters before the "%", starting at 0 when the entry is shorter; " 8%"
    // reads " 8" and gives 0.08.
    const std::size_t start = end >= kDigits ? end - kDigits : 0;
    return LeadingNumber(district.substr(start, end - start)) / 100;
}

}  // namespace brenmoor
