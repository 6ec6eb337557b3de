#pragma once

#include <string>

namespace brenmoor {

// What the last recalculation found for one parent. Yearly dollars unless
// the name says monthly; nothing is rounded.
struct ParentResult {
    double federalGrossIncome = 0;
    double exemptionCount = 0;
    double exemptionAmount = 0;
    double additionalStandardDeduction = 0;
    double federalStandardDeduction = 0;
    double federalEarnedIncomeCredit = 0;
    double stateEarnedIncomeCredit = 0;
    double selfEmploymentTaxHalf = 0;
    double adjustedGrossIncome = 0;
    double federalTaxableIncome = 0;
    std::string filingStatusCode;
    double federalTaxBeforeChildTaxCredit = 0;
    double federalTax = 0;
    double stateGrossIncome = 0;
    double stateSelfEmploymentDeduction = 0;
    double stateStandardDeduction = 0;
    double spousalSupportDeduction = 0;
    double stateTaxableIncome = 0;
    double stateTableTax = 0;
    double statePersonalCredits = 0;
    double stateExemptionTestIncome = 0;
    int stateLowIncomeExempt = 0;
    double schoolSurtaxRate = 0;
    double schoolSurtax = 0;
    double stateTax = 0;
    double ficaIncome = 0;
    double wageFica = 0;
    double ficaTotal = 0;
    double childCareExpenseAmount = 0;
    double federalChildCareCreditComputed = 0;
    double stateChildCareCreditComputed = 0;
    double childCareCreditsComputedTotal = 0;
    double federalChildCareCredit = 0;
    double stateChildCareCredit = 0;
    double stateChildCareRefund = 0;
    double netChildCare = 0;
    double additionalDependentsDeduction = 0;
    double totalDeductions = 0;
    double totalGrossIncome = 0;
    double netAnnualIncome = 0;
    double netMonthlyIncome = 0;
};

// The one shared result, overwritten field by field by each recalculation.
// Fields a run does not reach keep their earlier values.
struct CalculationResult {
    ParentResult noncustodial;
    ParentResult custodial;
    double guidelinePercentage = 0;  // a fraction: 0.25 is 25 %
    double guidelineSupport = 0;     // monthly
    int minimumSupportApplied = 0;
    int beyondGuidelines = 0;
    double visitationAdjustedSupport = 0;  // monthly; set only when a reduction applies
    double monthlySupport = 0;             // what the main screen shows
};

}  // namespace brenmoor
