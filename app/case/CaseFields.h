#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "case/SupportCase.h"

namespace brenmoor {

// An input of the case by its name: "supportChildren",
// "noncustodial.wageIncome", "custodial.otherIncome1.amount",
// "noncustodial.federalTaxOverride", "custodial.schoolDistrict", ...
struct CaseField {
    std::string name;
    std::function<std::string(const SupportCase&)> get;
    // False when the value cannot be held (a flag takes only "0" or "1").
    std::function<bool(SupportCase&, const std::string&)> set;
};

// Every input of the case, the noncustodial parent's before the custodial's.
const std::vector<CaseField>& CaseFields();

// The field of that name, or null.
const CaseField* FindCaseField(std::string_view name);

}  // namespace brenmoor
