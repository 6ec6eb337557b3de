#include "ui/affidavit/InstallmentPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/AffidavitEntryRules.h"
#include "core/model/InstallmentLine.h"
#include "core/text/FixedWidthText.h"
#include "ui/affidavit/MoneyBox.h"

namespace brenmoor {

InstallmentPage::InstallmentPage(Session& session, AffidavitFields& fields)
    : AffidavitListPage(session, fields,
                        {.namePrefix = "Installment",
                         .clear = QStringLiteral("Clear"),
                         .add = QStringLiteral("Add"),
                         .replace = QStringLiteral("Replace"),
                         .remove = QStringLiteral("Delete"),
                         .noDescription = "Please enter an installment description and amounts in the above boxes.",
                         .sorted = false}) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading(QStringLiteral("Installments and Other Debts")));
    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Description")), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Monthly Payment")), 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Balance Due")), 0, 2);
    QLineEdit* description =
        DescriptionBox("InstallmentDescription", static_cast<int>(kInstallmentDescriptionWidth),
                       [](AffidavitData& a) -> std::string& { return a.installmentEntry.description; });
    const MoneyBox::Options amount{.maxLength = static_cast<int>(kInstallmentAmountWidth)};
    payment_ = new MoneyBox("InstallmentPayment", amount);
    balance_ = new MoneyBox("InstallmentBalance", amount);
    entry->addWidget(description, 1, 0);
    entry->addWidget(payment_, 1, 1);
    entry->addWidget(balance_, 1, 2);
    layout->addLayout(entry);
    fields_.Bind(payment_, [](AffidavitData& a) -> std::string& { return a.installmentEntry.monthlyPayment; });
    fields_.Bind(balance_, [](AffidavitData& a) -> std::string& { return a.installmentEntry.balanceDue; });
    EnterGoesToList(payment_);
    EnterGoesToList(balance_);

    layout->addLayout(Buttons(false));
    layout->addWidget(FixedPitchCaption(PadRight("Description", kInstallmentDescriptionWidth) +
                                        AlignRight("Payment", 12) + AlignRight("Balance Due", 12)));
    layout->addWidget(List("InstallmentList"), 1);
    layout->addWidget(ReturnToMenuButton("InstallmentReturnToMenu"), 0, Qt::AlignLeft);
}

void InstallmentPage::ShowSection(const AffidavitSection& /*section*/) { ShowLines(LoadInstallments(Affidavit())); }

void InstallmentPage::ShowNamedLine(const std::string& line) {
    const InstallmentEntry amounts = InstallmentEntryOfLine(line);
    payment_->setText(Q(amounts.monthlyPayment));
    balance_->setText(Q(amounts.balanceDue));
}

void InstallmentPage::ShowClickedLine(const std::string& line) {
    description_->setText(Q(InstallmentEntryOfLine(line).description));
    ShowNamedLine(line);
}

std::optional<std::string> InstallmentPage::EntryLine() {
    payment_->Commit();
    balance_->Commit();
    return BuildInstallmentLine(S(description_->text()), S(payment_->text()), S(balance_->text()));
}

void InstallmentPage::ClearAmounts() {
    payment_->clear();
    balance_->clear();
}

void InstallmentPage::Store(const std::vector<std::string>& lines) { StoreInstallments(Affidavit(), lines); }

}  // namespace brenmoor
