#include "ui/affidavit/AffidavitListPage.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/model/AffidavitEntryRules.h"
#include "core/text/FixedWidthText.h"
#include "session/Session.h"
#include "ui/affidavit/MoneyBox.h"
#include "ui/widgets/CommandInProgress.h"
#include "ui/widgets/FixedPitchFont.h"

namespace brenmoor {

AffidavitListPage::AffidavitListPage(Session& session, AffidavitFields& fields, ListRules rules)
    : AffidavitScreenPage(session, fields), rules_(std::move(rules)) {}

// ---------------------------------------------------------------- building

QLineEdit* AffidavitListPage::DescriptionBox(const char* name, int maxLength, AffidavitFields::Field field) {
    description_ = TextBox(name, maxLength);
    fields_.Bind(description_, std::move(field));
    connect(description_, &QLineEdit::textChanged, this, &AffidavitListPage::DescriptionChanged);
    return description_;
}

// The Clear, Add and Delete buttons keep their places while Clear and
// Delete come and go and Add turns into Replace, so that a click aimed at
// one never lands on another.
QHBoxLayout* AffidavitListPage::Buttons(bool boldAdd) {
    const auto button = [this](const QString& caption, const char* what) {
        auto* made = new QPushButton(caption);
        made->setObjectName(QString::fromLatin1(rules_.namePrefix) + QLatin1String(what));
        return made;
    };
    clear_ = button(rules_.clear, "Clear");
    add_ = button(rules_.add, "Add");
    if (boldAdd) {
        QFont bold = add_->font();
        bold.setBold(true);
        add_->setFont(bold);
    }
    delete_ = button(rules_.remove, "Delete");
    connect(clear_, &QPushButton::clicked, this, &AffidavitListPage::ClearEntry);
    connect(add_, &QPushButton::clicked, this, &AffidavitListPage::Add);
    connect(delete_, &QPushButton::clicked, this, &AffidavitListPage::Delete);
    for (QPushButton* hiding : {clear_, delete_}) {
        QSizePolicy policy = hiding->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        hiding->setSizePolicy(policy);
    }
    const QFontMetrics metrics(add_->font());
    add_->setMinimumWidth(std::max(add_->sizeHint().width(), add_->sizeHint().width() -
                                                                 metrics.horizontalAdvance(add_->text()) +
                                                                 metrics.horizontalAdvance(rules_.replace)));
    auto* row = new QHBoxLayout;
    for (QPushButton* each : {clear_, add_, delete_}) row->addWidget(each);
    row->addStretch();
    return row;
}

QListWidget* AffidavitListPage::List(const char* name) {
    list_ = new QListWidget;
    list_->setObjectName(QString::fromLatin1(name));
    list_->setFont(FixedPitchFont());
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { LineClicked(list_->row(item)); });
    return list_;
}

QPushButton* AffidavitListPage::ReturnToMenuButton(const char* name) {
    auto* back = new QPushButton(QStringLiteral("Return To Menu"));
    back->setObjectName(QString::fromLatin1(name));
    connect(back, &QPushButton::clicked, this, &AffidavitListPage::menuAsked);
    return back;
}

QLabel* AffidavitListPage::FixedPitchCaption(const std::string& text) {
    auto* label = new QLabel(Q(text));
    label->setFont(FixedPitchFont());
    label->setIndent(4);
    return label;
}

// ------------------------------------------------------------------- lines

std::vector<std::string> AffidavitListPage::Lines() const {
    std::vector<std::string> lines;
    for (int row = 0; row < list_->count(); ++row) lines.push_back(S(list_->item(row)->text()));
    return lines;
}

void AffidavitListPage::ShowLines(const std::vector<std::string>& lines) {
    list_->clear();
    for (const std::string& line : lines) list_->addItem(Q(line));
}

std::optional<std::size_t> AffidavitListPage::SelectedRow() const {
    const int row = list_->currentRow();
    if (row < 0 || list_->currentItem() == nullptr || !list_->currentItem()->isSelected()) return std::nullopt;
    return static_cast<std::size_t>(row);
}

void AffidavitListPage::DescriptionChanged(const QString& text) {
    if (TrimBlanks(S(text)).empty()) {
        add_->setText(rules_.add);
        delete_->hide();
        clear_->hide();
        return;
    }
    clear_->show();
    const std::vector<std::string> lines = Lines();
    const auto match = FindLineByDescription(lines, S(text));
    add_->setText(match ? rules_.replace : rules_.add);
    delete_->setVisible(match.has_value());
    if (!match) return;
    list_->setCurrentRow(static_cast<int>(*match));
    ShowNamedLine(lines[*match]);
}

void AffidavitListPage::LineClicked(int row) {
    if (row < 0) return;
    ShowClickedLine(S(list_->item(row)->text()));
    list_->setCurrentRow(row);
}

void AffidavitListPage::Add() {
    // The affidavit screen stays while the page asks.
    const CommandInProgress running(window());
    if (TrimBlanks(S(description_->text())).empty()) {
        Tell(session_, rules_.noDescription);
        return;
    }
    const std::optional<std::string> line = EntryLine();
    if (!line) return;
    const bool replacing = add_->text() == rules_.replace;
    std::vector<std::string> lines = Lines();
    AddOrReplaceLine(lines, replacing ? SelectedRow() : std::nullopt, *line, rules_.sorted);
    ShowLines(lines);
    ClearEntry();
    Added();
    Store(lines);
    if (rules_.listAfterAdd) list_->setFocus(Qt::OtherFocusReason);
}

void AffidavitListPage::Delete() {
    const CommandInProgress running(window());
    const auto selected = SelectedRow();
    if (!selected) {
        if (rules_.noSelection != nullptr) Tell(session_, rules_.noSelection);
        return;
    }
    delete list_->takeItem(static_cast<int>(*selected));
    ClearEntry();
    Store(Lines());
}

// Emptying a description shows Add and hides Clear and Delete through
// DescriptionChanged; an empty one does not change, so the buttons are set
// here too (the boxes a page starts with).
void AffidavitListPage::ClearEntry() {
    description_->clear();
    ClearAmounts();
    add_->setText(rules_.add);
    delete_->hide();
    clear_->hide();
}

// -------------------------------------------------------------------- keys

bool AffidavitListPage::TakeEvent(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    const auto box = std::find(enterGoesToList_.begin(), enterGoesToList_.end(), watched);
    if (box == enterGoesToList_.end()) return false;
    (*box)->Commit();
    list_->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace brenmoor
