#pragma once

namespace brenmoor {

struct Session;
struct SupportCase;

// Recalculates the session's case as the main screen does after an input:
// the child tax credit goes into the credit lines (unless prevented), the
// period selector closes, the steps' notices are shown, and the monthly
// support and the Beyond Guidelines line are put on the display. Returns
// false when a guideline table could not be read; the display is then empty,
// the result fields after that point keep their earlier values and the
// session's program directory recovery has been run.
bool Recalculate(Session& session);

// Puts an amount on the monthly support display ("$##,##0.00").
void SetMonthlySupportDisplay(SupportCase& supportCase, double amount);

}  // namespace brenmoor
