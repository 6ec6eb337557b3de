#pragma once

#include <string>

namespace brenmoor {

struct Session;
struct SupportCase;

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

// The main screen's Split / UNSPLIT button. Asks for both counts, runs the
// split pass and reports its result; turns the mode off when it is on.
// Every question and message goes through the session's dialogs; with no
// dialogs the mode cannot be entered (nobody can give the counts).
void ToggleSplitCustody(Session& session);

// The split pass that follows every recalculation. Clears the red notice
// line; when split custody is on, runs the two split calculations, then the
// case as entered once more, so that the session's result describes the case
// as entered while the display shows the split difference. The case's inputs
// are put back whatever happens. False when a calculation stopped early (the
// split result and the display's split state are then left as they were).
bool RecalculateSplit(Session& session);

// "Owed by " and the name of the parent who owes, for the red notice line;
// empty when nobody owes. An empty name is shown as the fallback text.
std::string SplitOwedByNotice(const SupportCase& supportCase, const SplitResult& split,
                              const std::string& noncustodialFallback = "Noncustodial",
                              const std::string& custodialFallback = "Custodial");

}  // namespace brenmoor
