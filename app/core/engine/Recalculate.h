#pragma once

#include <string_view>

namespace brenmoor {

struct Session;
struct SupportCase;

// Turns the session's case into a fresh CalculationResult and puts the
// monthly support on the main screen's display. Returns false when the run
// stopped early because a guideline table could not be read; the display is
// then empty, the result fields after that point keep their earlier values
// and the session's program directory recovery has been run.
bool Recalculate(Session& session);

// Puts an amount on the monthly support display ("$##,##0.00").
void SetMonthlySupportDisplay(SupportCase& supportCase, double amount);

// The minimum monthly support for a number of support children: 50, 75, 100,
// and 125 for more than three.
double MinimumSupport(double supportChildren);

// The extraordinary visitation reduction of a visitation band text: 0.15,
// 0.20 or 0.25; 0 for ordinary visitation.
double VisitationReductionRate(const std::string_view visitationBand);

}  // namespace brenmoor
