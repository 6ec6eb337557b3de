#include "ui/affidavit/RetainerFeePage.h"

#include <QGridLayout>
#include <QLabel>

#include "ui/affidavit/AffidavitFields.h"
#include "ui/affidavit/MoneyBox.h"

namespace brenmoor {

RetainerFeePage::RetainerFeePage(Session& session, AffidavitFields& fields) : AffidavitScreenPage(session, fields) {
    auto* layout = new QGridLayout(this);
    const MoneyBox::Options fee{.maxLength = 10, .reformats = false};
    auto* noncustodial = new MoneyBox("RetainerFeeNoncustodial", fee);
    auto* custodial = new MoneyBox("RetainerFeeCustodial", fee);
    layout->addWidget(new QLabel(QStringLiteral("Noncustodial's Attorney Retainer Fee")), 0, 0);
    layout->addWidget(noncustodial, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Custodial's Attorney Retainer Fee")), 1, 0);
    layout->addWidget(custodial, 1, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(2, 1);
    fields_.Bind(noncustodial, [](AffidavitData& a) -> std::string& { return a.retainerFeeNoncustodial; });
    fields_.Bind(custodial, [](AffidavitData& a) -> std::string& { return a.retainerFeeCustodial; });
}

}  // namespace brenmoor
