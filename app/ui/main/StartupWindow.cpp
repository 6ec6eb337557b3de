#include "ui/main/StartupWindow.h"

#include <QKeyEvent>

namespace brenmoor {

// A frameless top-level window; Escape calls endProgram when one is set, and any other key goes on
// to QWidget.
StartupWindow::StartupWindow(std::function<void()> endProgram, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), endProgram_(std::move(endProgram)) {}

void StartupWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (endProgram_) endProgram_();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace brenmoor
