#include "core/engine/EveryOtherYear.h"

#include <iterator>

#include "core/text/LeadingNumber.h"
#include "session/Session.h"
#include "core/engine/Recalculate.h"
#include "core/engine/SplitCustody.h"

namespace brenmoor {
namespace {

std::string NameOr(const std::string& name, const char* fallback) { return name.empty() ? fallback : name; }

bool RecalculateWithSplit(Session& session) {
    const bool calculated = Recalculate(session);
    const bool split = RecalculateSplit(session);
    return calculated && split;
}

void PutClaims(ParentInputs& parent, const std::string& dependentChildren, const std::string& filingStatus) {
    parent.dependentChildren = dependentChildren;
    parent.filingStatus = filingStatus;
}

void PutBack(ParentInputs& parent, const EveryOtherYearParent& claims) {
    PutClaims(parent, claims.currentDependentChildren, claims.currentFilingStatus);
    parent.credits.federalCreditDescription = claims.currentFederalCreditDescription;
}

void PutBackCurrentClaims(Session& session) {
    PutBack(session.supportCase.noncustodial, session.everyOtherYear.noncustodial);
    PutBack(session.supportCase.custodial, session.everyOtherYear.custodial);
}

}  // namespace

EveryOtherYearParentTexts EveryOtherYearTexts(const SupportCase& supportCase, bool noncustodial) {
    const ParentInputs& parent = noncustodial ? supportCase.noncustodial : supportCase.custodial;
    const std::string name = NameOr(parent.name, noncustodial ? "Noncustodial Parent" : "Custodial Parent");
    return {
        "For the current year, " + name + " claims " + parent.dependentChildren + " child(ren) filing as " +
            parent.filingStatus,
        "Next year, how many children will " + name + " claim?",
        "Next year, what will be " + name + "'s filing status?",
    };
}

const std::vector<std::string>& EveryOtherYearCountList() {
    static const std::vector<std::string> list = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    return list;
}

const std::vector<std::string>& EveryOtherYearFilingStatusList() {
    static const std::vector<std::string> list(std::begin(kFilingStatuses), std::end(kFilingStatuses));
    return list;
}

std::string NextYearFilingStatusPreset(const std::string& nextDependentChildren) {
    return LeadingNumber(nextDependentChildren) == 0 ? "Single" : "Head of House";
}

EveryOtherYearChoices EveryOtherYearPresets(const SupportCase& supportCase) {
    EveryOtherYearChoices choices;
    choices.noncustodial.dependentChildren = supportCase.custodial.dependentChildren;
    choices.custodial.dependentChildren = supportCase.noncustodial.dependentChildren;
    choices.noncustodial.filingStatus = NextYearFilingStatusPreset(choices.noncustodial.dependentChildren);
    choices.custodial.filingStatus = NextYearFilingStatusPreset(choices.custodial.dependentChildren);
    return choices;
}

void RecordEveryOtherYearScenario(Session& session, const EveryOtherYearChoices& choices) {
    EveryOtherYearScenario& s = session.everyOtherYear;
    const SupportCase& c = session.supportCase;
    s.noncustodial = {c.noncustodial.dependentChildren, choices.noncustodial.dependentChildren,
                      c.noncustodial.filingStatus, choices.noncustodial.filingStatus,
                      c.noncustodial.credits.federalCreditDescription};
    s.custodial = {c.custodial.dependentChildren, choices.custodial.dependentChildren, c.custodial.filingStatus,
                   choices.custodial.filingStatus, c.custodial.credits.federalCreditDescription};
    s.stage = 1;
}

void BeginEveryOtherYearBuild(Session& session) {
    if (session.everyOtherYear.stage == 3) session.everyOtherYear.stage = 0;
}

double EveryOtherYearMonthlySupport(const Session& session) {
    if (SplitCustodyOn(session.supportCase)) return session.split.splitDifference;
    const double guideline = session.result.guidelineSupport;
    const double rate = VisitationReductionRate(session.supportCase.visitationBand);
    if (rate == 0) return guideline;
    const double adjusted = guideline - rate * guideline;
    const double minimum = MinimumSupport(LeadingNumber(session.supportCase.supportChildren));
    return adjusted < minimum ? minimum : adjusted;
}

std::string EveryOtherYearOwedBy(const Session& session) {
    return SplitCustodyOn(session.supportCase) ? session.split.splitOwedBy : "NC";
}

void RecordEveryOtherYearSupport(Session& session) {
    EveryOtherYearScenario& s = session.everyOtherYear;
    if (s.stage == 1) {
        s.yearOneSupport = EveryOtherYearMonthlySupport(session);
        s.yearOneOwedBy = EveryOtherYearOwedBy(session);
    } else if (s.stage == 2) {
        s.yearTwoSupport = EveryOtherYearMonthlySupport(session);
        s.yearTwoOwedBy = EveryOtherYearOwedBy(session);
    }
}

bool StartEveryOtherYearYearTwo(Session& session) {
    EveryOtherYearScenario& s = session.everyOtherYear;
    s.stage = 2;
    PutClaims(session.supportCase.noncustodial, s.noncustodial.nextDependentChildren, s.noncustodial.nextFilingStatus);
    PutClaims(session.supportCase.custodial, s.custodial.nextDependentChildren, s.custodial.nextFilingStatus);
    return RecalculateWithSplit(session);
}

bool FinishEveryOtherYear(Session& session) {
    session.everyOtherYear.stage = 3;
    PutBackCurrentClaims(session);
    return RecalculateWithSplit(session);
}

double EveryOtherYearAverage(const EveryOtherYearScenario& scenario) {
    return (scenario.yearOneSupport + scenario.yearTwoSupport) / 2;
}

EveryOtherYearGuard::~EveryOtherYearGuard() {
    EveryOtherYearScenario& s = session_.everyOtherYear;
    if (s.stage != 1 && s.stage != 2) return;
    try {
        // A half-built scenario is not kept: the next Form 1 is an ordinary one.
        s.stage = 0;
        PutBackCurrentClaims(session_);
        RecalculateWithSplit(session_);
    } catch (...) {
        // Nothing may leave a destructor; the claims are back in any case.
    }
}

}  // namespace brenmoor
