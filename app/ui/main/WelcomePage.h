#pragma once

#include "ui/main/MainScreenPage.h"

namespace brenmoor {

// The text shown for the first entry of the section list.
class WelcomePage : public MainScreenPage {
    Q_OBJECT

public:
    WelcomePage(Session& session, FieldBinder& fields);
};

}  // namespace brenmoor
