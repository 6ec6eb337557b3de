#pragma once

#include <string>
#include <vector>

namespace brenmoor {

struct Session;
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
inline constexpr const char* kEveryOtherYearNote =
    "A five page form #1 will now be created.  The first two pages are for the first year as entered elsewhere in "
    "the program.  The next two pages are for the next year as modified above.  A modified final page will then be "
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

// ACCEPT: records this year's claims from the case and next year's from the
// window, and sets the stage to 1. The Form 1 build does the rest.
void RecordEveryOtherYearScenario(Session& session, const EveryOtherYearChoices& choices);

// The steps of the Form 1 build. Each recalculation below is the ordinary
// one followed by the split pass; they return false when it stopped early.

// At the start of a build: a finished scenario (stage 3) is over.
void BeginEveryOtherYearBuild(Session& session);

// The support of the year just calculated: the split difference in split
// custody mode, else the visitation-adjusted support (never below the
// minimum) when the visitation band reduces it, else the guideline support.
double EveryOtherYearMonthlySupport(const Session& session);
// Who owes it ("NC", "C" or empty).
std::string EveryOtherYearOwedBy(const Session& session);

// Stores the year's support as year one (stage 1) or year two (stage 2).
void RecordEveryOtherYearSupport(Session& session);

// Stage 1 to 2: next year's claims go into the case and it is recalculated.
bool StartEveryOtherYearYearTwo(Session& session);

// Stage 2 to 3: this year's claims go back into the case and it is
// recalculated, so that the case and its result are as entered.
bool FinishEveryOtherYear(Session& session);

double EveryOtherYearAverage(const EveryOtherYearScenario& scenario);

// Held by a Form 1 build: when the build ends without finishing the scenario
// (a failure half way), the case's claims are put back, the case is
// recalculated and the scenario is switched off, whatever happened.
class EveryOtherYearGuard {
public:
    explicit EveryOtherYearGuard(Session& session) : session_(session) {}
    EveryOtherYearGuard(const EveryOtherYearGuard&) = delete;
    EveryOtherYearGuard& operator=(const EveryOtherYearGuard&) = delete;
    ~EveryOtherYearGuard();

private:
    Session& session_;
};

}  // namespace brenmoor
