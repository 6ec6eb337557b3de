#include "ui/affidavit/RequestsPage.h"

#include <QGridLayout>
#include <QLabel>

#include "session/Session.h"
#include "ui/affidavit/AffidavitFields.h"
#include "ui/affidavit/MoneyBox.h"

namespace brenmoor {

RequestsPage::RequestsPage(Session& session, AffidavitFields& fields) : AffidavitScreenPage(session, fields) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(Heading(QStringLiteral("Affiant Requests...")), 0, 0, 1, 2);
    currentSupport_ = new QLabel;
    currentSupport_->setObjectName(QStringLiteral("CurrentSupport"));
    layout->addWidget(currentSupport_, 1, 0, 1, 2);
    struct Request {
        const char* caption;
        const char* name;
        std::string AffidavitData::*field;
    };
    const Request requests[] = {
        {"Monthly Child Support", "RequestedChildSupport", &AffidavitData::requestedChildSupport},
        {"Monthly Spousal Support", "RequestedSpousalSupport", &AffidavitData::requestedSpousalSupport},
        {"Attorney Fees", "RequestedAttorneyFees", &AffidavitData::requestedAttorneyFees},
    };
    int row = 2;
    for (const Request& request : requests) {
        auto* box = new MoneyBox(request.name, {});
        layout->addWidget(new QLabel(QString::fromLatin1(request.caption)), row, 0);
        layout->addWidget(box, row++, 1);
        fields_.Bind(box, [field = request.field](AffidavitData& a) -> std::string& { return a.*field; });
    }
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(2, 1);
}

void RequestsPage::ShowSection(const AffidavitSection& /*section*/) {
    currentSupport_->setText(QStringLiteral("Current Child Support Calculation is ") +
                             Q(session_.supportCase.monthlySupport));
}

}  // namespace brenmoor
