#pragma once

namespace brenmoor {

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
