/*
 * Runs the guideline calculation for the session's case and carries its outcome onto the main
 * screen. The old amount is cleared and the period selector closed before the run, so a failed run
 * leaves the display empty. Notices, the new result and the failure reason are stored whether or
 * not the run completes.
 */
#include "session/Recalculate.h"

#include "core/engine/Calculate.h"
#include "core/engine/CaseCalculation.h"
#include "core/engine/GuidelineTables.h"
#include "session/Session.h"

namespace brenmoor {

void SetMonthlySupportDisplay(SupportCase& supportCase, double amount) {
    supportCase.monthlySupport = MonthlySupportText(amount);
}

bool Recalculate(Session& session) {
    SupportCase& c = session.supportCase;
    c.monthlySupport.clear();
    session.display.periodSelectorOpen = false;
    session.display.periodSelectorHighlight = "Yearly";

    GuidelineTableFiles tables(session.programDirectory);
    CalculationOutcome outcome = Calculate(c, tables, session.result);
    ApplyChildTaxCreditLines(c, outcome);
    for (const std::string& notice : outcome.notices) Tell(session, notice);
    session.result = outcome.result;
    session.lastRecalculateFailure = outcome.failure;
    if (!outcome.complete) {
        RecoverProgramDirectory(session);
        return false;
    }

    const CalculationResult& result = session.result;
    session.display.beyondGuidelinesVisible = result.beyondGuidelines != 0;
    // The text is refreshed only while the line is visible; when hidden, the earlier text stays in
    // the field.
    if (result.beyondGuidelines != 0) {
        session.display.beyondGuidelinesText = BeyondGuidelinesText(result);
    }
    SetMonthlySupportDisplay(c, result.monthlySupport);
    return true;
}

}  // namespace brenmoor
