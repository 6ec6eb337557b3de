/*
 * Prepares and calculates the year in which the parents exchange their tax claims. The presets
 * give each parent the other's current count of dependents and choose a filing status from that
 * count. EveryOtherYearScenarioFor records each parent's current and next claims, and NextYearCase
 * builds the copy of the case that carries next year's. Each year's monthly support and direction
 * are taken the same way, and the two years' supports are averaged.
 */
#include "core/engine/EveryOtherYear.h"

#include <iterator>

#include "core/text/LeadingNumber.h"
#include "core/engine/Calculate.h"
#include "core/engine/SplitCustody.h"
#include "core/model/CalculationResult.h"
#include "core/model/SupportCase.h"

namespace brenmoor {
namespace {

void PutClaims(ParentInputs& parent, const std::string& dependentChildren, const std::string& filingStatus) {
    parent.dependentChildren = dependentChildren;
    parent.filingStatus = filingStatus;
}

}  // namespace

EveryOtherYearParentTexts EveryOtherYearTexts(const SupportCase& supportCase, bool noncustodial) {
    const ParentInputs& parent = noncustodial ? supportCase.noncustodial : supportCase.custodial;
    // Without a name, the parent's role is used.
    const std::string name = NameOr(parent, noncustodial ? "Noncustodial Parent" : "Custodial Parent");
    return {
        "For the current year, " + name + " claims " + parent.dependentChildren + " child(ren) filing as " +
            parent.filingStatus,
        "Next year, how many children will " + name + " claim?",
        "Next year, what will be " + name + "'s filing status?",
    };
}

const std::vector<std::string>& EveryOtherYearCountList() {
    // The choices run from 1 to 12; there is no 0.
    static const std::vector<std::string> list = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    return list;
}

const std::vector<std::string>& EveryOtherYearFilingStatusList() {
    static const std::vector<std::string> list(std::begin(kFilingStatuses), std::end(kFilingStatuses));
    return list;
}

std::string NextYearFilingStatusPreset(const std::string& nextDependentChildren) {
    // A count of 0 presets "Single", any other "Head of House": "0" gives Single, "2" gives Head
    // of House.
    return LeadingNumber(nextDependentChildren) == 0 ? "Single" : "Head of House";
}

EveryOtherYearChoices EveryOtherYearPresets(const SupportCase& supportCase) {
    EveryOtherYearChoices choices;
    // The counts are crossed: next year each parent claims what the other claims now.
    choices.noncustodial.dependentChildren = supportCase.custodial.dependentChildren;
    choices.custodial.dependentChildren = supportCase.noncustodial.dependentChildren;
    choices.noncustodial.filingStatus = NextYearFilingStatusPreset(choices.noncustodial.dependentChildren);
    choices.custodial.filingStatus = NextYearFilingStatusPreset(choices.custodial.dependentChildren);
    return choices;
}

EveryOtherYearScenario EveryOtherYearScenarioFor(const SupportCase& c, const EveryOtherYearChoices& choices) {
    EveryOtherYearScenario s;
    s.noncustodial = {c.noncustodial.dependentChildren, choices.noncustodial.dependentChildren,
                      c.noncustodial.filingStatus, choices.noncustodial.filingStatus,
                      c.noncustodial.credits.federalCreditDescription};
    s.custodial = {c.custodial.dependentChildren, choices.custodial.dependentChildren, c.custodial.filingStatus,
                   choices.custodial.filingStatus, c.custodial.credits.federalCreditDescription};
    s.stage = 1;
    return s;
}

SupportCase NextYearCase(const SupportCase& supportCase, const EveryOtherYearScenario& s) {
    // Only the dependent counts and filing statuses change; the rest of the case is copied as it
    // is.
    SupportCase next = supportCase;
    PutClaims(next.noncustodial, s.noncustodial.nextDependentChildren, s.noncustodial.nextFilingStatus);
    PutClaims(next.custodial, s.custodial.nextDependentChildren, s.custodial.nextFilingStatus);
    return next;
}

double EveryOtherYearMonthlySupport(const SupportCase& c, const CalculationResult& result, const SplitResult& split) {
    // In split custody the support is the split difference, with no visitation reduction and no
    // minimum applied here.
    if (SplitCustodyOn(c)) return split.splitDifference;
    const double guideline = result.guidelineSupport;
    const double rate = VisitationReductionRate(c.visitationBand);
    if (rate == 0) return guideline;
    // With a guideline of 500 and a rate of 0.1 this gives 450. If the minimum for the support
    // children is above that, the minimum is used instead.
    const double adjusted = guideline - rate * guideline;
    const double minimum = MinimumSupport(LeadingNumber(c.supportChildren));
    return adjusted < minimum ? minimum : adjusted;
}

std::string EveryOtherYearOwedBy(const SupportCase& c, const SplitResult& split) {
    // Outside split custody the noncustodial parent always owes.
    return SplitCustodyOn(c) ? split.splitOwedBy : "NC";
}

double EveryOtherYearAverage(const EveryOtherYearScenario& scenario) {
    // The mean of the two years: 400 and 300 give 350.
    return (scenario.yearOneSupport + scenario.yearTwoSupport) / 2;
}

}  // namespace brenmoor
