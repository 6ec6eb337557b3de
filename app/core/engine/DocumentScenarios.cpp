/*
 * Runs the extra calculations the documents need, each on a copy of the case. ScenarioChain passes
 * each run's result to the next Calculate call as its previous result, collects the notices in
 * order and keeps the first failure. Form 2 and the analysis each build one chain, starting from
 * `previous`. Form 2 lowers the support children by one and then two. The analysis runs the
 * divisions of the tax dependents and the every-other-year pairs, then the case as entered once
 * more, with its split pass when split custody is on.
 */
#include "core/engine/DocumentScenarios.h"

#include <cmath>
#include <utility>

#include "core/engine/Calculate.h"
#include "core/engine/GuidelineTables.h"
#include "core/model/SupportCase.h"
#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"

namespace brenmoor {
namespace {

// Runs one copy after another, each from the result the last one left, and
// keeps the notices in the order they came.
class ScenarioChain {
public:
    ScenarioChain(GuidelineTables& tables, const CalculationResult& previous) : tables_(tables), last_(previous) {}

    // Each run's result becomes last_, which the next Run or Split starts from, so the order of
    // the calls changes the figures.
    ScenarioRun Run(const SupportCase& copy) {
        CalculationOutcome outcome = Calculate(copy, tables_, last_);
        ScenarioRun run;
        run.result = std::move(outcome.result);
        run.complete = outcome.complete;
        run.failure = std::move(outcome.failure);
        run.notices = std::move(outcome.notices);
        last_ = run.result;
        Take(run.notices, run.complete, run.failure);
        return run;
    }

    // A split custody pass on top of the last run.
    SplitOutcome Split(const SupportCase& supportCase) {
        // Split starts from the last run but does not replace last_; only Run does.
        SplitOutcome split = CalculateSplit(supportCase, tables_, last_);
        Take(split.notices, split.complete, split.failure);
        return split;
    }

    bool complete() const { return complete_; }
    // Both take by moving, so call each once, after the last run.
    std::string TakeFailure() { return std::move(failure_); }
    std::vector<std::string> TakeNotices() { return std::move(notices_); }

private:
    void Take(const std::vector<std::string>& notices, bool complete, const std::string& failure) {
        notices_.insert(notices_.end(), notices.begin(), notices.end());
        // Only the first failure is kept; later failed runs add only their notices.
        if (!complete && complete_) {
            complete_ = false;
            failure_ = failure;
        }
    }

    GuidelineTables& tables_;
    CalculationResult last_;
    bool complete_ = true;
    std::string failure_;
    std::vector<std::string> notices_;
};

}  // namespace

Form2Scenarios CalculateForm2Scenarios(const SupportCase& supportCase, GuidelineTables& tables,
                                       const CalculationResult& previous) {
    Form2Scenarios scenarios;
    // The count is the leading number of the entered text, so "3" gives 3.
    const double entered = LeadingNumber(supportCase.supportChildren);
    // With one child (or none) there is no smaller number to show.
    if (entered <= 1) return scenarios;

    ScenarioChain chain(tables, previous);
    // No children means nothing is owed: nothing to calculate.
    const auto reduce = [&](double count) {
        // A count of zero or less counts as finished, with no run.
        if (count <= 0) return true;
        SupportCase copy = supportCase;
        copy.supportChildren = FormatPlainNumber(count);
        scenarios.reductions.push_back({count, chain.Run(copy)});
        // The lambda returns whether the run finished, so a failed first reduction keeps the
        // second from running.
        return scenarios.reductions.back().run.complete;
    };
    const double first = entered - 1;
    if (reduce(first)) {
        const double firstCount = first <= 0 ? 0 : first;
        // With 4 entered the copies get 3 and then 2; with 2 entered the first is 1 and there is
        // no second.
        if (firstCount != 1) reduce(firstCount - 1);
    }
    // The closing run follows whenever a reduction was run, even one that failed.
    if (!scenarios.reductions.empty()) scenarios.closing = chain.Run(supportCase);

    scenarios.complete = chain.complete();
    scenarios.failure = chain.TakeFailure();
    scenarios.notices = chain.TakeNotices();
    return scenarios;
}

TaxDependentsEffects TaxDependentsEffectsFor(const SupportCase& supportCase) {
    if (SplitCustodyOn(supportCase)) return TaxDependentsEffects::splitCustody;
    const std::string& band = supportCase.visitationBand;
    // Any band not starting with '0', the empty one included, counts as extraordinary visitation;
    // the first reason that applies, in this order, is the one returned.
    if (band.empty() || band.front() != '0') return TaxDependentsEffects::extraordinaryVisitation;
    if (supportCase.preventCreditUpdate != 0) return TaxDependentsEffects::creditsNotUpdated;
    for (const ParentInputs* parent : {&supportCase.noncustodial, &supportCase.custodial}) {
        const Overrides& o = parent->overrides;
        // Any override text in either parent leaves the effects out.
        if (!o.federalTaxOverride.empty() || !o.stateTaxOverride.empty() || !o.ficaOverride.empty()) {
            return TaxDependentsEffects::taxOverrides;
        }
    }
    return TaxDependentsEffects::shown;
}

double TotalTaxDependents(const SupportCase& supportCase) {
    return LeadingNumber(supportCase.noncustodial.dependentChildren) +
           LeadingNumber(supportCase.custodial.dependentChildren);
}

AnalysisScenarios CalculateAnalysisScenarios(const SupportCase& supportCase, GuidelineTables& tables,
                                             const CalculationResult& previous) {
    AnalysisScenarios scenarios;
    ScenarioChain chain(tables, previous);
    // False when the scenarios stop here: a count that cannot be printed or
    // a run that could not finish.
    const auto claim = [&](std::vector<ClaimsScenario>& list, double noncustodial, double custodial) {
        // A count that is not finite stops the scenarios before any copy or run.
        if (!std::isfinite(noncustodial) || !std::isfinite(custodial)) return false;
        SupportCase copy = supportCase;
        copy.noncustodial.dependentChildren = FormatPlainNumber(noncustodial);
        copy.custodial.dependentChildren = FormatPlainNumber(custodial);
        list.push_back({noncustodial, custodial, chain.Run(copy)});
        return list.back().run.complete;
    };

    const double total = TotalTaxDependents(supportCase);
    bool going = true;
    if (TaxDependentsEffectsFor(supportCase) == TaxDependentsEffects::shown) {
        // With 3 dependents the noncustodial parent claims 0, 1, 2 and then 3, the custodial
        // parent the rest.
        for (double i = 0; going && i <= total; ++i) going = claim(scenarios.taxDependents, i, total - i);
    }
    // With 4 dependents: (0,4) then (4,0), then (1,3) then (3,1); at k = 2 the split is even and
    // the loop ends. `going` carries over, so a failure in the first loop skips this one.
    for (double k = 0; going && k <= std::floor(total / 2); ++k) {
        const double other = total - k;
        if (k >= other) break;
        // The && keeps the exchanged year from running when the first year failed.
        going = claim(scenarios.everyOtherYear, k, other) && claim(scenarios.everyOtherYear, other, k);
    }

    // The closing run happens even after a failure, so its notices follow the failure.
    scenarios.closing = chain.Run(supportCase);
    // The split pass runs only when the closing run finished.
    if (scenarios.closing.complete && SplitCustodyOn(supportCase)) scenarios.closingSplit = chain.Split(supportCase);

    scenarios.complete = chain.complete();
    scenarios.failure = chain.TakeFailure();
    scenarios.notices = chain.TakeNotices();
    return scenarios;
}

}  // namespace brenmoor
