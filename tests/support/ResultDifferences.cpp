#include "support/ResultDifferences.h"

#include <tuple>

namespace brenmoor::testing {

std::vector<std::string> ResultDifferences(const CalculationResult& a, const CalculationResult& b) {
    std::vector<std::string> differences;
    const auto compare = [&](const char* name, auto x, auto y) {
        if (!(x == y)) differences.push_back(name);
    };
    for (const auto& [name, pa, pb] : {std::tuple{"noncustodial.", &a.noncustodial, &b.noncustodial},
                                       std::tuple{"custodial.", &a.custodial, &b.custodial}}) {
        const ParentResult& x = *pa;
        const ParentResult& y = *pb;
#define BRENMOOR_SAME(field) compare((std::string(name) + #field).c_str(), x.field, y.field)
        BRENMOOR_SAME(federalGrossIncome);
        BRENMOOR_SAME(exemptionCount);
        BRENMOOR_SAME(exemptionAmount);
        BRENMOOR_SAME(additionalStandardDeduction);
        BRENMOOR_SAME(federalStandardDeduction);
        BRENMOOR_SAME(federalEarnedIncomeCredit);
        BRENMOOR_SAME(stateEarnedIncomeCredit);
        BRENMOOR_SAME(selfEmploymentTaxHalf);
        BRENMOOR_SAME(adjustedGrossIncome);
        BRENMOOR_SAME(federalTaxableIncome);
        BRENMOOR_SAME(filingStatusCode);
        BRENMOOR_SAME(federalTaxBeforeChildTaxCredit);
        BRENMOOR_SAME(federalTax);
        BRENMOOR_SAME(stateGrossIncome);
        BRENMOOR_SAME(stateSelfEmploymentDeduction);
        BRENMOOR_SAME(stateStandardDeduction);
        BRENMOOR_SAME(spousalSupportDeduction);
        BRENMOOR_SAME(stateTaxableIncome);
        BRENMOOR_SAME(stateTableTax);
        BRENMOOR_SAME(statePersonalCredits);
        BRENMOOR_SAME(stateExemptionTestIncome);
        BRENMOOR_SAME(stateLowIncomeExempt);
        BRENMOOR_SAME(schoolSurtaxRate);
        BRENMOOR_SAME(schoolSurtax);
        BRENMOOR_SAME(stateTax);
        BRENMOOR_SAME(ficaIncome);
        BRENMOOR_SAME(wageFica);
        BRENMOOR_SAME(ficaTotal);
        BRENMOOR_SAME(childCareExpenseAmount);
        BRENMOOR_SAME(federalChildCareCreditComputed);
        BRENMOOR_SAME(stateChildCareCreditComputed);
        BRENMOOR_SAME(childCareCreditsComputedTotal);
        BRENMOOR_SAME(federalChildCareCredit);
        BRENMOOR_SAME(stateChildCareCredit);
        BRENMOOR_SAME(stateChildCareRefund);
        BRENMOOR_SAME(netChildCare);
        BRENMOOR_SAME(additionalDependentsDeduction);
        BRENMOOR_SAME(totalDeductions);
        BRENMOOR_SAME(totalGrossIncome);
        BRENMOOR_SAME(netAnnualIncome);
        BRENMOOR_SAME(netMonthlyIncome);
#undef BRENMOOR_SAME
    }
    compare("guidelinePercentage", a.guidelinePercentage, b.guidelinePercentage);
    compare("guidelineSupport", a.guidelineSupport, b.guidelineSupport);
    compare("minimumSupportApplied", a.minimumSupportApplied, b.minimumSupportApplied);
    compare("beyondGuidelines", a.beyondGuidelines, b.beyondGuidelines);
    compare("visitationAdjustedSupport", a.visitationAdjustedSupport, b.visitationAdjustedSupport);
    compare("monthlySupport", a.monthlySupport, b.monthlySupport);
    return differences;
}

}  // namespace brenmoor::testing
