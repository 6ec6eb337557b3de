/*
 * Builds a dialog that asks, for each parent, how many dependent children and which filing status
 * they will claim next year; Open refills its texts and presets from the support case each time it
 * runs. AddParent appends each parent's rows to the window's grid below the title, noncustodial
 * first. ACCEPT reads the four list texts, hides the window and passes them to
 * AcceptEveryOtherYear. CANCEL, the close box and losing activation to another window all go
 * through Cancel, which hides the window and calls backToForms_; both Accept and Cancel return at
 * once when the window is hidden.
 */
#include "ui/dialogs/EveryOtherYearWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/widgets/QtWindowLeaving.h"
#include "session/Session.h"
#include "core/documents/WorksheetForm1.h"
#include "core/engine/EveryOtherYear.h"
#include "ui/widgets/KeyboardContract.h"
#include "session/DocumentCommands.h"
#include "ui/widgets/CommandInProgress.h"

namespace brenmoor {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Surrounding spaces are trimmed from the typed or chosen texts, so " 3 " is passed as "3".
NextYearClaims Claims(const QComboBox* count, const QComboBox* status) {
    return {count->currentText().trimmed().toStdString(), status->currentText().trimmed().toStdString()};
}

}  // namespace

// The title bar is given only a title hint, with no close button hint.
EveryOtherYearWindow::EveryOtherYearWindow(Session& session, std::function<void()> backToForms, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session), backToForms_(std::move(backToForms)) {
    setWindowTitle(Q(kEveryOtherYearCaption));
    setObjectName(QStringLiteral("EveryOtherYearWindow"));
    // The light panel.
    setAutoFillBackground(true);
    QPalette light = palette();
    light.setColor(QPalette::Window, QColor(255, 255, 224));
    setPalette(light);

    auto* grid = new QGridLayout(this);
    auto* title = new QLabel(Q(kEveryOtherYearTitle));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setObjectName(QStringLiteral("Title"));
    grid->addWidget(title, 0, 0, 1, 2, Qt::AlignHCenter);
    // Made top to bottom, which is also the tab order.
    noncustodial_ = AddParent(QStringLiteral("Noncustodial"));
    custodial_ = AddParent(QStringLiteral("Custodial"));

    auto* note = new QLabel(Q(kEveryOtherYearNote));
    note->setObjectName(QStringLiteral("Note"));
    note->setWordWrap(true);
    // rowCount gives the first free row below both parents' rows.
    grid->addWidget(note, grid->rowCount(), 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    accept_ = new QPushButton(QStringLiteral("ACCEPT"));
    accept_->setObjectName(QStringLiteral("ACCEPT"));
    connect(accept_, &QPushButton::clicked, this, [this] { Accept(); });
    auto* cancel = new QPushButton(QStringLiteral("CANCEL"));
    cancel->setObjectName(QStringLiteral("CANCEL"));
    connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });
    buttons->addStretch();
    buttons->addWidget(accept_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);

    // When ChosenFromOpenList holds for a list, focus moves to ACCEPT; otherwise it stays on the
    // list.
    for (QComboBox* box : {noncustodial_.count, noncustodial_.status, custodial_.count, custodial_.status}) {
        FollowKeyboardContract(box);
        connect(box, &QComboBox::activated, this, [this, box] {
            if (ChosenFromOpenList(box)) accept_->setFocus(Qt::OtherFocusReason);
        });
    }
    // Seventy x-widths keep the note from wrapping into a tall, narrow column.
    note->setMinimumWidth(note->fontMetrics().horizontalAdvance(QStringLiteral("x")) * 70);
}

