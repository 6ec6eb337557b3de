/*
 * Calculates a case the way the main screen does before it shows or prints it. It runs Calculate
 * on the case, writes the child tax credit lines into a copy, and may then run the split custody
 * pass starting from the calculation's result. It merges both passes' notices and decides which
 * support text the screen shows.
 */
#include "core/engine/CaseCalculation.h"

#include "core/text/NumberPicture.h"

namespace brenmoor {

std::string MonthlySupportText(double amount) { return FormatPicture(amount, "$##,##0.00"); }

std::string BeyondGuidelinesText(const CalculationResult& result) {
    // The amount shown is the guideline percentage applied to the noncustodial net monthly income;
    // with 0.2 and 5000 it formats 1000.
    return "Beyond Guidelines: Actual % is " +
           FormatPicture(result.guidelinePercentage * result.noncustodial.netMonthlyIncome, "$#,#0.00");
}

CaseCalculation CalculateCase(const SupportCase& supportCase, GuidelineTables& tables,
                              const CalculationResult& previous, SplitPass splitPass) {
    CaseCalculation c;
    c.supportCase = supportCase;
    c.calculation = Calculate(supportCase, tables, previous);
    ApplyChildTaxCreditLines(c.supportCase, c.calculation);
    c.notices = c.calculation.notices;
    c.complete = c.calculation.complete;
    c.failure = c.calculation.failure;
    if (c.calculation.complete) c.monthlySupportText = MonthlySupportText(c.calculation.result.monthlySupport);

    // With SplitPass::always the pass runs even after a stopped calculation, starting from the
    // result that calculation left, which keeps the values it started from past the point where it
    // stopped; with none it never runs.
    const bool splitRuns = splitPass == SplitPass::always ||
                           (splitPass == SplitPass::whenCalculated && c.calculation.complete);
    if (splitRuns && SplitCustodyOn(c.supportCase)) {
        c.split = CalculateSplit(c.supportCase, tables, c.calculation.result);
        c.notices.insert(c.notices.end(), c.split->notices.begin(), c.split->notices.end());
        // A finished split pass replaces the support text; a stopped one records its failure only
        // when the calculation itself finished, so the first stop's reason is the one kept.
        if (c.split->complete) {
            c.monthlySupportText = c.split->split.splitDifferenceText;
        } else if (c.complete) {
            c.complete = false;
            c.failure = c.split->failure;
        }
    }
    return c;
}

}  // namespace brenmoor
