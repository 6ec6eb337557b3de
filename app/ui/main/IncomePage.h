#pragma once

#include "ui/main/MainScreenPage.h"

namespace brenmoor {

// "- Income" and "- Other Income": the income of both parents and the two
// other-income lines of each, with what each line counts for. Pointing at
// either part selects its section, so that F1 helps with it.
class IncomePage : public MainScreenPage {
    Q_OBJECT

public:
    IncomePage(Session& session, FieldBinder& fields);

signals:
    void wageCalculatorAsked();

private:
    QWidget* BuildIncomePart();
    QWidget* BuildOtherIncomePart();
};

}  // namespace brenmoor
