#include "session/Recalculate.h"

#include "core/engine/Calculate.h"
#include "core/engine/GuidelineTables.h"
#include "core/text/NumberPicture.h"
#include "session/Session.h"

namespace brenmoor {

void SetMonthlySupportDisplay(SupportCase& supportCase, double amount) {
    supportCase.monthlySupport = FormatPicture(amount, "$##,##0.00");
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
        if (session.recoverProgramDirectory) session.recoverProgramDirectory(session);
        return false;
    }

    const CalculationResult& result = session.result;
    const double nc = result.noncustodial.netMonthlyIncome;
    session.display.beyondGuidelinesVisible = result.beyondGuidelines != 0;
    if (result.beyondGuidelines != 0) {
        session.display.beyondGuidelinesText =
            "Beyond Guidelines: Actual % is " + FormatPicture(result.guidelinePercentage * nc, "$#,#0.00");
    }
    SetMonthlySupportDisplay(c, result.monthlySupport);
    return true;
}

}  // namespace brenmoor
