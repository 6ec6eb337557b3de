/*
 * Builds the Program Overrides window, whose boxes read and write override strings in the
 * session's support case, one column per parent. Each box is bound to its string through a lambda,
 * and typing writes that string at once. Leaving a box, by focus or by leaving the window, commits
 * it through MainScreenInputs, redisplays the stored value and reports the change. Refresh copies
 * the session back into the boxes and check boxes and should run before the window is shown, as
 * Open does. A shared event filter handles Enter, Escape, F1, amount-key checks and clicks on the
 * header and row labels.
 */
#include "ui/dialogs/OverridesWindow.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/HelpCommands.h"
#include "session/MainScreenInputs.h"
#include "session/MainScreenSections.h"
#include "session/Session.h"
#include "ui/widgets/AccessibleNames.h"
#include "ui/widgets/CommandInProgress.h"

namespace brenmoor {
namespace {

// Text shown by the Explanation button through Tell.
constexpr const char* kExplanation =
    "This allows you to decide whether or not spousal support payments are automatically deducted when determining "
    "state and federal taxes.\n\n"
    "The program, by default, automatically lowers the taxable income by the amount of spousal support entered into "
    "the 'Other Deductions' category.\n\n"
    "If you check this box, any spousal support enterd into 'Other Deductions' will not be removed from taxable "
    "income.\n\n"
    "Note that this pertains only to those who pay spousal support and not to those who receive spousal support "
    "income.";

// Tooltip for the disabled earned income credit boxes.
constexpr const char* kNoEarnedIncomeCredit = "This edition computes no earned income credit.";

using OverrideMember = std::string Overrides::*;

// One override row: the label shown, the Overrides member that both parents' boxes edit, and the
// stem of the boxes' object names.
struct Row {
    const char* label;
    OverrideMember member;
    const char* name;  // object name stem
};

// Six tax rows, made with a length limit; they fill grid rows 1 to 6 under the column header.
const Row kTaxRows[] = {
    {"Federal Tax Override", &Overrides::federalTaxOverride, "FederalTax"},
    {"State Tax Override", &Overrides::stateTaxOverride, "StateTax"},
    {"FICA Override", &Overrides::ficaOverride, "Fica"},
    {"Federal Standard Deduction", &Overrides::federalStandardDeductionOverride, "FederalStandardDeduction"},
    {"State Standard Deduction", &Overrides::stateStandardDeductionOverride, "StateStandardDeduction"},
    {"Earned Income Credit Override", &Overrides::earnedIncomeCreditOverride, "EarnedIncomeCredit"},
};
// Four child care rows, made without a length limit; they fill the group box's grid from row 0.
const Row kChildCareRows[] = {
    {"Federal Tax  Credits", &Overrides::childCareFederalCreditOverride, "ChildCareFederalCredit"},
    {"State Tax Credits", &Overrides::childCareStateCreditOverride, "ChildCareStateCredit"},
    {"State Tax Refund", &Overrides::childCareStateRefundOverride, "ChildCareStateRefund"},
    {"Child Care - Net Expenses", &Overrides::netChildCareOverride, "NetChildCare"},
};

}  // namespace

OverridesWindow::OverridesWindow(Session& session, MainScreenInputs& inputs, std::function<void()> changed,
                                 std::function<void()> left, QWidget* owner)
    : CompanionWindow(session, inputs, std::move(changed), std::move(left), owner, Qt::Window) {
    // The title names the program only.
    setWindowTitle(QStringLiteral("Brenmoor 2004"));
    // The caption names the program only; a screen reader names the window.
    setAccessibleName(QStringLiteral("Program Overrides - Brenmoor 2004"));
    setObjectName(QStringLiteral("OverridesWindow"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Program Overrides"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    // The amount the overrides change, in sight even where the window has
    // to cover the main screen's.
    auto* support = new QHBoxLayout;
    support->addStretch();
    support->addWidget(new QLabel(QStringLiteral("Monthly Support Amount")));
    supportAmount_ = new QLabel;
    supportAmount_->setObjectName(QStringLiteral("OverridesSupportAmount"));
    supportAmount_->setFrameShape(QFrame::Box);
    supportAmount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for a nine-digit dollar amount with separators, plus 16 pixels of room.
    supportAmount_->setMinimumWidth(
        supportAmount_->fontMetrics().horizontalAdvance(QStringLiteral("$99,999,999.99")) + 16);
    support->addWidget(supportAmount_);
    layout->addLayout(support);

    auto* header = new QLabel(QStringLiteral("Noncustodial             Custodial"));
    header->setObjectName(QStringLiteral("WhoIsWhoHeader"));
    header->setStyleSheet(QStringLiteral("color: #0000c0; font-weight: bold;"));
    // A click on the header is caught in eventFilter and shows who is which parent.
    header->installEventFilter(this);

    // Fields are made in reading order (row by row) for the tab order, and
    // listed in the order Enter moves: each parent's column, taxes first.
    std::vector<Field> ncTax, cTax, ncCare, cCare;
    // For each row, one label and two boxes, noncustodial in grid column 1 and custodial in column
    // 2. Each box's accessor looks the parent up in session_.supportCase on every call rather than
    // holding a reference, so it follows the case the session holds at the time.
    auto addRows = [&](QGridLayout* grid, const Row* rows, std::size_t count, int firstRow, bool limited,
                       std::vector<Field>& nc, std::vector<Field>& c) {
        for (std::size_t i = 0; i < count; ++i) {
            const Row& row = rows[i];
            const int gridRow = firstRow + static_cast<int>(i);
            auto* label = new QLabel(QString::fromLatin1(row.label));
            label->setObjectName(QStringLiteral("RowLabel"));
            // A click on a row label opens help, through eventFilter.
            label->installEventFilter(this);
            grid->addWidget(label, gridRow, 0);
            for (ParentSide parent : {ParentSide::Noncustodial, ParentSide::Custodial}) {
                auto* edit = new QLineEdit;
                edit->setObjectName(QString::fromLatin1(parent == ParentSide::Noncustodial ? "Noncustodial" : "Custodial") +
                                    QString::fromLatin1(row.name));
                // Only the tax rows are capped at kAmountMaxLength; child care boxes take any
                // length.
                if (limited) edit->setMaxLength(static_cast<int>(kAmountMaxLength));
                edit->setAlignment(Qt::AlignRight);
                edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("9999999999.99")) + 12);
                // Key presses and focus loss for every box go through eventFilter.
                edit->installEventFilter(this);
                auto text = [this, parent, member = row.member]() -> std::string& {
                    return ParentOf(session_.supportCase, parent).overrides.*member;
                };
                // textEdited fires only on user edits, so Refresh's setText never writes back into
                // the session.
                connect(edit, &QLineEdit::textEdited, this, [text](const QString& value) { text() = value.toStdString(); });
                grid->addWidget(edit, gridRow, parent == ParentSide::Noncustodial ? 1 : 2);
                (parent == ParentSide::Noncustodial ? nc : c).push_back({edit, text});
            }
        }
    };

    auto* taxGrid = new QGridLayout;
    taxGrid->addWidget(header, 0, 1, 1, 2);
    addRows(taxGrid, kTaxRows, std::size(kTaxRows), 1, true, ncTax, cTax);
    NameGridRows(taxGrid, {kNoncustodialParent, kCustodialParent});
    layout->addLayout(taxGrid);

    auto* childCare = new QGroupBox(QStringLiteral("Child Care Overrides"));
    auto* careGrid = new QGridLayout(childCare);
    addRows(careGrid, kChildCareRows, std::size(kChildCareRows), 0, false, ncCare, cCare);
    NameGridRows(careGrid, {kNoncustodialParent + QStringLiteral(", child care"),
                            kCustodialParent + QStringLiteral(", child care")});
    layout->addWidget(childCare);
    // fields_ ends up as noncustodial tax, custodial tax, noncustodial care, custodial care:
    // 6+6+4+4 = 20 entries. Enter walks this order, and creation order stays the tab order.
    for (auto* list : {&ncTax, &cTax, &ncCare, &cCare}) fields_.insert(fields_.end(), list->begin(), list->end());
    // Nothing uses an earned income credit override: the boxes show the
    // stored value and say why it cannot be changed.
    for (const Field& field : fields_) {
        // Matched by object name, so both parents' earned income credit boxes are disabled.
        if (field.edit->objectName().endsWith(QStringLiteral("EarnedIncomeCredit"))) {
            field.edit->setEnabled(false);
            field.edit->setToolTip(QString::fromLatin1(kNoEarnedIncomeCredit));
        }
    }

    auto* spousal = new QHBoxLayout;
    keepTaxable_ = new QCheckBox(
        QStringLiteral("When checked, prevents the program from removing spousal support from taxable income."));
    keepTaxable_->setObjectName(QStringLiteral("KeepSpousalSupportTaxable"));
    // clicked, not toggled, so Refresh's setChecked does not store anything back.
    connect(keepTaxable_, &QCheckBox::clicked, this,
            [this](bool checked) { session_.supportCase.keepSpousalSupportTaxable = checked ? 1 : 0; });
    spousal->addWidget(keepTaxable_);
    auto* explanation = new QPushButton(QStringLiteral("Explanation"));
    explanation->setObjectName(QStringLiteral("Explanation"));
    connect(explanation, &QPushButton::clicked, this, [this] {
        const CommandInProgress running(this);
        Tell(session_, kExplanation);
        // Focus returns to the first box, the noncustodial federal tax override.
        fields_.front().edit->setFocus(Qt::OtherFocusReason);
    });
    spousal->addWidget(explanation);
    layout->addLayout(spousal);

    auto* buttons = new QHBoxLayout;
    auto* clear = new QPushButton(QStringLiteral("Clear"));
    clear->setObjectName(QStringLiteral("Clear"));
    // Clearing goes through MainScreenInputs, then Refresh shows the emptied strings and changed_
    // reports it.
    connect(clear, &QPushButton::clicked, this, [this] {
        inputs_.OverridesCleared();
        Refresh();
        changed_();
    });
    auto* help = new QPushButton(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("Help"));
    connect(help, &QPushButton::clicked, this, [this] { Help(); });
    auto* done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("Done"));
    connect(done, &QPushButton::clicked, this, [this] { Leave(); });
    buttons->addWidget(clear);
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(done);
    layout->addLayout(buttons);

