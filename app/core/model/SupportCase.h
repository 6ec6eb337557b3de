#pragma once

#include <array>
#include <string>

#include "core/model/AffidavitData.h"
#include "core/model/AdditionalCredits.h"
#include "core/model/Overrides.h"
#include "core/model/DocumentInformation.h"

namespace brenmoor {

// One of the two "OTHER INCOME" lines of a parent. Flags are check values
// 0 (clear) or 1 (set).
struct OtherIncomeItem {
    std::string description;
    std::string amount;
    int countsForFederal = 1;
    int countsForState = 1;
    int countsForFica = 1;
    int countsForEic = 0;
};

// The main-screen inputs of one parent, held as the texts shown on screen.
// Amounts are yearly and become numbers only through LeadingNumber.
struct ParentInputs {
    std::string name;
    std::string wageIncome;
    std::string selfEmploymentIncome;
    std::string alimonyIncome;
    std::string interestIncome;
    std::array<OtherIncomeItem, 2> otherIncome;
    std::string qualifiedAdditionalDependents = "0";
    std::string dependentChildren = "0";
    std::string eicChildren = "0";
    std::string over65 = "No";
    std::string blind = "No";
    std::string filingStatus = "Single";
    std::string unionDues;
    std::string mandatoryPension;
    std::string medicalInsurance;
    std::string unreimbursedMedical;
    std::string priorChildSupport;
    std::string priorSpousalSupport;
    std::string priorMedicalSupport;
    std::string childCareExpenses;
    std::string childrenInChildCare = "0";

    // The tax adjustments of the credits and overrides windows belong to the
    // parent as well.
    AdditionalCredits credits;
    Overrides overrides;
    int includeSpouseExemption = 0;
};

// The parent's name as messages and documents show it, or `fallback` when
// none has been entered.
inline std::string NameOr(const ParentInputs& parent, const std::string& fallback) {
    return parent.name.empty() ? fallback : parent.name;
}

// The one case the program works on.
struct SupportCase {
    SupportCase();

    ParentInputs noncustodial;
    ParentInputs custodial;
    std::string supportChildren = "1";
    std::string visitationBand = "0 to 127";
    // The text of the main screen's monthly support display.
    std::string monthlySupport = "$50.00";

    int preventCreditUpdate = 0;
    int keepSpousalSupportTaxable = 0;

    // Split custody: 0 off, 2 on; 1 (from older files) is on as well. The
    // two counts are the answers given when it was turned on, as typed.
    int splitCustodyMode = 0;
    std::string splitChildrenWithCustodial;
    std::string splitChildrenWithNoncustodial;

    // "Form 1 - Show weekly child support amount", 0 or 1.
    int showWeeklyAmount = 0;

    DocumentInformation documentInformation;
    AffidavitData affidavit;

    // Empty: the client file has no password.
    std::string filePassword;
    // Values older editions kept in the client file and the memory file;
    // nothing uses them, they are only written back unchanged.
    std::array<std::string, 2> reservedCase;
    std::array<std::string, 4> reservedRemembered;
};

inline constexpr const char* kFilingStatuses[] = {"Single", "Head of House", "Married-Separated"};
inline constexpr const char* kVisitationBands[] = {"0 to 127", "128 to 147", "148 to 166", "167 and more"};

}  // namespace brenmoor
