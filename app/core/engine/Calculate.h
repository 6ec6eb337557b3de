#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/CalculationResult.h"
#include "core/model/SupportCase.h"

namespace brenmoor {

class GuidelineTables;

// The child tax credit the calculation puts on a parent's federal credit
// line: the amount ("###0.00") and whether the line is named after it.
struct ChildTaxCreditLine {
    std::string amount;
    bool named = false;
};

// What one calculation of a case found.
struct CalculationOutcome {
    CalculationResult result;
    // False when the guideline lookup could not read its table; the fields
    // from the lookup on then keep the values they started from.
    bool complete = true;
    std::string failure;  // why it stopped, for the user
    // The steps' "attempting to resolve..." notices, in order.
    std::vector<std::string> notices;
    // Set unless the case prevents credit updates.
    std::optional<ChildTaxCreditLine> noncustodialChildTaxCredit;
    std::optional<ChildTaxCreditLine> custodialChildTaxCredit;
};

// Computes a case: federal and state taxes, FICA, child care credits, net
// incomes and the guideline support. Nothing is shown and nothing of the
// case changes; the result starts from `previous`, so that a calculation
// that stops keeps the later fields as they were. The guideline table is
// asked for only when the noncustodial net income needs a lookup.
CalculationOutcome Calculate(const SupportCase& supportCase, GuidelineTables& tables,
                             const CalculationResult& previous = {});

// Writes the child tax credit lines the calculation filled in into the case.
void ApplyChildTaxCreditLines(SupportCase& supportCase, const CalculationOutcome& outcome);

// The minimum monthly support for a number of support children: 50, 75, 100,
// and 125 for more than three.
double MinimumSupport(double supportChildren);

// The extraordinary visitation reduction of a visitation band text: 0.15,
// 0.20 or 0.25; 0 for ordinary visitation.
double VisitationReductionRate(std::string_view visitationBand);

// Whether a visitation band text names extraordinary visitation.
bool ExtraordinaryVisitation(std::string_view visitationBand);

}  // namespace brenmoor
