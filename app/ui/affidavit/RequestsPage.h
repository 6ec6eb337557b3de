#pragma once

#include "ui/affidavit/AffidavitScreenPage.h"

namespace brenmoor {

// "Affiant Requests...": the child support, spousal support and attorney
// fees the affiant asks for, beside the child support calculated now.
class RequestsPage : public AffidavitScreenPage {
    Q_OBJECT

public:
    RequestsPage(Session& session, AffidavitFields& fields);

    void ShowSection(const AffidavitSection& section) override;

private:
    QLabel* currentSupport_ = nullptr;
};

}  // namespace brenmoor
