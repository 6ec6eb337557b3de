#pragma once

#include "ui/main/MainScreenPage.h"

namespace brenmoor {

// "- Qualified Additional Dependents": the count for each parent.
class DependentsPage : public MainScreenPage {
    Q_OBJECT

public:
    DependentsPage(Session& session, FieldBinder& fields);
};

}  // namespace brenmoor
