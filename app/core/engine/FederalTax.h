#pragma once

#include <string_view>

namespace brenmoor {

// 2004 federal income tax rules for the three filing statuses of the main
// screen ("Single", "Head of House", "Married-Separated"). A status the
// program does not know gets no deduction, threshold or schedule.

// Schedule tax for a filing status code ("Si", "He", "Ma") and a taxable income.
double FederalScheduleTax(std::string_view filingStatusCode, double taxableIncome);

// Child tax credit: 1,000 per dependent child under 17, less 50 for each full
// 1,000 of federal gross income above the filing status's threshold; never
// below 0.
double ChildTaxCredit(std::string_view filingStatus, double dependentChildren, double dependentsAge17AndOlder,
                      double federalGrossIncome);

double FederalStandardDeduction(std::string_view filingStatus);

// The addition for a parent who is over 65 or blind (one addition for both).
double AdditionalStandardDeduction(std::string_view filingStatus, bool over65, bool blind);

// The personal exemptions after the high-income reduction: 2 % of the
// unreduced amount at the threshold and for each full step above it.
double ReducedExemptionAmount(std::string_view filingStatusCode, double exemptionAmount, double adjustedGrossIncome);

}  // namespace brenmoor