    // Kept with the case, but below what the window shows: nobody files jointly here.
    auto* spouseNote = new QLabel(QStringLiteral(
        "When checked, include spouse as a personal tax exemption if filing jointly.  (Unchecked by default)"));
    layout->addWidget(spouseNote);
    spouseNote->hide();
    // Two hidden boxes: index 0 noncustodial, index 1 custodial, the order Refresh relies on.
    for (ParentSide parent : {ParentSide::Noncustodial, ParentSide::Custodial}) {
        auto* box = new QCheckBox;
        connect(box, &QCheckBox::clicked, this, [this, parent](bool checked) {
            ParentOf(session_.supportCase, parent).includeSpouseExemption = checked ? 1 : 0;
            inputs_.SpouseExemptionClicked();
            changed_();
        });
        layout->addWidget(box);
        box->hide();
        spouseExemption_.push_back(box);
    }
    // Fills every box from the session before the window is first shown.
    Refresh();
}

void OverridesWindow::Open() {
    Refresh();
    show();
    raise();
    activateWindow();
    // Refresh runs first so the window never shows values from an earlier case.
    fields_.front().edit->setFocus(Qt::OtherFocusReason);
}

void OverridesWindow::Refresh() {
    for (const Field& field : fields_) {
        const QString text = QString::fromStdString(field.text());
        // Only changed boxes are rewritten, so an unchanged box keeps its cursor and selection.
        if (field.edit->text() != text) field.edit->setText(text);
    }
    supportAmount_->setText(QString::fromStdString(session_.supportCase.monthlySupport));
    keepTaxable_->setChecked(session_.supportCase.keepSpousalSupportTaxable != 0);
    spouseExemption_[0]->setChecked(session_.supportCase.noncustodial.includeSpouseExemption != 0);
    spouseExemption_[1]->setChecked(session_.supportCase.custodial.includeSpouseExemption != 0);
}

