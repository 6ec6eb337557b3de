/*
 * Gives every companion window the same ways out: the close box, Escape and losing activation to
 * another window all call the subclass's Leave, and F1 calls its Help.
 */
#include "ui/dialogs/CompanionWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "ui/widgets/QtWindowLeaving.h"

namespace brenmoor {

CompanionWindow::CompanionWindow(Session& session, MainScreenInputs& inputs, std::function<void()> changed,
                                 std::function<void()> left, QWidget* owner, Qt::WindowFlags flags)
    : QWidget(owner, flags), session_(session), inputs_(inputs), changed_(std::move(changed)),
      left_(std::move(left)) {}

// The close is ignored, so the widget survives and Leave does the hiding.
void CompanionWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    Leave();
}

bool CompanionWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        LeaveWhenAnotherWindowIsActive(this, [this] { Leave(); });
    }
    return QWidget::event(event);
}

void CompanionWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return Leave();
    if (event->key() == Qt::Key_F1) return Help();
    QWidget::keyPressEvent(event);
}

}  // namespace brenmoor
