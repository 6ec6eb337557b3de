#pragma once

#include <string>

namespace brenmoor {

struct SupportCase;
struct CalculationResult;

// What the Affidavit of Financial Status adds up while it is written.
struct AffidavitTotals {
    double totalAssets = 0;      // net values of the eight asset lists plus both retainer fees
    double totalOtherDebts = 0;  // encumbrance minus market value over "Less Other Debts"
    double totalExpenses = 0;    // every personal monthly expense line
    double totalBalanceDue = 0;  // every installment line
};

// The outcome of writing the affidavit's text.
struct AffidavitBuild {
    bool succeeded = false;
    std::string text;  // the whole RTF document; empty when the build failed
    AffidavitTotals totals;
    // On failure: the program's error code and the number of the last stage
    // reached, as the failure message reports them.
    int errorCode = 0;
    int stage = 0;
};

// Writes the affidavit from the case and an already computed result.
// `showAdditionalDependents` is true for "View-Print" and the forms lists:
// the deduction for qualified additional dependents is listed and taken off
// the net income. The preview's "D" button passes false: the line is left
// out and the deduction is added back to the net. Never throws.
AffidavitBuild BuildFinancialAffidavit(const SupportCase& supportCase, const CalculationResult& result,
                                       bool showAdditionalDependents);



}  // namespace brenmoor
