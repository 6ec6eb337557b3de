#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/engine/Calculate.h"
#include "core/engine/SplitCustody.h"
#include "core/model/CalculationResult.h"
#include "core/model/SupportCase.h"

namespace brenmoor {

class GuidelineTables;

// When the split custody pass follows the calculation (split custody mode
// only): never; only after a calculation that finished, as before a
// document; or always, starting from whatever the calculation left, as after
// opening a client file.
enum class SplitPass { none, whenCalculated, always };

// A case calculated as the program calculates it before it shows or prints
// it: Calculate, the child tax credit lines written into a copy of the case,
// then in split custody mode the split pass on that copy.
struct CaseCalculation {
    // The case with the child tax credit lines written (unless prevented).
    SupportCase supportCase;
    CalculationOutcome calculation;
    // The split pass, when it ran.
    std::optional<SplitOutcome> split;
    // Both runs finished; else why the first that stopped did.
    bool complete = true;
    std::string failure;
    // The calculation's notices, then the split pass's.
    std::vector<std::string> notices;
    // What the main screen's support amount shows afterwards: the split
    // difference after a finished split pass, else the monthly support of a
    // finished calculation, else nothing.
    std::string monthlySupportText;

    // The split result after this calculation: the pass's when it finished,
    // else the one from before.
    const SplitResult& SplitOr(const SplitResult& before) const {
        return split && split->complete ? split->split : before;
    }
};

// `previous` is the result the calculation starts from (see Calculate).
CaseCalculation CalculateCase(const SupportCase& supportCase, GuidelineTables& tables,
                              const CalculationResult& previous, SplitPass splitPass);

// The support amount as the main screen shows it ("$##,##0.00").
std::string MonthlySupportText(double amount);

// The main screen's Beyond Guidelines line for a result beyond the tables.
std::string BeyondGuidelinesText(const CalculationResult& result);

}  // namespace brenmoor
