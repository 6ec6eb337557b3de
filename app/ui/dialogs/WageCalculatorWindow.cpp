/*
 * Builds the Determining Wage Income window: two columns, noncustodial and custodial, each with
 * four entry boxes for regular hours, wage per hour, overtime hours and overtime wage. Any change
 * to a box recomputes that column's yearly income, and a change to wage per hour also recomputes
 * its time-and-a-half figure. Use This hands the column's text to MainScreenInputs::UseWage and
 * reports the change. Open and Leave tell MainScreenInputs whether the window is visible. An event
 * filter limits typing to keys AcceptAmountKey allows.
 */
#include "ui/dialogs/WageCalculatorWindow.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "session/MainScreenInputs.h"
#include "core/text/NumberPicture.h"
#include "session/Session.h"
#include "ui/widgets/AccessibleNames.h"

namespace brenmoor {
namespace {

// Formats a computed amount with a dollar sign, thousands separators and two decimals.
QString Money(double value) { return QString::fromStdString(FormatPicture(value, "$##,##0.00")); }

// Gives the raw box text in array order: regular hours, wage per hour, overtime hours, overtime
// wage.
WageColumn ColumnValues(const std::array<QLineEdit*, 4>& inputs) {
    return {inputs[0]->text().toStdString(), inputs[1]->text().toStdString(), inputs[2]->text().toStdString(),
            inputs[3]->text().toStdString()};
}

}  // namespace

WageCalculatorWindow::WageCalculatorWindow(Session& session, MainScreenInputs& inputs, std::function<void()> changed,
                                           std::function<void()> left, QWidget* owner)
    : CompanionWindow(session, inputs, std::move(changed), std::move(left), owner,
                      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Determining Wage Income"));
    setObjectName(QStringLiteral("WageCalculatorWindow"));
    auto* grid = new QGridLayout(this);
    heading_ = new QLabel(QStringLiteral("Noncustodial              Custodial"));
    heading_->setStyleSheet(QStringLiteral("color: #0000c0; font-weight: bold;"));
    heading_->installEventFilter(this);
    grid->addWidget(heading_, 0, 1, 1, 2, Qt::AlignHCenter);
    const char* const labels[] = {"Regular time hours per week", "Wage per hour", "Overtime hours per week",
                                  "Overtime wage per hour"};
    const char* const names[] = {"RegularHours", "WagePerHour", "OvertimeHours", "OvertimeWage"};
    // Made row by row so that the tab order reads across both columns.
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(QString::fromLatin1(labels[row])), row + 1, 0);
        for (std::size_t c = 0; c < 2; ++c) {
            auto* edit = new QLineEdit;
            edit->setObjectName(QString::fromLatin1(c == 0 ? "Noncustodial" : "Custodial") +
                                QString::fromLatin1(names[row]));
            edit->setAlignment(Qt::AlignRight);
            edit->installEventFilter(this);
            // textChanged fires on any change. Row 1, wage per hour, is the only row that also
            // redoes time-and-a-half.
            connect(edit, &QLineEdit::textChanged, this, [this, c, row] { Update(columns_[c], row == 1); });
            columns_[c].inputs[static_cast<std::size_t>(row)] = edit;
            NameFor(edit, c == 0 ? kNoncustodialParent : kCustodialParent, QString::fromLatin1(labels[row]));
            grid->addWidget(edit, row + 1, static_cast<int>(c) + 1);
        }
    }
    grid->addWidget(new QLabel(QStringLiteral("Time and a half is:")), 5, 0);
    grid->addWidget(new QLabel(QStringLiteral("Yearly income")), 6, 0);
    for (std::size_t c = 0; c < 2; ++c) {
        const QString prefix = QString::fromLatin1(c == 0 ? "Noncustodial" : "Custodial");
        Column& column = columns_[c];
        column.timeAndAHalf = new QLabel;
        column.timeAndAHalf->setObjectName(prefix + QStringLiteral("TimeAndAHalf"));
        column.yearly = new QLabel;
        column.yearly->setObjectName(prefix + QStringLiteral("Yearly"));
        // Both results are display-only panels.
        for (QLabel* shown : {column.timeAndAHalf, column.yearly}) {
            shown->setFrameShape(QFrame::Panel);
            shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        grid->addWidget(column.timeAndAHalf, 5, static_cast<int>(c) + 1);
        grid->addWidget(column.yearly, 6, static_cast<int>(c) + 1);
        auto* use = new QPushButton(QStringLiteral("Use This"));
        NameFor(use, c == 0 ? kNoncustodialParent : kCustodialParent, QStringLiteral("use this yearly wage"));
        use->setObjectName(prefix + QStringLiteral("UseThis"));
        const ParentSide parent = c == 0 ? ParentSide::Noncustodial : ParentSide::Custodial;
        // Recomputes the yearly figure from the current text before handing the same values to
        // UseWage, so the figure shown matches what is used.
        connect(use, &QPushButton::clicked, this, [this, c, parent] {
            const WageColumn values = ColumnValues(columns_[c].inputs);
            columns_[c].yearly->setText(Money(YearlyWage(values)));
            inputs_.UseWage(parent, values);
            changed_();
        });
        grid->addWidget(use, 7, static_cast<int>(c) + 1);
    }
    auto* back = new QPushButton(QStringLiteral("Return"));
    back->setObjectName(QStringLiteral("Return"));
    connect(back, &QPushButton::clicked, this, [this] { Leave(); });
    grid->addWidget(back, 8, 1, 1, 2);
    // The window cannot be resized from the size its layout asks for.
    setFixedSize(sizeHint());
}

void WageCalculatorWindow::Update(Column& column, bool wageChanged) {
    const WageColumn values = ColumnValues(column.inputs);
    column.yearly->setText(Money(YearlyWage(values)));
    // Time-and-a-half changes only when wage per hour changes; edits to hours leave the last
    // figure in place.
    if (wageChanged) column.timeAndAHalf->setText(Money(TimeAndAHalf(values)));
}

void WageCalculatorWindow::Open() {
    // The inputs are told before the window appears; Leave clears this after hiding.
    inputs_.SetWageCalculatorVisible(true);
    show();
    raise();
    activateWindow();
    columns_[0].inputs[0]->setFocus(Qt::OtherFocusReason);
}

void WageCalculatorWindow::Leave() {
    // Keeps left_ and the visibility flag from being reported twice.
    if (!isVisible()) return;
    hide();
    inputs_.SetWageCalculatorVisible(false);
    left_();
}

bool WageCalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == heading_ && event->type() == QEvent::MouseButtonRelease) {
        ShowWhoIsWho(session_);
        return true;
    }
    // Only key presses on the entry boxes are checked; anything else passes through.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace) return false;
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier)) return false;
    // Returning true swallows a key AcceptAmountKey rejects. Here its last argument is true, where
    // the overrides window passes false.
    return !AcceptAmountKey(edit->text().toStdString(), typed.at(0).toLatin1(), true);
}

}  // namespace brenmoor
