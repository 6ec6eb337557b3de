/*
 * Lays out the "children" page of the main screen as a two-row grid of captions and choice boxes.
 * FieldBinder binds each box to a string of the SupportCase: the number of support children,
 * chosen from 1 to 15, and the visitation band, chosen from kVisitationBands. Both choices are
 * protected in split custody.
 */
#include "ui/main/ChildrenPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/FieldBinder.h"

namespace brenmoor {

ChildrenPage::ChildrenPage(Session& session, FieldBinder& fields)
    : MainScreenPage(QStringLiteral("children"), session, fields) {
    auto* grid = new QGridLayout(this);
    BindingOptions protectedChoice;
    protectedChoice.protectedInSplitCustody = true;
    grid->addWidget(RowLabel(QStringLiteral("Number of Support Children")), 0, 0);
    grid->addWidget(fields_.Choice("SupportChildren", Counts(1, 15),
                                   [](SupportCase& c) -> std::string& { return c.supportChildren; }, protectedChoice),
                    0, 1);
    grid->addWidget(RowLabel(QStringLiteral("Non-custodial court ordered visitation days per year will be:")), 1, 0);
    QStringList bands;
    // The band captions keep the order of kVisitationBands.
    for (const char* band : kVisitationBands) bands << QString::fromLatin1(band);
    // The band can still be chosen while an amount waits for its period.
    BindingOptions bandChoice = protectedChoice;
    bandChoice.waitsForPeriod = false;
    grid->addWidget(fields_.Choice("VisitationBand", bands,
                                   [](SupportCase& c) -> std::string& { return c.visitationBand; }, bandChoice),
                    1, 1);
    // Names the grid's rows once all their widgets are in place.
    NameGridRows(grid);
    // The empty third row and column take the extra space, so the two rows stay together at the
    // top left.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
}

}  // namespace brenmoor
