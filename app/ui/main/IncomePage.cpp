#include "ui/main/IncomePage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/FieldBinder.h"

namespace brenmoor {
namespace {

using K = AmountKind;
constexpr ParentSide NC = ParentSide::Noncustodial;
constexpr ParentSide C = ParentSide::Custodial;

}  // namespace

IncomePage::IncomePage(Session& session, FieldBinder& fields)
    : MainScreenPage(QStringLiteral("income"), session, fields) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* income = BuildIncomePart();
    QWidget* other = BuildOtherIncomePart();
    layout->addWidget(income);
    layout->addWidget(other);
    layout->addStretch();
    TrackPointer(income, true, kIncomeSection);
    TrackPointer(other, true, kOtherIncomeSection);
}

QWidget* IncomePage::BuildIncomePart() {
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("IncomePart"));
    auto* grid = new QGridLayout(part);
    grid->addWidget(Heading(QStringLiteral("Non Custodial                Custodial")), 0, 1, 1, 2);
    auto* wageLabel = new QLabel(QStringLiteral("Wage Income"));
    OnClick(wageLabel, [this] {
        emit helpAsked(kNoSection);
        emit wageCalculatorAsked();
    });
    grid->addWidget(wageLabel, 1, 0);
    grid->addWidget(fields_.Amount({NC, K::WageIncome}, "Text3"), 1, 1);
    grid->addWidget(fields_.Amount({C, K::WageIncome}, "Text4"), 1, 2);
    auto* wageButton = new QPushButton(QStringLiteral("Hourly and Overtime Wage Calculator"));
    wageButton->setObjectName(QStringLiteral("WageCalculatorButton"));
    connect(wageButton, &QPushButton::clicked, this, [this] {
        if (!fields_.HoldForPeriod()) emit wageCalculatorAsked();
    });
    grid->addWidget(wageButton, 2, 1, 1, 2);
    const struct {
        const char* label;
        K kind;
        const char* nc;
        const char* c;
    } rows[] = {{"Self Employment", K::SelfEmploymentIncome, "Text5", "Text6"},
                {"Alimony", K::AlimonyIncome, "Text7", "Text8"},
                {"Interest", K::InterestIncome, "Text9", "Text10"}};
    int row = 3;
    for (const auto& r : rows) {
        grid->addWidget(RowLabel(QString::fromLatin1(r.label)), row, 0);
        QLineEdit* nc = fields_.Amount({NC, r.kind}, r.nc);
        QLineEdit* c = fields_.Amount({C, r.kind}, r.c);
        if (r.kind == K::InterestIncome) {
            OnDoubleClick(nc, [this] { emit helpAsked(kNoSection); });
            OnDoubleClick(c, [this] { emit helpAsked(kNoSection); });
        }
        grid->addWidget(nc, row, 1);
        grid->addWidget(c, row, 2);
        ++row;
    }
    NameGridRows(grid, {kNoncustodialParent, kCustodialParent});
    grid->setColumnStretch(3, 1);
    return part;
}

QWidget* IncomePage::BuildOtherIncomePart() {
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("OtherIncomePart"));
    auto* other = new QGridLayout(part);
    auto* title = RowLabel(QStringLiteral("OTHER INCOME"));
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    other->addWidget(title, 0, 0);
    other->addWidget(RowLabel(QStringLiteral("Federal Tax")), 0, 3);
    other->addWidget(RowLabel(QStringLiteral("State Tax")), 0, 4);
    auto* ficaHeading = new QLabel(QStringLiteral("FICA   *EIC"));
    OnClick(ficaHeading, [this] { emit helpAsked(kOtherIncomeSection); });
    other->addWidget(ficaHeading, 0, 5, 1, 2);

    // Each parent's two lines, in the order of their controls' numbers.
    const struct {
        ParentSide parent;
        std::size_t line;
        const char* description;
        const char* amount;
        // The custodial parent's first description was never held back
        // while an amount waits for its period.
        bool descriptionWaitsForPeriod;
    } lines[] = {{NC, 0, "Text27", "Text28", true},
                 {NC, 1, "Text29", "Text30", true},
                 {C, 0, "Text33", "Text34", false},
                 {C, 1, "Text35", "Text36", true}};
    int checkNumber = 1;
    int gridRow = 1;
    for (const auto& l : lines) {
        if (l.line == 0) {
            other->addWidget(
                Heading(l.parent == NC ? QStringLiteral("NON-CUSTODIAL PARENT") : QStringLiteral("CUSTODIAL PARENT")),
                gridRow, 0, 1, 3);
            ++gridRow;
            other->addWidget(new QLabel(QStringLiteral("Describe Income                   Amount")), gridRow, 0, 1, 3);
            ++gridRow;
        }
        BindingOptions descriptionOptions;
        descriptionOptions.waitsForPeriod = l.descriptionWaitsForPeriod;
        QLineEdit* description = fields_.Text(
            l.description,
            [parent = l.parent, line = l.line](SupportCase& c) -> std::string& {
                return ParentOf(c, parent).otherIncome[line].description;
            },
            0, descriptionOptions);
        description->setMaximumWidth(description->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14);
        other->addWidget(description, gridRow, 0, 1, 2);
        QLineEdit* amount = fields_.Amount({l.parent, l.line == 0 ? K::OtherIncome1 : K::OtherIncome2}, l.amount);
        other->addWidget(amount, gridRow, 2);
        const QString owner = l.parent == NC ? kNoncustodialParent : kCustodialParent;
        const QString line = QStringLiteral("other income %1 ").arg(l.line + 1);
        NameFor(description, owner, line + QStringLiteral("description"));
        NameFor(amount, owner, line + QStringLiteral("amount"));
        const struct {
            int OtherIncomeItem::*field;
            bool usable;
        } flags[] = {{&OtherIncomeItem::countsForFederal, true},
                     {&OtherIncomeItem::countsForState, true},
                     {&OtherIncomeItem::countsForFica, true},
                     // The earned income credit is not computed in this edition.
                     {&OtherIncomeItem::countsForEic, false}};
        for (int flag = 0; flag < 4; ++flag) {
            const std::string name = "Check" + std::to_string(checkNumber++);
            auto field = [parent = l.parent, line = l.line, member = flags[flag].field](SupportCase& c) -> int& {
                return ParentOf(c, parent).otherIncome[line].*member;
            };
            QCheckBox* check = fields_.Flag(name.c_str(), field, flags[flag].usable);
            static const char* const kCounts[] = {"counts for federal tax", "counts for state tax",
                                                  "counts for FICA", "counts for the earned income credit"};
            NameFor(check, owner, line + QString::fromLatin1(kCounts[flag]));
            other->addWidget(check, gridRow, 3 + flag);
        }
        ++gridRow;
    }
    other->setColumnStretch(7, 1);
    return part;
}

}  // namespace brenmoor
