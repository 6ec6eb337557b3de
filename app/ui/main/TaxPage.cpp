/*
 * Builds the tax page from a table of five rows, each bound through a member pointer to one
 * ParentInputs field: that field of the noncustodial parent in column 0, of the custodial parent
 * in column 2, the label between them. The button below the rows emits creditsAsked unless the
 * binder is holding for a period.
 */
#include "ui/main/TaxPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/FieldBinder.h"

namespace brenmoor {

TaxPage::TaxPage(Session& session, FieldBinder& fields)
    : MainScreenPage(QStringLiteral("tax"), session, fields) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(Heading(QStringLiteral(
                        "Non Custodial                                                                    Custodial")),
                    0, 0, 1, 3);
    const QStringList yesNo = {QStringLiteral("No"), QStringLiteral("Yes")};
    QStringList statuses;
    for (const char* status : kFilingStatuses) statuses << QString::fromLatin1(status);
    // Each row names its two combo boxes, the entries they offer, the field both edit and whether
    // the boxes are usable; the EIC row is built but marked not usable.
    const struct {
        const char* label;
        const char* nc;
        const char* c;
        QStringList items;
        std::string ParentInputs::*field;
        bool usable;
    } rows[] = {
        {"<-------- Number of Dependent Children -------->", "Combo4", "Combo5", Counts(0, 15),
         &ParentInputs::dependentChildren, true},
        // The earned income credit is not computed in this edition.
        {"<---------  Number of Children for EIC  ----------->", "Combo3", "Combo6", Counts(0, 15),
         &ParentInputs::eicChildren, false},
        {"<------------------  Over age 65?  --------------------->", "Combo7", "Combo8", yesNo,
         &ParentInputs::over65, true},
        {"<-------------------------  Blind?  -------------------------->", "Combo9", "Combo10", yesNo,
         &ParentInputs::blind, true},
        {"<---- Tax Filing Status ---->", "Combo11", "Combo12", statuses, &ParentInputs::filingStatus, true},
    };
    // Row 0 holds the heading, so the table starts at row 1 and the button takes the row after the
    // last.
    int row = 1;
    for (const auto& r : rows) {
        BindingOptions options;
        options.usable = r.usable;
        // The field pointer is captured by value, so each lambda keeps its own row's field after
        // the loop moves on.
        QComboBox* nc = fields_.Choice(r.nc, r.items,
                                       [f = r.field](SupportCase& c) -> std::string& { return c.noncustodial.*f; },
                                       options);
        NameFor(nc, kNoncustodialParent, QString::fromLatin1(r.label));
        grid->addWidget(nc, row, 0);
        grid->addWidget(RowLabel(QString::fromLatin1(r.label)), row, 1, Qt::AlignHCenter);
        QComboBox* custodial = fields_.Choice(r.c, r.items,
                                      [f = r.field](SupportCase& c) -> std::string& { return c.custodial.*f; },
                                      options);
        NameFor(custodial, kCustodialParent, QString::fromLatin1(r.label));
        grid->addWidget(custodial, row, 2);
        ++row;
    }
    auto* credits = new QPushButton(QStringLiteral("Additional Tax Credits - School Tax - Age of Dependents"));
    credits->setObjectName(QStringLiteral("AdditionalCreditsButton"));
    connect(credits, &QPushButton::clicked, this, [this] {
        // When HoldForPeriod reports true the click does nothing.
        if (!fields_.HoldForPeriod()) emit creditsAsked();
    });
    grid->addWidget(credits, row, 0, 1, 3);
    // The stretching row below the button keeps the rows at the top of the page.
    grid->setRowStretch(row + 1, 1);
    TrackPointer(this, true);
}

}  // namespace brenmoor
