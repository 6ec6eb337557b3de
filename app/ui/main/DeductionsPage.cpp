#include "ui/main/DeductionsPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/FieldBinder.h"

namespace brenmoor {

DeductionsPage::DeductionsPage(Session& session, FieldBinder& fields)
    : MainScreenPage(QStringLiteral("deductions"), session, fields) {
    using K = AmountKind;
    constexpr ParentSide NC = ParentSide::Noncustodial;
    constexpr ParentSide C = ParentSide::Custodial;
    auto* grid = new QGridLayout(this);
    grid->addWidget(Heading(QStringLiteral("Non Custodial                  Custodial")), 0, 1, 1, 3);
    const struct {
        const char* label;
        K kind;
        const char* nc;
        const char* c;
    } rows[] = {
        {"Union Dues", K::UnionDues, "Text11", "Text19"},
        {"Mandatory Pension", K::MandatoryPension, "Text12", "Text20"},
        {"Medical Insurance", K::MedicalInsurance, "Text13", "Text21"},
        {"Unreimbursed Medical Paid ($300 maximum per year)", K::UnreimbursedMedical, "Text14", "Text22"},
        {"Child Support, Prior Order", K::PriorChildSupport, "Text15", "Text23"},
        {"Spousal Support, Prior Order", K::PriorSpousalSupport, "Text16", "Text24"},
        {"Medical Support, Prior Order", K::PriorMedicalSupport, "Text17", "Text25"},
        {"Child Care Expenses", K::ChildCareExpenses, "Text18", "Text26"},
    };
    int row = 1;
    for (const auto& r : rows) {
        grid->addWidget(RowLabel(QString::fromLatin1(r.label)), row, 0);
        if (r.kind == K::MandatoryPension) {
            // The pension has the IPERS calculation beside it.
            for (ParentSide parent : {NC, C}) {
                auto* cell = new QHBoxLayout;
                QLineEdit* pension = fields_.Amount({parent, r.kind}, parent == NC ? r.nc : r.c);
                const QString owner = parent == NC ? kNoncustodialParent : kCustodialParent;
                NameFor(pension, owner, QString::fromLatin1(r.label));
                cell->addWidget(pension);
                auto* ipers = new QPushButton(QStringLiteral("IPERS"));
                // Two buttons read "IPERS": each says whose pension it calculates.
                NameFor(ipers, owner, QStringLiteral("IPERS pension calculation"));
                ipers->setObjectName(parent == NC ? QStringLiteral("IpersNoncustodial")
                                                  : QStringLiteral("IpersCustodial"));
                connect(ipers, &QPushButton::clicked, this, [this, parent] { emit pensionAsked(parent); });
                cell->addWidget(ipers);
                grid->addLayout(cell, row, parent == NC ? 1 : 2);
            }
        } else {
            grid->addWidget(fields_.Amount({NC, r.kind}, r.nc), row, 1);
            grid->addWidget(fields_.Amount({C, r.kind}, r.c), row, 2);
        }
        ++row;
    }
    grid->addWidget(RowLabel(QStringLiteral("Number of Children in Childcare")), row, 0);
    auto* nc = fields_.Choice("Combo15", Counts(0, 15),
                              [](SupportCase& supportCase) -> std::string& {
                                  return supportCase.noncustodial.childrenInChildCare;
                              });
    auto* c = fields_.Choice("Combo17", Counts(0, 15),
                             [](SupportCase& supportCase) -> std::string& {
                                 return supportCase.custodial.childrenInChildCare;
                             });
    OnDoubleClick(nc, [this] { emit helpAsked(kNoSection); });
    OnDoubleClick(c, [this] { emit helpAsked(kNoSection); });
    grid->addWidget(nc, row, 1);
    grid->addWidget(c, row, 2);
    NameGridRows(grid, {kNoncustodialParent, kCustodialParent});
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(3, 1);
    TrackPointer(this, true);
}

}  // namespace brenmoor
