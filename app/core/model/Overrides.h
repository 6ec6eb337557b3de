#pragma once

#include <string>

namespace brenmoor {

// The "Program Overrides" of one parent. Each is empty (the computed value
// is used) or an amount that replaces the computed value; "0.00" forces zero.
struct Overrides {
    std::string federalTaxOverride;
    std::string stateTaxOverride;
    std::string ficaOverride;
    std::string federalStandardDeductionOverride;
    std::string stateStandardDeductionOverride;
    std::string earnedIncomeCreditOverride;  // kept with the case; enters no calculation
    std::string childCareFederalCreditOverride;
    std::string childCareStateCreditOverride;
    std::string childCareStateRefundOverride;
    std::string netChildCareOverride;
};

}  // namespace brenmoor
