#pragma once

#include <string>
#include <vector>

namespace brenmoor {

struct CalculationResult;
struct SplitResult;
struct SupportCase;
struct ParentInputs;

// One parent's tax claims in the two years of an every-other-year Form 1.
struct EveryOtherYearParent {
    std::string currentDependentChildren;  // as entered (this year)
    std::string nextDependentChildren;
    std::string currentFilingStatus;  // as entered
    std::string nextFilingStatus;
    // The engine names a child tax credit it writes and never clears the
    // name, so next year's credit would leave it behind.
    std::string currentFederalCreditDescription;
};

// Parents who claim the children as tax dependents in alternate years: the
// two years' support and the state of the Form 1 that shows them. Held while
// the program runs; never saved.
struct EveryOtherYearScenario {
    // 0 off; 1 year one being built; 2 year two being built; 3 both built.
    int stage = 0;
    EveryOtherYearParent noncustodial;
    EveryOtherYearParent custodial;
    // Monthly support owed in each year.
    double yearOneSupport = 0;
    double yearTwoSupport = 0;
    // Who owes it: "NC", "C", or empty when nobody does (equal split
    // supports). Only split custody can make it other than "NC".
    std::string yearOneOwedBy;
    std::string yearTwoOwedBy;
};

// What the window asks about next year, per parent.
struct NextYearClaims {
    std::string dependentChildren;
    std::string filingStatus;
};

struct EveryOtherYearChoices {
    NextYearClaims noncustodial;
    NextYearClaims custodial;
};

inline constexpr const char* kEveryOtherYearCaption = "CLAIMING THE KIDS EVERY OTHER YEAR";
inline constexpr const char* kEveryOtherYearTitle = "CLAIMING THE CHILDREN EVERY OTHER YEAR";
// Each year takes three pages (the two incomes, then the calculation); the
// offset and the closing parts have the last page.
inline constexpr const char* kEveryOtherYearNote =
    "A seven page form #1 will now be created.  The first three pages are for the first year as entered elsewhere in "
    "the program.  The next three pages are for the next year as modified above.  A modified final page will then be "
    "printed showing the child support calculation for each year and the offset. ";

// The texts of the window for one parent, refreshed from the case each time
// it is shown.
struct EveryOtherYearParentTexts {
    std::string currentYear;           // "For the current year, ... claims ... child(ren) filing as ..."
    std::string countQuestion;         // "Next year, how many children will ... claim?"
    std::string filingStatusQuestion;  // "Next year, what will be ...'s filing status?"
};

EveryOtherYearParentTexts EveryOtherYearTexts(const SupportCase& supportCase, bool noncustodial);

// The lists of the window: "1" to "12", and the three filing statuses.
const std::vector<std::string>& EveryOtherYearCountList();
const std::vector<std::string>& EveryOtherYearFilingStatusList();

// The presets of the window: the claims swap, and a parent who claims nobody
// next year files "Single", anyone else "Head of House".
EveryOtherYearChoices EveryOtherYearPresets(const SupportCase& supportCase);
std::string NextYearFilingStatusPreset(const std::string& nextDependentChildren);

// ACCEPT: this year's claims from the case and next year's from the window;
// the stage is 1, so that the next Form 1 writes both years.
EveryOtherYearScenario EveryOtherYearScenarioFor(const SupportCase& supportCase, const EveryOtherYearChoices& choices);

// Next year's case: a copy of the case with next year's claims.
SupportCase NextYearCase(const SupportCase& supportCase, const EveryOtherYearScenario& scenario);

// The support of a calculated year: the split difference in split custody
// mode, else the visitation-adjusted support (never below the minimum) when
// the visitation band reduces it, else the guideline support.
double EveryOtherYearMonthlySupport(const SupportCase& supportCase, const CalculationResult& result,
                                    const SplitResult& split);
// Who owes it ("NC", "C" or empty).
std::string EveryOtherYearOwedBy(const SupportCase& supportCase, const SplitResult& split);

double EveryOtherYearAverage(const EveryOtherYearScenario& scenario);

}  // namespace brenmoor
