#include "ui/affidavit/IncomeDeductionsPage.h"
#include "ui/widgets/AccessibleNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/affidavit/AffidavitFields.h"
#include "ui/affidavit/MoneyBox.h"

namespace brenmoor {

IncomeDeductionsPage::IncomeDeductionsPage(Session& session, AffidavitFields& fields)
    : AffidavitScreenPage(session, fields) {
    auto* layout = new QGridLayout(this);
    struct Parent {
        const char* heading;
        const char* prefix;
        IncomeDeductions ParentIncomeDeductions::*deductions;
    };
    const Parent parents[] = {
        {"Monthly Income Deductions For Noncustodial Parent", "Noncustodial", &ParentIncomeDeductions::noncustodial},
        {"Monthly Income Deductions For Custodial Parent", "Custodial", &ParentIncomeDeductions::custodial},
    };
    int row = 0;
    for (const Parent& parent : parents) {
        const auto side = parent.deductions;
        const auto field = [side](std::string IncomeDeductions::*text) {
            return [side, text](AffidavitData& a) -> std::string& { return (a.incomeDeductions.*side).*text; };
        };
        const auto name = [&parent](const std::string& what) { return std::string(parent.prefix) + what; };
        layout->addWidget(Heading(QString::fromLatin1(parent.heading)), row++, 0, 1, 3);
        auto* insurance = new MoneyBox(name("DisabilityUnemployment").c_str(), {});
        layout->addWidget(new QLabel(QStringLiteral("Disability and Unemployment Insurance")), row, 0);
        layout->addWidget(insurance, row++, 2);
        fields_.Bind(insurance, field(&IncomeDeductions::disabilityUnemploymentInsurance));
        const QString owner = side == &ParentIncomeDeductions::noncustodial ? kNoncustodialParent : kCustodialParent;
        NameFor(insurance, owner, QStringLiteral("Disability and Unemployment Insurance"));
        layout->addWidget(new QLabel(QStringLiteral("Description")), row++, 1);
        const std::pair<std::string IncomeDeductions::*, std::string IncomeDeductions::*> others[] = {
            {&IncomeDeductions::otherDeduction1Description, &IncomeDeductions::otherDeduction1Amount},
            {&IncomeDeductions::otherDeduction2Description, &IncomeDeductions::otherDeduction2Amount},
        };
        for (int other = 0; other < 2; ++other) {
            const std::string number = std::to_string(other + 1);
            auto* description = TextBox(name("OtherDeduction" + number + "Description").c_str());
            auto* amount = new MoneyBox(name("OtherDeduction" + number + "Amount").c_str(), {});
            layout->addWidget(new QLabel(Q("Other Deduction #" + number)), row, 0);
            layout->addWidget(description, row, 1);
            layout->addWidget(amount, row++, 2);
            fields_.Bind(description, field(others[other].first));
            NameFor(description, owner, Q("Other Deduction #" + number + " description"));
            NameFor(amount, owner, Q("Other Deduction #" + number + " amount"));
            fields_.Bind(amount, field(others[other].second));
        }
        layout->setRowMinimumHeight(row++, 16);
    }
    layout->setRowStretch(row, 1);
}

}  // namespace brenmoor
