#include "ui/affidavit/DatesPage.h"
#include "ui/widgets/AccessibleNames.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/KeyboardContract.h"

namespace brenmoor {

DatesPage::DatesPage(Session& session, AffidavitFields& fields) : AffidavitScreenPage(session, fields) {
    auto* layout = new QVBoxLayout(this);
    struct DateBlock {
        const char* caption;
        const char* names[4];
        AffidavitDate AffidavitData::*date;
        AffidavitDate (*blank)();
    };
    const DateBlock blocks[] = {
        {"Date Of Financial Status Information", {"StatusMonth", "StatusDay", "StatusYear", "LeaveStatusBlank"},
         &AffidavitData::statusDate, &BlankStatusDate},
        {"Date Sworn To Notary Public", {"SwornMonth", "SwornDay", "SwornYear", "LeaveSwornBlank"},
         &AffidavitData::swornDate, &BlankSwornDate},
    };
    for (const DateBlock& block : blocks) {
        layout->addWidget(Heading(QString::fromLatin1(block.caption)));
        auto* row = new QHBoxLayout;
        const auto date = block.date;
        row->addWidget(DateChoices(block.names[0], Texts(kAffidavitMonths),
                                   [date](AffidavitData& a) -> std::string& { return (a.*date).month; }));
        row->addWidget(DateChoices(block.names[1], AffidavitDays(),
                                   [date](AffidavitData& a) -> std::string& { return (a.*date).day; }));
        row->addWidget(DateChoices(block.names[2], Texts(AffidavitYears(QDate::currentDate().year())),
                                   [date](AffidavitData& a) -> std::string& { return (a.*date).year; }));
        row->addStretch();
        const char* const parts[] = {"month", "day", "year"};
        for (int part = 0; part < 3; ++part) {
            NameFor(row->itemAt(part)->widget(), QString::fromLatin1(block.caption), QString::fromLatin1(parts[part]));
        }
        layout->addLayout(row);
        auto* blank = new QPushButton(QStringLiteral("Leave the above blank"));
        blank->setObjectName(QString::fromLatin1(block.names[3]));
        NameFor(blank, QString::fromLatin1(block.caption), QStringLiteral("leave blank"));
        connect(blank, &QPushButton::clicked, this, [this, date, makeBlank = block.blank] {
            Affidavit().*date = makeBlank();
            fields_.Refresh();
        });
        layout->addWidget(blank, 0, Qt::AlignLeft);
        layout->addSpacing(16);
    }
    layout->addStretch();
}

QComboBox* DatesPage::DateChoices(const char* name, const std::vector<std::string>& choices,
                                  AffidavitFields::Field field) {
    QComboBox* combo = Choices(name, choices, true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Typing gives only a month, day or year of the list.
    TakeOnlyItems(combo);
    fields_.Bind(combo, std::move(field));
    // Picking an entry from the open list returns to the section list; keys keep to the row.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        if (ChosenFromOpenList(combo)) emit sectionListAsked();
    });
    return combo;
}

}  // namespace brenmoor
