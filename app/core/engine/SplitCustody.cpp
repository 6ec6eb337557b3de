/*
 * Runs split custody as two ordinary guideline calculations and reduces them to one offset.
 * CalculateSplit copies the case twice, setting the support children to each split count, and
 * swaps the parents for the second run through WithParentsExchanged. The second run starts from
 * the first's result. Notices from both runs are kept in order, and the first incomplete run ends
 * the pass with its failure. The difference and owed-by fields are filled only when both runs
 * finish.
 */
#include "core/engine/SplitCustody.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/engine/Calculate.h"
#include "core/text/NumberPicture.h"

namespace brenmoor {
// Any other mode value, 0 included, means split custody is off.
bool SplitCustodyOn(const SupportCase& supportCase) {
    return supportCase.splitCustodyMode == 1 || supportCase.splitCustodyMode == 2;
}

std::string SplitOwedByNotice(const SupportCase& supportCase, const SplitResult& split,
                              const std::string& noncustodialFallback, const std::string& custodialFallback) {
    // Any splitOwedBy other than "C" or "NC" gives an empty notice, including the empty text set
    // when the two supports are equal.
    if (split.splitOwedBy == "C") return "Owed by " + NameOr(supportCase.custodial, custodialFallback);
    if (split.splitOwedBy == "NC") return "Owed by " + NameOr(supportCase.noncustodial, noncustodialFallback);
    return {};
}

SplitChildCounts PartySplitCounts(const SupportCase& supportCase, bool noncustodialPetitioner) {
    // A noncustodial petitioner's count is the children with the custodial parent, since those are
    // the children the noncustodial parent pays for in the first run.
    if (noncustodialPetitioner) return {supportCase.splitChildrenWithCustodial, supportCase.splitChildrenWithNoncustodial};
    return {supportCase.splitChildrenWithNoncustodial, supportCase.splitChildrenWithCustodial};
}

SupportCase WithParentsExchanged(const SupportCase& supportCase) {
    SupportCase exchanged = supportCase;
    std::swap(exchanged.noncustodial, exchanged.custodial);
    return exchanged;
}

SplitOutcome CalculateSplit(const SupportCase& supportCase, GuidelineTables& tables,
                            const CalculationResult& previous) {
    SplitOutcome outcome;
    // A failed run's notices are appended too; the return value says whether the caller may go on.
    const auto take = [&outcome](const CalculationOutcome& run) {
        outcome.notices.insert(outcome.notices.end(), run.notices.begin(), run.notices.end());
        if (!run.complete) {
            outcome.complete = false;
            outcome.failure = run.failure;
        }
        return run.complete;
    };

    SupportCase first = supportCase;
    first.supportChildren = supportCase.splitChildrenWithCustodial;
    const CalculationOutcome noncustodialPays = Calculate(first, tables, previous);
    // When the first run fails, the second is not attempted and split keeps its zero defaults.
    if (!take(noncustodialPays)) return outcome;

    SupportCase second = WithParentsExchanged(supportCase);
    second.supportChildren = supportCase.splitChildrenWithNoncustodial;
    const CalculationOutcome custodialPays = Calculate(second, tables, noncustodialPays.result);
    if (!take(custodialPays)) return outcome;

    SplitResult& split = outcome.split;
    split.splitSupportNoncustodial = noncustodialPays.result.guidelineSupport;
    split.splitPercentageNoncustodial = noncustodialPays.result.guidelinePercentage;
    split.splitSupportCustodial = custodialPays.result.guidelineSupport;
    split.splitPercentageCustodial = custodialPays.result.guidelinePercentage;
    // Example: 412.50 owed by the noncustodial parent and 180.00 by the custodial one give a
    // difference of 232.50, owed by "NC".
    split.splitDifference = std::fabs(split.splitSupportNoncustodial - split.splitSupportCustodial);
    split.splitDifferenceText = FormatPicture(split.splitDifference, "$##,##0.00");
    split.splitOwedBy = split.splitSupportNoncustodial > split.splitSupportCustodial   ? "NC"
                        : split.splitSupportCustodial > split.splitSupportNoncustodial ? "C"
                                                                                      : "";
    return outcome;
}

}  // namespace brenmoor
