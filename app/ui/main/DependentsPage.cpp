#include "ui/main/DependentsPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/FieldBinder.h"

namespace brenmoor {

DependentsPage::DependentsPage(Session& session, FieldBinder& fields)
    : MainScreenPage(QStringLiteral("dependents"), session, fields) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(Heading(QStringLiteral("Non Custodial        Custodial")), 0, 1, 1, 2);
    grid->addWidget(RowLabel(QStringLiteral("Qualified Additional Dependents")), 1, 0);
    grid->addWidget(fields_.Choice("Combo1", Counts(0, 15),
                                   [](SupportCase& c) -> std::string& {
                                       return c.noncustodial.qualifiedAdditionalDependents;
                                   }),
                    1, 1);
    grid->addWidget(fields_.Choice("Combo2", Counts(0, 15),
                                   [](SupportCase& c) -> std::string& {
                                       return c.custodial.qualifiedAdditionalDependents;
                                   }),
                    1, 2);
    NameGridRows(grid, {kNoncustodialParent, kCustodialParent});
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(3, 1);
}

}  // namespace brenmoor
