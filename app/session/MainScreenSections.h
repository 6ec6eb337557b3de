#pragma once

namespace brenmoor {

// The entries of the main screen's section list by position (the list
// itself is kMainScreenSections below).
enum MainScreenSection : int {
    kNoSection = -1,
    kWelcomeSection = 0,
    kNamesSection = 1,
    kIncomeSection = 2,
    kOtherIncomeSection = 3,
    kDependentsSection = 4,
    kTaxSection = 5,
    kDeductionsSection = 6,
    kChildrenSection = 7,
    kOverridesSection = 8,
    kCommonInformationSection = 10,
    kAffidavitSection = 12,
};

// The main screen's section list, in order; the help file brmhelp.txt has a
// section for each entry by its position.
inline constexpr const char* kMainScreenSections[] = {
    "CHILD SUPPORT INFORMATION",
    "- Parent Names",
    "- Income",
    "- Other Income",
    "- Qualified Additional Dependents",
    "- Tax Information",
    "- Other Deductions",
    "- Number of Children for Support",
    "- Calculation Overrides",
    "",
    "COMMON INFORMATION",
    "",
    "AFFIDAVIT OF FINANCIAL STATUS",
};

}  // namespace brenmoor
