/*
 * Routes left-button releases and double clicks on registered widgets to stored callbacks through
 * a single event filter, and consumes the event so the widget does not handle it.
 */
#include "ui/widgets/ClickActions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

namespace brenmoor {

void ClickActions::OnClick(QWidget* widget, std::function<void()> action) {
    // Registering the same widget again replaces its action.
    clicks_[widget] = std::move(action);
    widget->installEventFilter(this);
}

void ClickActions::OnDoubleClick(QWidget* widget, std::function<void()> action) {
    if (auto* box = qobject_cast<QComboBox*>(widget); box != nullptr && box->lineEdit() != nullptr) {
        // An editable combo box's line edit receives the mouse itself, so it gets the same action
        // and the filter too.
        doubleClicks_[box->lineEdit()] = action;
        box->lineEdit()->installEventFilter(this);
    }
    doubleClicks_[widget] = std::move(action);
    widget->installEventFilter(this);
}

bool ClickActions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto action = clicks_.find(watched);
        // Only a left-button release runs the action and is consumed; the press is not filtered
        // and still reaches the widget, and other buttons pass through.
        if (action == clicks_.end() || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        action->second();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto action = doubleClicks_.find(watched);
        if (action == doubleClicks_.end()) return false;
        action->second();
        return true;
    }
    return false;
}

}  // namespace brenmoor
