#pragma once

#include "ui/affidavit/AffidavitScreenPage.h"

namespace brenmoor {

// The retainer fee of each parent's attorney, kept as typed.
class RetainerFeePage : public AffidavitScreenPage {
    Q_OBJECT

public:
    RetainerFeePage(Session& session, AffidavitFields& fields);
};

}  // namespace brenmoor