// The box is reset from the stored string after OverrideCommitted, so it shows the string as it
// stands once that call returns, then changed_ reports the change.
void OverridesWindow::Commit(const Field& field) {
    inputs_.OverrideCommitted(field.text());
    field.edit->setText(QString::fromStdString(field.text()));
    changed_();
}

void OverridesWindow::Help() {
    const CommandInProgress running(this);
    // The section is read before help is shown, and that saved value is the one checked
    // afterwards.
    const int section = session_.display.selectedSection;
    ShowSectionHelp(session_, kMainScreenHelpFile, section);
    // Opened from its own section, the window stays in sight, unless it was left meanwhile.
    if (section == kOverridesSection && !running.windowLeaving()) Open();
}

void OverridesWindow::Leave() {
    // A hidden window is already left; returning here keeps left_ from running twice.
    if (!isVisible()) return;
    // Left while its help or explanation is open: it goes once that is answered.
    if (WaitForCommand(this, [this] { Leave(); })) return;
    // The field being edited counts as left.
    for (const Field& field : fields_) {
        // Only the box with focus is committed; the others were committed when they lost focus.
        if (field.edit->hasFocus()) Commit(field);
    }
    hide();
    left_();
}

bool OverridesWindow::eventFilter(QObject* watched, QEvent* event) {
    // Every mouse release is settled here: header and row labels are handled and the rest pass on,
    // so the field checks below never see one.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched->objectName() == QStringLiteral("WhoIsWhoHeader")) {
            const CommandInProgress running(this);
            ShowWhoIsWho(session_);
            return true;
        }
        if (watched->objectName() == QStringLiteral("RowLabel")) {
            Help();
            return true;
        }
        return false;
    }
    // Finds the watched box's index i in fields_. Objects that are not boxes fall through to
    // false.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Field& field = fields_[i];
        if (watched != field.edit) continue;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // On to the next box that takes an entry.
                for (std::size_t step = 1; step < fields_.size(); ++step) {
                    // Wraps with modulo and skips disabled boxes. From index 4, the noncustodial
                    // state standard deduction, step 1 reaches 5, the disabled earned income
                    // credit, and step 2 lands on 6, the custodial federal tax. From 19, the last
                    // box, the next index is (19+1)%20 = 0.
                    QLineEdit* next = fields_[(i + step) % fields_.size()].edit;
                    if (next->isEnabled()) {
                        next->setFocus(Qt::TabFocusReason);
                        break;
                    }
                }
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                Leave();
                return true;
            }
            if (key->key() == Qt::Key_F1) {
                Help();
                return true;
            }
            const QString text = key->text();
            // Backspace and non-printing or Control keys go to the box unchecked, which keeps
            // editing and shortcuts working.
            if (key->key() == Qt::Key_Backspace) return false;
            if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier)) return false;
            // Returning true swallows the key; AcceptAmountKey judges the current text plus the
            // typed character.
            return !AcceptAmountKey(field.edit->text().toStdString(), text.at(0).toLatin1(), false);
        }
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Window deactivation and popups, such as a context menu, move focus without the user
            // leaving the box, so only other focus losses commit.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Commit(field);
        }
        return false;
    }
    return false;
}

}  // namespace brenmoor
