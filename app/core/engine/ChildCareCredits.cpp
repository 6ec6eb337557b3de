/*
 * Three lookups for the child care credit: the federal percentage by earned income, the Iowa share
 * by state gross income, and the creditable expenses by the number of children in care.
 */
#include "core/engine/ChildCareCredits.h"

#include <algorithm>
#include <cmath>

#include "core/engine/TaxYear2004.h"

namespace brenmoor {

double FederalChildCarePercentage(double e) {
    if (e <= kFederalChildCareTopPercentIncome) return kFederalChildCareTopPercent / 100;
    if (e > kFederalChildCareBottomPercentIncome) return kFederalChildCareBottomPercent / 100;
    // Over 10,000 up to 12,000 is 29 %, over 12,000 up to 14,000 is 28 %, ...
    const double band = std::ceil((e - kFederalChildCareTopPercentIncome) / kFederalChildCarePercentStep);
    return (kFederalChildCareTopPercent - band) / 100;
}

double IowaChildCarePercentage(double i) {
    for (const IowaChildCareBand& band : kIowaChildCareShares) {
        // The bands are checked in order, so their limits must rise; an income at or above the
        // last limit gives 0.
        if (i < band.below) return band.share;
    }
    return 0;
}

double CreditableChildCareExpenses(double expenses, double children) {
    if (children > 1) return std::min(expenses, kChildCareExpenseLimitMoreChildren);
    // A count of children that is not above 1 and not exactly 1 (0, 0.5, or negative) leaves the
    // expenses unlimited.
    if (children == 1) return std::min(expenses, kChildCareExpenseLimitOneChild);
    return expenses;
}

}  // namespace brenmoor
