#pragma once

#include "ui/affidavit/AffidavitScreenPage.h"

namespace brenmoor {

// Each parent's monthly income deductions: disability and unemployment
// insurance and two other deductions with their descriptions.
class IncomeDeductionsPage : public AffidavitScreenPage {
    Q_OBJECT

public:
    IncomeDeductionsPage(Session& session, AffidavitFields& fields);
};

}  // namespace brenmoor
