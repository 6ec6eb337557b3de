#pragma once

#include "session/MainScreenInputs.h"
#include "ui/main/MainScreenPage.h"

namespace brenmoor {

// "- Other Deductions": dues, pension (with the IPERS calculation), medical
// costs, prior orders and child care of both parents.
class DeductionsPage : public MainScreenPage {
    Q_OBJECT

public:
    DeductionsPage(Session& session, FieldBinder& fields);

signals:
    void pensionAsked(brenmoor::ParentSide parent);
};

}  // namespace brenmoor
