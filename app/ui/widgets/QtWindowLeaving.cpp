/*
 * Decides, once activation has settled, whether a window's deactivation means the user went to
 * another window.
 */
#include "ui/widgets/QtWindowLeaving.h"

#include <QApplication>
#include <QTimer>

namespace brenmoor {

bool AnotherWindowIsActive(const QWidget* window, bool leaveForOtherApplications) {
    const QWidget* active = QApplication::activeWindow();
    if (active == nullptr) return leaveForOtherApplications;
    // A modal box or an open popup never counts as leaving, even when it belongs to another
    // window.
    if (active->isModal() || QApplication::activePopupWidget() != nullptr) return false;
    // Walking up the parents makes the window's own dialogs count as the window itself.
    for (const QWidget* owner = active; owner != nullptr; owner = owner->parentWidget()) {
        if (owner == window) return false;
    }
    return true;
}

void LeaveWhenAnotherWindowIsActive(QWidget* window, std::function<void()> leave, bool leaveForOtherApplications) {
    // The window is the timer's context, so the check is dropped if the window is destroyed first.
    QTimer::singleShot(0, window, [window, leave = std::move(leave), leaveForOtherApplications] {
        if (AnotherWindowIsActive(window, leaveForOtherApplications)) leave();
    });
}

}  // namespace brenmoor
