#include "ui/affidavit/IntroductionPage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brenmoor {

IntroductionPage::IntroductionPage(Session& session, AffidavitFields& fields) : AffidavitScreenPage(session, fields) {
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel;
    text_->setObjectName(QStringLiteral("Introduction"));
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(text_, 1);
}

void IntroductionPage::ShowSection(const AffidavitSection& section) {
    text_->setText(Q(AffidavitIntroduction(section.introduction)));
}

}  // namespace brenmoor
