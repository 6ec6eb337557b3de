#include "core/engine/ChildCareCredits.h"

#include <algorithm>
#include <cmath>

namespace brenmoor {

double FederalChildCarePercentage(double e) {
    if (e <= 10000) return 0.30;
    if (e > 28000) return 0.20;
    // Over 10,000 up to 12,000 is 29 %, over 12,000 up to 14,000 is 28 %, ...
    const double band = std::ceil((e - 10000) / 2000);
    return (30 - band) / 100;
}

double IowaChildCarePercentage(double i) {
    if (i < 10000) return 0.75;
    if (i < 20000) return 0.65;
    if (i < 25000) return 0.55;
    if (i < 35000) return 0.50;
    if (i < 40000) return 0.40;
    return 0;
}

double CreditableChildCareExpenses(double expenses, double children) {
    if (children > 1) return std::min(expenses, 4800.0);
    if (children == 1) return std::min(expenses, 2400.0);
    return expenses;
}

}  // namespace brenmoor
