#pragma once

#include "ui/affidavit/AffidavitScreenPage.h"
#include "ui/affidavit/AffidavitFields.h"

namespace brenmoor {

// The date of the financial status information and the date sworn to the
// notary: month, day and year lists that also take typing, each date with
// a button that leaves it blank to write on.
class DatesPage : public AffidavitScreenPage {
    Q_OBJECT

public:
    DatesPage(Session& session, AffidavitFields& fields);

private:
    QComboBox* DateChoices(const char* name, const std::vector<std::string>& choices, AffidavitFields::Field field);
};

}  // namespace brenmoor
