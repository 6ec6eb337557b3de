#include "ui/affidavit/ExpensePage.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/AffidavitEntryRules.h"
#include "core/model/ExpenseLine.h"
#include "core/text/FixedWidthText.h"
#include "ui/affidavit/MoneyBox.h"

namespace brenmoor {

ExpensePage::ExpensePage(Session& session, AffidavitFields& fields)
    : AffidavitListPage(session, fields,
                        {.namePrefix = "Expense",
                         .clear = QStringLiteral("Clear Entry"),
                         .add = QStringLiteral("Add Item"),
                         .replace = QStringLiteral("Replace Item"),
                         .remove = QStringLiteral("Delete Item"),
                         .noDescription = "Please enter a description to add",
                         .noSelection = "Please select an item to delete by clicking on that item",
                         .listAfterAdd = false}) {
    auto* layout = new QVBoxLayout(this);
    heading_ = Heading({}, "ExpenseHeading");
    layout->addWidget(heading_);
    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Description")), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Monthly  Amount")), 0, 1);
    QLineEdit* description =
        DescriptionBox("ExpenseDescription", static_cast<int>(kExpenseDescriptionWidth) - 1,
                       [](AffidavitData& a) -> std::string& { return a.expenseEntry.description; });
    amount_ = new MoneyBox("ExpenseAmount", {.maxLength = 10, .selectsAllOnFocus = true});
    entry->addWidget(description, 1, 0);
    entry->addWidget(amount_, 1, 1);
    entry->setColumnStretch(2, 1);
    layout->addLayout(entry);
    fields_.Bind(amount_, [](AffidavitData& a) -> std::string& { return a.expenseEntry.amount; });

    layout->addLayout(Buttons(false));
    // Clear Entry also leaves no line selected.
    connect(clear_, &QPushButton::clicked, this, [this] { list_->setCurrentRow(-1); });
    layout->addWidget(List("ExpenseList"), 1);
}

void ExpensePage::ShowSection(const AffidavitSection& section) {
    category_ = section.expense;
    heading_->setText(Q(TextOf(category_).pageHeading));
    ShowLines(LoadExpenseList(Affidavit(), category_));
}

void ExpensePage::ShowNamedLine(const std::string& line) { amount_->setText(Q(ExpenseAmountOfLine(line).amount)); }

void ExpensePage::ShowClickedLine(const std::string& line) {
    const ExpenseEntry entry = ExpenseEntryOfLine(line);
    description_->setText(Q(entry.description));
    amount_->setText(Q(entry.amount));
}

std::optional<std::string> ExpensePage::EntryLine() {
    return BuildExpenseLine(S(description_->text()), S(amount_->text()));
}

void ExpensePage::ClearAmounts() { amount_->clear(); }

void ExpensePage::Added() { Affidavit().suggestionsSuppressed[IndexOf(category_)] = true; }

void ExpensePage::Store(const std::vector<std::string>& lines) { StoreExpenseList(Affidavit(), category_, lines); }

bool ExpensePage::TakeEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == description_) {
        const QString trimmed = Q(TrimBlanks(S(description_->text())));
        if (trimmed != description_->text()) description_->setText(trimmed);
        return false;
    }
    if (event->type() == QEvent::KeyPress && watched == amount_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Add();
            return true;
        }
    }
    return false;
}

}  // namespace brenmoor
