/*
 * Lays out the names page: a heading over two text boxes bound to the noncustodial and custodial
 * parents' names, each capped at kNameMaxLength characters and given an accessible name for its
 * parent.
 */
#include "ui/main/ParentNamesPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/FieldBinder.h"

namespace brenmoor {

ParentNamesPage::ParentNamesPage(Session& session, FieldBinder& fields)
    : MainScreenPage(QStringLiteral("names"), session, fields) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(Heading(QStringLiteral("Non Custodial Parent Name           Custodial Parent Name")), 0, 0, 1, 2);
    const int maxLength = static_cast<int>(kNameMaxLength);
    grid->addWidget(
        fields_.Text("Text1", [](SupportCase& c) -> std::string& { return c.noncustodial.name; }, maxLength), 1, 0);
    grid->addWidget(
        fields_.Text("Text2", [](SupportCase& c) -> std::string& { return c.custodial.name; }, maxLength), 1, 1);
    // The boxes are read back from the grid cells they were just put in, row 1, columns 0 and 1.
    NameFor(grid->itemAtPosition(1, 0)->widget(), kNoncustodialParent, QStringLiteral("name"));
    NameFor(grid->itemAtPosition(1, 1)->widget(), kCustodialParent, QStringLiteral("name"));
    grid->setRowStretch(2, 1);
}

}  // namespace brenmoor
