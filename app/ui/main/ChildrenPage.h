#pragma once

#include "ui/main/MainScreenPage.h"

namespace brenmoor {

// "- Number of Children for Support": the support children and the
// visitation band, both refused while split custody is on.
class ChildrenPage : public MainScreenPage {
    Q_OBJECT

public:
    ChildrenPage(Session& session, FieldBinder& fields);
};

}  // namespace brenmoor
