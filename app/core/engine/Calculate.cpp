#include "core/engine/Calculate.h"

#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"
#include "core/engine/ChildCareCredits.h"
#include "core/engine/FederalTax.h"
#include "core/engine/GuardedStep.h"
#include "core/engine/GuidelineTable.h"
#include "core/engine/GuidelineTables.h"
#include "core/engine/PayrollTax.h"
#include "core/engine/StateTax.h"
#include "core/engine/TaxYear2004.h"

namespace brenmoor {
namespace {


double Value(const std::string& text) { return LeadingNumber(text); }
bool IsYes(const std::string& text) { return text == "Yes"; }

// An override replaces the computed value when its text is not empty.
void ApplyOverride(double& value, const std::string& overrideText) {
    if (!overrideText.empty()) value = Value(overrideText);
}

// Sum of the other-income lines with a positive amount that the flag selects.
template <typename Counts>
double OtherIncome(const ParentInputs& p, Counts counts) {
    double total = 0;
    for (const OtherIncomeItem& item : p.otherIncome) {
        const double amount = Value(item.amount);
        if (amount > 0 && counts(item)) total += amount;
    }
    return total;
}

double BaseIncome(const ParentInputs& p) {
    return Value(p.wageIncome) + Value(p.selfEmploymentIncome) + Value(p.alimonyIncome) + Value(p.interestIncome);
}

double AdditionalDependentsDeduction(double count) {
    // The last entry serves five or more.
    constexpr int kEntries = static_cast<int>(std::size(kAdditionalDependentsDeductions));
    for (int n = kEntries; n >= 1; --n) {
        if (count >= n) return kAdditionalDependentsDeductions[n - 1];
    }
    return 0;
}

struct Parent {
    const ParentInputs& in;
    ParentResult& out;
    const char* tag;  // "nc" or "c", as the error messages name the parent
    // The federal credit line as this calculation reads it: the case's own,
    // or the child tax credit the calculation writes into it.
    std::string& federalCreditAmount;
};

void ComputeChildCareCredits(CalculationOutcome& outcome, const Parent& p) {
    const std::string message =
        std::string("There was an error while calculating child care (") + p.tag + ") - attempting to resolve...";
    const StepFailure report = [&] { outcome.notices.push_back(message); };
    GuardedStep step(report);
    ParentResult& r = p.out;
    double earned = 0;
    double creditable = 0;
    step(r.childCareExpenseAmount, [&] { return Value(p.in.childCareExpenses); });
    step(earned, [&] { return Value(p.in.wageIncome) + Value(p.in.selfEmploymentIncome); });
    step(creditable, [&] {
        return CreditableChildCareExpenses(r.childCareExpenseAmount, Value(p.in.childrenInChildCare));
    });
    if (earned == 0) {
        r.federalChildCareCreditComputed = 0;
        r.stateChildCareCreditComputed = 0;
        r.childCareCreditsComputedTotal = 0;
        return;
    }
    step(r.federalChildCareCreditComputed, [&] { return FederalChildCarePercentage(earned) * creditable; });
    step(r.stateChildCareCreditComputed,
         [&] { return IowaChildCarePercentage(r.stateGrossIncome) * r.federalChildCareCreditComputed; });
    step(r.childCareCreditsComputedTotal,
         [&] { return r.federalChildCareCreditComputed + r.stateChildCareCreditComputed; });
}

void ComputeAllowedChildCare(const Parent& p) {
    ParentResult& r = p.out;
    const Overrides& o = p.in.overrides;

    r.federalChildCareCredit = r.federalChildCareCreditComputed > r.federalTax ? r.federalTax
                                                                                 : r.federalChildCareCreditComputed;
    if (!o.childCareFederalCreditOverride.empty()) {
        r.federalChildCareCredit = Value(o.childCareFederalCreditOverride);
        r.federalChildCareCreditComputed = r.federalChildCareCredit;
    }

    r.stateChildCareCredit =
        r.stateChildCareCreditComputed > r.stateTax ? r.stateTax : r.stateChildCareCreditComputed;
    if (r.stateChildCareCredit < 0) r.stateChildCareCredit = std::fabs(r.stateChildCareCredit);
    if (r.stateTax == 0) r.stateChildCareCredit = 0;
    if (!o.childCareStateCreditOverride.empty()) {
        r.stateChildCareCredit = Value(o.childCareStateCreditOverride);
        r.stateChildCareCreditComputed = r.stateChildCareCredit;
    }

    // The Iowa credit is refundable only as far as it exceeds twice the tax.
    r.stateChildCareRefund = r.stateChildCareCreditComputed - r.stateTax;
    if (r.stateTax > r.stateChildCareRefund) r.stateChildCareRefund = 0;
    ApplyOverride(r.stateChildCareRefund, o.childCareStateRefundOverride);

    r.netChildCare =
        r.childCareExpenseAmount - r.federalChildCareCredit - r.stateChildCareCredit - r.stateChildCareRefund;
    if (r.childCareExpenseAmount == 0) {
        r.netChildCare = 0;
        r.federalChildCareCredit = 0;
        r.stateChildCareCredit = 0;
        r.stateChildCareRefund = 0;
    }
    // Overrides win even when there are no expenses.
    ApplyOverride(r.federalChildCareCredit, o.childCareFederalCreditOverride);
    ApplyOverride(r.stateChildCareCredit, o.childCareStateCreditOverride);
    ApplyOverride(r.stateChildCareRefund, o.childCareStateRefundOverride);
    ApplyOverride(r.netChildCare, o.netChildCareOverride);
}

void ComputeStateTax(const Parent& p, int keepSpousalSupportTaxable) {
    const ParentInputs& in = p.in;
    ParentResult& r = p.out;
    r.stateSelfEmploymentDeduction = r.selfEmploymentTaxHalf;
    r.stateStandardDeduction = StateStandardDeduction(in.filingStatus);
    ApplyOverride(r.stateStandardDeduction, in.overrides.stateStandardDeductionOverride);
    r.spousalSupportDeduction =
        keepSpousalSupportTaxable != 0 || in.priorSpousalSupport.empty() ? 0 : Value(in.priorSpousalSupport);
    r.stateTaxableIncome = r.stateGrossIncome - r.federalTax - r.stateStandardDeduction -
                           r.stateSelfEmploymentDeduction - r.spousalSupportDeduction;
    if (r.stateTaxableIncome < 0) r.stateTaxableIncome = 0;

    r.stateTableTax = StateScheduleTax(r.stateTaxableIncome);
    r.statePersonalCredits =
        StatePersonalCredits(in.filingStatus, IsYes(in.over65), IsYes(in.blind), Value(in.dependentChildren));
    r.stateLowIncomeExempt = 0;
    r.stateExemptionTestIncome = r.stateGrossIncome - r.stateSelfEmploymentDeduction - r.spousalSupportDeduction;
    if (StateLowIncomeExempt(in.filingStatus, r.stateExemptionTestIncome)) {
        r.stateTableTax = 0;
        r.stateLowIncomeExempt = 1;
    }

    double tax = r.stateTableTax - r.statePersonalCredits - r.stateEarnedIncomeCredit;
    if (tax < 0) tax = 0;
    // An additional credit may take the tax below zero; that raises net income.
    if (!in.credits.stateCreditAmount.empty()) tax -= Value(in.credits.stateCreditAmount);

    r.schoolSurtax = 0;
    const std::string& district = in.credits.schoolDistrict;
    if (!district.empty() && district.back() == '%') {
        r.schoolSurtaxRate = SchoolSurtaxRate(district);
        if (tax > 0) {
            r.schoolSurtax = tax * r.schoolSurtaxRate;
            tax += r.schoolSurtax;
        }
    } else {
        r.schoolSurtaxRate = 0;
    }
    ApplyOverride(tax, in.overrides.stateTaxOverride);
    r.stateTax = tax;
}

// Guideline percentage and support; false when the table could not be read.
bool ComputeGuidelineSupport(const SupportCase& c, GuidelineTables& tables, CalculationOutcome& outcome) {
    CalculationResult& result = outcome.result;
    const double children = Value(c.supportChildren);
    const double nc = result.noncustodial.netMonthlyIncome;

    if (nc >= kMinimumSupportIncomeLimitMonthly) {
        result.guidelinePercentage = 0;
        const auto numbers = tables.Numbers(children);
        const auto percentage =
            numbers ? LookUpGuidelinePercentage(*numbers, nc, result.custodial.netMonthlyIncome) : std::nullopt;
        if (!percentage) {
            outcome.failure = "The guideline table " + GuidelineTableFileName(children) + " could not be read.";
            return false;
        }
        result.guidelinePercentage = *percentage;
        result.guidelineSupport = result.guidelinePercentage * (nc > kGuidelineIncomeCapMonthly ? kGuidelineIncomeCapMonthly : nc);
    } else {
        result.guidelinePercentage = 0;
    }

    result.minimumSupportApplied = 0;
    result.beyondGuidelines = 0;
    if (nc < kMinimumSupportIncomeLimitMonthly) {
        result.guidelineSupport = MinimumSupport(children);
        result.guidelinePercentage = 0;
        result.minimumSupportApplied = 1;
    }
    if (nc > kGuidelineIncomeCapMonthly) result.beyondGuidelines = 1;
    return true;
}

}  // namespace

double MinimumSupport(double children) {
    if (children == 1) return kMinimumSupportOneChild;
    if (children == 2) return kMinimumSupportTwoChildren;
    if (children == 3) return kMinimumSupportThreeChildren;
    if (children > 3) return kMinimumSupportMoreChildren;
    return 0;
}

double VisitationReductionRate(std::string_view band) {
    if (band.size() <= 2 || band.front() == '0') return 0;
    if (band.substr(0, 3) == "128") return kVisitationReduction128To147;
    if (band.substr(0, 3) == "148") return kVisitationReduction148To166;
    if (band.substr(0, 3) == "167") return kVisitationReduction167AndMore;
    return 0;
}

bool ExtraordinaryVisitation(std::string_view band) { return band.size() > 2 && band.front() != '0'; }

CalculationOutcome Calculate(const SupportCase& c, GuidelineTables& tables, const CalculationResult& previous) {
    CalculationOutcome outcome;
    outcome.result = previous;
    CalculationResult& result = outcome.result;
    std::array<std::string, 2> federalCreditAmount = {c.noncustodial.credits.federalCreditAmount,
                                                      c.custodial.credits.federalCreditAmount};
    const std::array<Parent, 2> parents = {
        Parent{c.noncustodial, result.noncustodial, "nc", federalCreditAmount[0]},
        Parent{c.custodial, result.custodial, "c", federalCreditAmount[1]}};

    // 2. Federal gross income.
    for (const Parent& p : parents) {
        p.out.federalGrossIncome =
            BaseIncome(p.in) + OtherIncome(p.in, [](const OtherIncomeItem& i) { return i.countsForFederal != 0; });
    }

    // 3. Child tax credit, written into the federal credit line.
    if (c.preventCreditUpdate == 0) {
        std::array<std::optional<ChildTaxCreditLine>*, 2> lines = {&outcome.noncustodialChildTaxCredit,
                                                                   &outcome.custodialChildTaxCredit};
        for (std::size_t i = 0; i < parents.size(); ++i) {
            const Parent& p = parents[i];
            const double credit =
                ChildTaxCredit(p.in.filingStatus, Value(p.in.dependentChildren),
                               Value(p.in.credits.dependentsAge17AndOlder), p.out.federalGrossIncome);
            p.federalCreditAmount = FormatPicture(credit, "###0.00");
            *lines[i] = ChildTaxCreditLine{p.federalCreditAmount, credit > 0};
        }
    }

    // 4. Exemptions and standard deductions.
    for (const Parent& p : parents) {
        p.out.exemptionCount = Value(p.in.dependentChildren) + 1;
        p.out.exemptionAmount = kPersonalExemption * p.out.exemptionCount;
        p.out.additionalStandardDeduction =
            AdditionalStandardDeduction(p.in.filingStatus, IsYes(p.in.over65), IsYes(p.in.blind));
        p.out.federalStandardDeduction = FederalStandardDeduction(p.in.filingStatus);
        ApplyOverride(p.out.federalStandardDeduction, p.in.overrides.federalStandardDeductionOverride);
    }

    // 5. This edition computes no earned income credit.
    for (const Parent& p : parents) {
        p.out.federalEarnedIncomeCredit = 0;
        p.out.stateEarnedIncomeCredit = 0;
    }

    // 6. Self-employment tax.
    for (const Parent& p : parents) {
        const std::string message = std::string("There was an error while calculating self employment tax (") +
                                    p.tag + ") - attempting to resolve...";
        p.out.selfEmploymentTaxHalf = SelfEmploymentTaxHalf(Value(p.in.selfEmploymentIncome), p.out.federalGrossIncome,
                                                            [&] { outcome.notices.push_back(message); });
    }

    // 7. Federal spousal support deduction, adjusted gross income, exemption reduction.
    std::array<double, 2> federalSpousalDeduction{};
    for (std::size_t i = 0; i < parents.size(); ++i) {
        const Parent& p = parents[i];
        federalSpousalDeduction[i] =
            c.keepSpousalSupportTaxable != 0 || p.in.priorSpousalSupport.empty() ? 0 : Value(p.in.priorSpousalSupport);
        p.out.adjustedGrossIncome = p.out.federalGrossIncome - federalSpousalDeduction[i] - p.out.selfEmploymentTaxHalf;
        p.out.exemptionAmount = ReducedExemptionAmount(p.in.filingStatus.substr(0, 2), p.out.exemptionAmount,
                                                       p.out.adjustedGrossIncome);
    }

    // 8. Federal taxable income and tax after the federal credit line.
    for (std::size_t i = 0; i < parents.size(); ++i) {
        const Parent& p = parents[i];
        ParentResult& r = p.out;
        r.federalTaxableIncome = r.federalGrossIncome - r.exemptionAmount - r.additionalStandardDeduction -
                                 r.federalStandardDeduction - federalSpousalDeduction[i] - r.selfEmploymentTaxHalf;
        if (r.federalTaxableIncome <= 0) r.federalTaxableIncome = 0;
        r.filingStatusCode = p.in.filingStatus.substr(0, 2);
        double tax = FederalScheduleTax(r.filingStatusCode, r.federalTaxableIncome);
        if (!p.federalCreditAmount.empty()) {
            r.federalTaxBeforeChildTaxCredit = tax;
            tax -= Value(p.federalCreditAmount);
        }
        if (tax < 0) tax = 0;
        ApplyOverride(tax, p.in.overrides.federalTaxOverride);
        r.federalTax = tax;
    }

    // 9. State gross income.
    for (const Parent& p : parents) {
        p.out.stateGrossIncome =
            BaseIncome(p.in) + OtherIncome(p.in, [](const OtherIncomeItem& i) { return i.countsForState != 0; });
    }

    // 10-11. State taxable income and state tax.
    for (const Parent& p : parents) ComputeStateTax(p, c.keepSpousalSupportTaxable);

    // 12. FICA.
    for (const Parent& p : parents) {
        ParentResult& r = p.out;
        const double selfEmployment = Value(p.in.selfEmploymentIncome);
        r.ficaIncome = Value(p.in.wageIncome) + selfEmployment +
                       OtherIncome(p.in, [](const OtherIncomeItem& i) { return i.countsForFica != 0; });
        r.wageFica = WageFica(r.ficaIncome - selfEmployment);
        r.ficaTotal = r.wageFica + 2 * r.selfEmploymentTaxHalf;
        ApplyOverride(r.ficaTotal, p.in.overrides.ficaOverride);
    }

    // 13. Child care: both computed credits first, then what each tax allows.
    for (const Parent& p : parents) ComputeChildCareCredits(outcome, p);
    for (const Parent& p : parents) ComputeAllowedChildCare(p);

    // 14-17. Deductions and net income.
    for (const Parent& p : parents) {
        const ParentInputs& in = p.in;
        ParentResult& r = p.out;
        r.additionalDependentsDeduction = AdditionalDependentsDeduction(Value(in.qualifiedAdditionalDependents));
        // Spousal support is deducted here whatever the tax steps did with it.
        r.totalDeductions = Value(in.unionDues) + Value(in.mandatoryPension) + Value(in.medicalInsurance) +
                            Value(in.unreimbursedMedical) + Value(in.priorChildSupport) +
                            Value(in.priorSpousalSupport) + Value(in.priorMedicalSupport) + r.netChildCare +
                            r.additionalDependentsDeduction;
        r.totalGrossIncome = BaseIncome(in) + OtherIncome(in, [](const OtherIncomeItem&) { return true; });
        r.netAnnualIncome =
            r.totalGrossIncome - r.federalTax - r.stateTax - r.ficaTotal - r.totalDeductions + r.federalEarnedIncomeCredit;
        if (r.netAnnualIncome < 0) r.netAnnualIncome = 0;
        r.netMonthlyIncome = r.netAnnualIncome / 12;
    }

    // 18. Guideline support.
    if (!ComputeGuidelineSupport(c, tables, outcome)) {
        outcome.complete = false;
        return outcome;
    }

    // 19. The support shown, with the extraordinary visitation reduction.
    result.monthlySupport = result.guidelineSupport;
    if (ExtraordinaryVisitation(c.visitationBand) && result.minimumSupportApplied != 1) {
        const double rate = VisitationReductionRate(c.visitationBand);
        result.visitationAdjustedSupport = result.guidelineSupport - rate * result.guidelineSupport;
        const double minimum = MinimumSupport(Value(c.supportChildren));
        if (result.visitationAdjustedSupport < minimum) result.visitationAdjustedSupport = minimum;
        result.monthlySupport = result.visitationAdjustedSupport;
    }
    return outcome;
}

void ApplyChildTaxCreditLines(SupportCase& supportCase, const CalculationOutcome& outcome) {
    const auto apply = [](ParentInputs& parent, const std::optional<ChildTaxCreditLine>& line) {
        if (!line) return;
        parent.credits.federalCreditAmount = line->amount;
        if (line->named) parent.credits.federalCreditDescription = "Child Tax Credit";
    };
    apply(supportCase.noncustodial, outcome.noncustodialChildTaxCredit);
    apply(supportCase.custodial, outcome.custodialChildTaxCredit);
}

}  // namespace brenmoor
