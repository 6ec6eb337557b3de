#pragma once

#include <string_view>

namespace brenmoor {

// 2004 Iowa income tax rules.

// Tax of the Iowa rate schedule (the same for every filing status).
double StateScheduleTax(double taxableIncome);

double StateStandardDeduction(std::string_view filingStatus);

// 40 each, 40 more for head of household, 20 for age 65 or over, 20 for
// blindness and 40 per dependent child.
double StatePersonalCredits(std::string_view filingStatus, bool over65, bool blind, double dependentChildren);

// True when the test income is at or below the low-income exemption limit
// (9,000 single, 13,500 for any other status).
bool StateLowIncomeExempt(std::string_view filingStatus, double exemptionTestIncome);

// The surtax rate of a school district entry ending in "NN%" (" 8%" is
// 0.08); 0 for an entry without a trailing "%".
double SchoolSurtaxRate(std::string_view schoolDistrict);

}  // namespace brenmoor
