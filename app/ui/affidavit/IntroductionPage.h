#pragma once

#include "ui/affidavit/AffidavitScreenPage.h"

namespace brenmoor {

// The explanatory text of one of the four introductions.
class IntroductionPage : public AffidavitScreenPage {
    Q_OBJECT

public:
    IntroductionPage(Session& session, AffidavitFields& fields);

    void ShowSection(const AffidavitSection& section) override;

private:
    QLabel* text_ = nullptr;
};

}  // namespace brenmoor
