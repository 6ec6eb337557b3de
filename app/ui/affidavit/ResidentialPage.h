#pragma once

#include "ui/affidavit/AffidavitScreenPage.h"

namespace brenmoor {

// "Residential Arrangements": three questions about where the spouses and
// the children live. Choosing an answer from a list returns to the section
// list.
class ResidentialPage : public AffidavitScreenPage {
    Q_OBJECT

public:
    ResidentialPage(Session& session, AffidavitFields& fields);
};

}  // namespace brenmoor
