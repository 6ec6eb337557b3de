/*
 * OpenBeside places and shows the list and marks the field binder as waiting. Key presses and
 * clicks end in Choose, which has the inputs convert the amount, closes the list, refreshes the
 * window and then moves the focus on. beside_ and goingTo_ carry the amount and the focus target
 * from opening to choosing, as guarded pointers that turn null if those widgets are destroyed.
 */
#include "ui/main/PeriodSelector.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include "session/MainScreenInputs.h"
#include "ui/widgets/FieldBinder.h"

namespace brenmoor {

PeriodSelector::PeriodSelector(MainScreenInputs& inputs, FieldBinder& fields, std::function<void()> refresh,
                               QWidget* window)
    : QListWidget(window), inputs_(inputs), fields_(fields), refresh_(std::move(refresh)) {
    setObjectName(QStringLiteral("PeriodSelector"));
    for (const char* period : kPeriods) addItem(QString::fromLatin1(period));
    setFixedSize(sizeHintForColumn(0) + 16, sizeHintForRow(0) * 4 + 6);
    hide();
}

void PeriodSelector::OpenBeside(QLineEdit* amount) {
    beside_ = amount;
    // The amount is being left: the focus already is where it goes.
    goingTo_ = QApplication::focusWidget();
    // With the focus still on the amount or already on the list there is no place it was going, so
    // Choose falls back to the amount.
    if (goingTo_ == amount || goingTo_ == this) goingTo_ = nullptr;
    QWidget* window = parentWidget();
    const QPoint place = amount->mapTo(window, QPoint(amount->width() + 4, 0));
    int x = place.x();
    int y = place.y();
    // Too far right, the list goes to the left of the amount instead; too low, it is lifted so its
    // bottom meets the window's: window 600 high, list 80 high, y 560 becomes 520.
    if (x + width() > window->width()) x = amount->mapTo(window, QPoint(0, 0)).x() - width() - 4;
    if (y + height() > window->height()) y = window->height() - height();
    move(x, y);
    setCurrentRow(0);
    show();
    raise();
    fields_.SetWaitingForPeriod(true);
    // Taken at once, so that the focus never rests on an input meanwhile.
    TakeFocus();
    // The second try, after the event loop turns, catches a focus change that lands after this
    // call.
    QTimer::singleShot(0, this, [this] { TakeFocus(); });
}

void PeriodSelector::Close() {
    hide();
    fields_.SetWaitingForPeriod(false);
}

void PeriodSelector::TakeFocus() {
    if (inputs_.periodSelectorOpen() && isVisible()) setFocus(Qt::OtherFocusReason);
}

void PeriodSelector::Choose(const QString& period, bool backToAmount) {
    // Local copies, because goingTo_ is cleared here and either widget may be gone after the
    // refresh.
    QPointer<QLineEdit> converted = beside_;
    QPointer<QWidget> goingTo = goingTo_;
    goingTo_ = nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    inputs_.ChoosePeriod(period.toStdString());
    QApplication::restoreOverrideCursor();
    Close();
    refresh_();
    // The amount just converted takes the focus first, which ends its wait.
    if (converted) converted->setFocus(Qt::OtherFocusReason);
    if (!backToAmount && goingTo && goingTo->isVisible() && goingTo->isEnabled() &&
        goingTo->focusPolicy() != Qt::NoFocus) {
        goingTo->setFocus(Qt::TabFocusReason);
    } else if (converted) {
        // What is typed next replaces the amount rather than adding to it.
        converted->selectAll();
    }
}

bool PeriodSelector::event(QEvent* event) {
    // Every key press is taken here and reported handled, so the list's own key handling never
    // sees it.
    if (event->type() != QEvent::KeyPress) return QListWidget::event(event);
    KeyPressed(*static_cast<QKeyEvent*>(event));
    return true;
}

void PeriodSelector::KeyPressed(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        inputs_.MovePeriodHighlight(key == Qt::Key_Up ? -1 : +1);
        const QString highlight = QString::fromStdString(inputs_.highlightedPeriod());
        // The row follows the inputs' highlight, matched by its text; with no match no item is
        // current.
        setCurrentItem(findItems(highlight, Qt::MatchExactly).value(0));
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Choose(QString::fromStdString(inputs_.highlightedPeriod()));
    } else if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Tab takes the highlighted period too, then moves on from the
        // converted amount as it would have.
        const bool forward = key == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier);
        QPointer<QLineEdit> converted = beside_;
        Choose(QString::fromStdString(inputs_.highlightedPeriod()), true);
        // The Tab is replayed only when the converted amount got the focus back.
        if (converted && converted->hasFocus()) {
            QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                          forward ? Qt::NoModifier : Qt::ShiftModifier);
            QApplication::sendEvent(converted, &tab);
        }
    }
}

void PeriodSelector::focusOutEvent(QFocusEvent* event) {
    // The list keeps the focus while it asks.
    if (IsUserFocusChange(event->reason()) && inputs_.periodSelectorOpen()) {
        QTimer::singleShot(0, this, [this] { TakeFocus(); });
    }
    QListWidget::focusOutEvent(event);
}

void PeriodSelector::mousePressEvent(QMouseEvent* event) {
    if (QListWidgetItem* item = itemAt(event->position().toPoint())) Choose(item->text());
    event->accept();
}

}  // namespace brenmoor
