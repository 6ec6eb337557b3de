#pragma once

#include "ui/main/MainScreenPage.h"

namespace brenmoor {

// "- Parent Names": the names of both parents.
class ParentNamesPage : public MainScreenPage {
    Q_OBJECT

public:
    ParentNamesPage(Session& session, FieldBinder& fields);
};

}  // namespace brenmoor
