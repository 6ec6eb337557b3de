#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/SupportCase.h"

namespace brenmoor {

// An input of the case by its name: "supportChildren",
// "noncustodial.wageIncome", "custodial.otherIncome1.amount",
// "noncustodial.federalTaxOverride", "custodial.schoolDistrict", ...
//
// The other parts of the case follow their place in SupportCase:
// "splitCustodyMode", "showWeeklyAmount", "filePassword", "reservedCase1",
// "reservedRemembered4", "documentInformation.lawyerName",
// "documentInformation.noncustodial.employer1Name", "affidavit.statusDate.month",
// "affidavit.incomeDeductions.custodial.otherDeduction1Amount",
// "affidavit.assetEntry.ownershipName", "affidavit.suggestionsSuppressed.medical"
// (categories by the keys of AffidavitCategories.h).
//
// Lists: "<list>.count" is a field like any other; setting it lengthens the
// list with empty lines or cuts it. The lines are the entries "<list>.<n>",
// n from 1, which FindCaseField also finds; setting one beyond the end
// lengthens the list. The lists are "affidavit.assetLists.<category>",
// "affidavit.expenseLists.<category>", "affidavit.installments" and
// "documentInformation.qualifiedDependentChildren". An affidavit list's count
// is empty while it was never set (a freshly started program); setting it
// empty empties the list again.
struct CaseField {
    std::string name;
    std::function<std::string(const SupportCase&)> get;
    // False when the value cannot be held (a flag takes only "0" or "1").
    std::function<bool(SupportCase&, const std::string&)> set;
};

// Every input of the case, the noncustodial parent's before the custodial's;
// of the lists only their counts.
const std::vector<CaseField>& CaseFields();

// The field of that name, list entries included, or null.
const CaseField* FindCaseField(std::string_view name);

// The longest list the names reach.
inline constexpr std::size_t kMaxListEntries = 10000;

// Every input of this case as name and value: the fields of CaseFields() in
// order, then the entries of every list. Set in this order on a fresh case,
// they give this case again.
std::vector<std::pair<std::string, std::string>> CaseFieldValues(const SupportCase& supportCase);

}  // namespace brenmoor