// layout() is the grid made in the constructor, so this must run after it. Rows are appended from
// rowCount: for the first parent that is 1, giving current year on 1, count on 2, filing status on
// 3 and an 8-pixel gap on row 4.
EveryOtherYearWindow::ParentRows EveryOtherYearWindow::AddParent(const QString& prefix) {
    auto* grid = static_cast<QGridLayout*>(layout());
    ParentRows rows;
    int row = grid->rowCount();
    rows.currentYear = new QLabel;
    rows.currentYear->setObjectName(prefix + QStringLiteral("CurrentYear"));
    grid->addWidget(rows.currentYear, row++, 0, 1, 2);
    rows.countQuestion = new QLabel;
    rows.countQuestion->setObjectName(prefix + QStringLiteral("CountQuestion"));
    rows.count = AddCombo(prefix + QStringLiteral("NextCount"), EveryOtherYearCountList());
    grid->addWidget(rows.countQuestion, row, 0);
    grid->addWidget(rows.count, row++, 1);
    rows.statusQuestion = new QLabel;
    rows.statusQuestion->setObjectName(prefix + QStringLiteral("StatusQuestion"));
    rows.status = AddCombo(prefix + QStringLiteral("NextFilingStatus"), EveryOtherYearFilingStatusList());
    grid->addWidget(rows.statusQuestion, row, 0);
    grid->addWidget(rows.status, row++, 1);
    // Each list is spoken by its question (the questions name the parent).
    rows.countQuestion->setBuddy(rows.count);
    rows.statusQuestion->setBuddy(rows.status);
    grid->setRowMinimumHeight(row, 8);
    return rows;
}

// The lists are editable, so a value outside them can be typed; Claims reads the current text
// either way.
QComboBox* EveryOtherYearWindow::AddCombo(const QString& name, const std::vector<std::string>& items) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    // Filled once: the lists never grow, also not with a typed count.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : items) box->addItem(Q(item));
    return box;
}

// Texts and presets are taken from the case on every opening, replacing any answers left from an
// earlier one; adjustSize fits the window to the new question texts before it shows.
void EveryOtherYearWindow::Open() {
    const EveryOtherYearChoices presets = EveryOtherYearPresets(session_.supportCase);
    const auto fill = [this](ParentRows& rows, bool noncustodial, const NextYearClaims& preset) {
        const EveryOtherYearParentTexts texts = EveryOtherYearTexts(session_.supportCase, noncustodial);
        rows.currentYear->setText(Q(texts.currentYear));
        rows.countQuestion->setText(Q(texts.countQuestion));
        rows.statusQuestion->setText(Q(texts.filingStatusQuestion));
        // On an editable list, setCurrentText sets the edit text even when the preset is not one
        // of the entries.
        rows.count->setCurrentText(Q(preset.dependentChildren));
        rows.status->setCurrentText(Q(preset.filingStatus));
    };
    fill(noncustodial_, true, presets.noncustodial);
    fill(custodial_, false, presets.custodial);
    adjustSize();
    show();
    raise();
    activateWindow();
    noncustodial_.count->setFocus(Qt::OtherFocusReason);
}

// Returns when already hidden, so a second trigger does nothing. The choices are read before
// hiding, and the window is hidden before AcceptEveryOtherYear runs.
void EveryOtherYearWindow::Accept() {
    if (!isVisible()) return;
    const EveryOtherYearChoices choices{Claims(noncustodial_.count, noncustodial_.status),
                                        Claims(custodial_.count, custodial_.status)};
    hide();
    // The forms window that made this one waits for the command's questions.
    const CommandInProgress running(this);
    AcceptEveryOtherYear(session_, choices);
}

// The visibility check means that, of several ways out, only the first calls backToForms_.
void EveryOtherYearWindow::Cancel() {
    if (!isVisible()) return;
    hide();
    backToForms_();
}

bool EveryOtherYearWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        LeaveWhenAnotherWindowIsActive(this, [this] { Cancel(); });
    }
    return QWidget::event(event);
}

// Ignoring the close keeps the widget for the next Open; Cancel hides it instead.
void EveryOtherYearWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    Cancel();
}

}  // namespace brenmoor
