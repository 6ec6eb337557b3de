#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/engine/SplitCustody.h"
#include "core/model/CalculationResult.h"

namespace brenmoor {

class GuidelineTables;
struct SupportCase;

// The calculations a document runs besides the case as entered: each on a
// copy of the case, so the case and its result are never touched. Every run
// starts from the result the run before it left (the first from `previous`,
// the result of the case as entered), as the documents have always chained
// them. A run that stops (a table that cannot be read) ends the scenarios;
// the closing run of the case as entered follows all the same, as it always
// has, so that its notices can be told with the failure.

// One calculation of a scenario.
struct ScenarioRun {
    CalculationResult result;
    bool complete = true;  // false when a guideline table could not be read
    std::string failure;
    std::vector<std::string> notices;  // this run's "attempting to resolve..." notices
};

// Worksheet Form 2, section VIII: the support with one and then two support
// children fewer than entered.
struct Form2Reduction {
    double supportChildren = 0;  // the count the copy was calculated with
    ScenarioRun run;
};

struct Form2Scenarios {
    // None when one child (or none) is entered; the second only when the
    // first is not already one child and leaves a positive count.
    std::vector<Form2Reduction> reductions;
    // The case as entered, calculated once more after the reductions (its
    // notices follow theirs); there whenever a reduction is.
    std::optional<ScenarioRun> closing;
    bool complete = true;  // every run finished
    std::string failure;   // the first run's that did not
    std::vector<std::string> notices;  // every run's, in order
};

Form2Scenarios CalculateForm2Scenarios(const SupportCase& supportCase, GuidelineTables& tables,
                                       const CalculationResult& previous);

// Why the analysis leaves out the effects of moving the tax dependents
// between the parents: those figures would mislead.
enum class TaxDependentsEffects {
    shown,
    splitCustody,
    extraordinaryVisitation,
    creditsNotUpdated,
    taxOverrides,
};
TaxDependentsEffects TaxDependentsEffectsFor(const SupportCase& supportCase);

// One division of the tax dependents between the parents.
struct ClaimsScenario {
    double noncustodialClaims = 0;
    double custodialClaims = 0;
    ScenarioRun run;
};

struct AnalysisScenarios {
    // Every division of all the dependents, the noncustodial parent claiming
    // 0, 1, ... of them; empty when the effects are left out.
    std::vector<ClaimsScenario> taxDependents;
    // Claiming every other year: for each uneven division, the first year
    // and then the second (the claims exchanged), in turn.
    std::vector<ClaimsScenario> everyOtherYear;
    // The case as entered, calculated once more after the scenarios, and its
    // split custody pass when split custody is on and the run finished.
    ScenarioRun closing;
    std::optional<SplitOutcome> closingSplit;
    bool complete = true;  // every run finished
    std::string failure;
    std::vector<std::string> notices;  // every run's, in order
};

// A number of claims that is not a finite number cannot be printed, so the
// scenarios stop before it, as the analysis does.
AnalysisScenarios CalculateAnalysisScenarios(const SupportCase& supportCase, GuidelineTables& tables,
                                             const CalculationResult& previous);

// Both parents' numbers of tax dependents, as the analysis divides them.
double TotalTaxDependents(const SupportCase& supportCase);

}  // namespace brenmoor
