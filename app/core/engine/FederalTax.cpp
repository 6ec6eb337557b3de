#include "core/engine/FederalTax.h"

#include <cmath>

#include "core/engine/TaxYear2004.h"

namespace brenmoor {
namespace {

template <std::size_t N>
double ScheduleTax(const TaxBracket (&schedule)[N], double income) {
    for (const TaxBracket& b : schedule) {
        if (income <= b.upTo) return b.base + b.rate * (income - b.over);
    }
    return 0;
}

}  // namespace

double FederalScheduleTax(std::string_view code, double taxableIncome) {
    if (code == "Si") return ScheduleTax(kFederalScheduleSingle, taxableIncome);
    if (code == "He") return ScheduleTax(kFederalScheduleHeadOfHouse, taxableIncome);
    if (code == "Ma") return ScheduleTax(kFederalScheduleMarriedSeparated, taxableIncome);
    return 0;
}

double ChildTaxCredit(std::string_view filingStatus, double dependentChildren, double dependentsAge17AndOlder,
                      double federalGrossIncome) {
    double qualifying = dependentChildren - dependentsAge17AndOlder;
    if (qualifying < 0) qualifying = 0;
    double credit = kChildTaxCreditPerChild * qualifying;
    double threshold = 0;
    if (filingStatus == "Head of House") threshold = kChildTaxCreditThresholdHeadOfHouse;
    else if (filingStatus == "Single") threshold = kChildTaxCreditThresholdSingle;
    else if (filingStatus == "Married-Separated") threshold = kChildTaxCreditThresholdMarriedSeparated;
    const double excess = federalGrossIncome - threshold;
    if (excess >= kChildTaxCreditReductionStep) {
        credit -= kChildTaxCreditReductionPerStep * std::floor(excess / kChildTaxCreditReductionStep);
    }
    return credit < 0 ? 0 : credit;
}

double FederalStandardDeduction(std::string_view filingStatus) {
    if (filingStatus == "Single") return kFederalStandardDeductionSingle;
    if (filingStatus == "Head of House") return kFederalStandardDeductionHeadOfHouse;
    if (filingStatus == "Married-Separated") return kFederalStandardDeductionMarriedSeparated;
    return 0;
}

double AdditionalStandardDeduction(std::string_view filingStatus, bool over65, bool blind) {
    if (!over65 && !blind) return 0;
    if (filingStatus == "Single" || filingStatus == "Head of House") return kAdditionalStandardDeductionUnmarried;
    if (filingStatus == "Married-Separated") return kAdditionalStandardDeductionMarried;
    return 0;
}

double ReducedExemptionAmount(std::string_view code, double exemptionAmount, double adjustedGrossIncome) {
    double threshold = 0;
    double step = kExemptionPhaseOutStep;
    if (code == "He") {
        threshold = kExemptionPhaseOutThresholdHeadOfHouse;
    } else if (code == "Si") {
        threshold = kExemptionPhaseOutThresholdSingle;
    } else if (code == "Ma") {
        threshold = kExemptionPhaseOutThresholdMarriedSeparated;
        step = kExemptionPhaseOutStepMarriedSeparated;
    } else {
        return exemptionAmount;
    }
    if (adjustedGrossIncome < threshold) return exemptionAmount;
    const double unit = kExemptionPhaseOutRate * exemptionAmount;
    const double reductions = 1 + std::floor((adjustedGrossIncome - threshold) / step);
    const double reduced = exemptionAmount - unit * reductions;
    return reduced < 0 ? 0 : reduced;
}

}  // namespace brenmoor
