#pragma once

#include <string>
#include <vector>

namespace brenmoor {

class GuidelineTables;
struct SupportCase;
struct CalculationResult;

// The last split custody pass: each parent's guideline support for the
// children in the other parent's care, and what is left after the offset.
// Held while the program runs; never saved.
struct SplitResult {
    // First calculation: the noncustodial parent pays for the children with
    // the custodial parent.
    double splitSupportNoncustodial = 0;
    double splitPercentageNoncustodial = 0;  // a fraction, as guidelinePercentage
    // Second calculation, parents reversed: the custodial parent pays for the
    // children with the noncustodial parent.
    double splitSupportCustodial = 0;
    double splitPercentageCustodial = 0;
    double splitDifference = 0;  // never negative
    std::string splitDifferenceText;  // "$##,##0.00"
    // "NC" or "C": the parent whose support is the larger; empty when equal.
    std::string splitOwedBy;
};

// Split custody is on for the values 2 (set by the Split button) and 1 (an
// older client file's).
bool SplitCustodyOn(const SupportCase& supportCase);

// The two split calculations, each on a copy of the case: the noncustodial
// parent's support for the children with the custodial parent, then, parents
// exchanged, the custodial parent's for the children with the noncustodial
// parent. The second starts from the first's result, and the first from
// `previous`.
struct SplitOutcome {
    SplitResult split;
    bool complete = true;  // false when a guideline table could not be read
    std::string failure;
    std::vector<std::string> notices;
};
SplitOutcome CalculateSplit(const SupportCase& supportCase, GuidelineTables& tables,
                            const CalculationResult& previous);

// The children each party has, as the worksheets and the analysis print
// them: each count belongs with that party's guideline percentage (the
// children in the other parent's care, whom that party pays for).
struct SplitChildCounts {
    std::string petitioner;
    std::string respondent;
};
SplitChildCounts PartySplitCounts(const SupportCase& supportCase, bool noncustodialPetitioner);

// The case with the parents exchanged, as the split's second calculation
// sees it.
SupportCase WithParentsExchanged(const SupportCase& supportCase);

// "Owed by " and the name of the parent who owes, for the red notice line;
// empty when nobody owes. An empty name is shown as the fallback text.
std::string SplitOwedByNotice(const SupportCase& supportCase, const SplitResult& split,
                              const std::string& noncustodialFallback = "Noncustodial",
                              const std::string& custodialFallback = "Custodial");

}  // namespace brenmoor
