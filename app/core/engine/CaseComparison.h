#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/engine/EveryOtherYear.h"
#include "core/model/SupportCase.h"

namespace brenmoor {

class GuidelineTables;

// Two cases side by side, ours and the other side's: what each comes to,
// every input in which they differ, and how far each difference alone moves
// our support. Every calculation runs on a copy; the cases given are never
// changed.

// One side: the case, and next year's claims when that side has the parents
// claim the children every other year (client files do not keep those).
struct ComparedCase {
    SupportCase supportCase;
    std::optional<EveryOtherYearChoices> everyOtherYear;
};

// What a case comes to, calculated as the program calculates a case it has
// just opened.
struct CaseSupport {
    // The monthly support owed as the main screen shows it: in split custody
    // the difference left after the offset; claiming every other year, the
    // average of the two years (as Form 1 states it).
    double monthlySupport = 0;
    // "NC" or "C": who owes it; empty when nobody does (equal split supports).
    std::string owedBy;
    double netMonthlyIncomeNoncustodial = 0;
    double netMonthlyIncomeCustodial = 0;
    double guidelinePercentage = 0;  // a fraction, of the case as entered

    bool splitCustody = false;
    double splitSupportNoncustodial = 0;  // the noncustodial parent's, for the children with the custodial parent
    double splitSupportCustodial = 0;
    double splitPercentageNoncustodial = 0;
    double splitPercentageCustodial = 0;

    bool everyOtherYear = false;
    // Each year's support with its direction (see SignedAmount).
    double yearOneSigned = 0;
    double yearTwoSigned = 0;

    // The support with its direction: what the noncustodial parent pays,
    // negative when the custodial parent owes it.
    double SignedAmount() const { return owedBy == "C" ? -monthlySupport : monthlySupport; }
};

// One input in which the two cases differ.
struct InputDifference {
    // As the main screen (or the window that holds the input) names it.
    std::string label;
    // "Noncustodial", "Custodial", or empty for an input of the whole case.
    std::string parent;
    // Both values as the program shows them ("Yes"/"No" for check boxes).
    std::string ours;
    std::string theirs;
    // The case fields (CaseFields names) that make up the input; taking the
    // other side's value sets them all. Empty for the every-other-year claims,
    // which are no field of the case.
    std::vector<std::string> fields;
    bool everyOtherYear = false;
    // Whether the input reaches any figure of the calculation. Only those
    // below have a support if taken.
    bool reachesSupport = true;
    // Our support (SignedAmount) with only this input taken from theirs, and
    // how far that is from ours.
    double supportIfTaken = 0;
    double effect = 0;
};

struct CaseComparison {
    // False when a calculation stopped (a guideline table that cannot be
    // read); `failure` says why, and the figures are not to be shown.
    bool complete = true;
    std::string failure;
    CaseSupport ours;
    CaseSupport theirs;
    // Theirs less ours, signed as SignedAmount.
    double wholeDifference = 0;
    // The inputs that reach the support, the largest effect (either way)
    // first; inputs of equal effect in the order of the main screen.
    std::vector<InputDifference> differences;
    // What the effects one at a time leave of the whole difference: how the
    // inputs work on each other when all are taken together. The effects and
    // this add up to the whole difference.
    double interaction = 0;
    // Inputs that differ but reach no figure (names, notes, the affidavit,
    // the information for documents).
    std::vector<InputDifference> withoutEffect;
    // How many times the case was calculated, split passes and second
    // years counted as the calculations they run.
    int calculations = 0;
};

CaseComparison CompareCases(const ComparedCase& ours, const ComparedCase& theirs, GuidelineTables& tables);

// A case calculated as the comparison calculates each side.
struct CaseSupportOutcome {
    CaseSupport support;
    bool complete = true;
    std::string failure;
    int calculations = 0;
};
CaseSupportOutcome CalculateCaseSupport(const ComparedCase& side, GuidelineTables& tables);

// Sets the difference's fields of `ours` to their values in `theirs`. The
// every-other-year claims are no field of the case: they are not set here.
void TakeDifference(SupportCase& ours, const SupportCase& theirs, const InputDifference& difference);

// The every-other-year claims as the comparison shows them: "No", or
// "Next year: the noncustodial parent claims 0 filing as Single, the custodial
// parent 2 filing as Head of House".
std::string EveryOtherYearText(const std::optional<EveryOtherYearChoices>& choices);

}  // namespace brenmoor
