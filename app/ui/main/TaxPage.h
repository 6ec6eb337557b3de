#pragma once

#include "ui/main/MainScreenPage.h"

namespace brenmoor {

// "- Tax Information": dependents, EIC children, age, blindness and filing
// status of each parent, and the way to the additional tax credits.
class TaxPage : public MainScreenPage {
    Q_OBJECT

public:
    TaxPage(Session& session, FieldBinder& fields);

signals:
    void creditsAsked();
};

}  // namespace brenmoor
