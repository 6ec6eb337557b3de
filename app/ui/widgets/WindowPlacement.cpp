#include "ui/widgets/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace brenmoor {
namespace {

// The space between the main window and a window beside it.
constexpr int kGap = 8;

QRect AvailableArea(const QWidget* main) {
    const QScreen* screen = main->screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The size `window` will have on the screen, frame included. A window never
// shown yet has no frame: it gets the main window's.
QSize FrameSize(QWidget* window, const QWidget* main) {
    if (!window->testAttribute(Qt::WA_WState_Created) && !window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
    }
    if (window->isVisible()) return window->frameGeometry().size();
    const QSize frame = main->frameGeometry().size() - main->geometry().size();
    return window->size() + frame;
}

}  // namespace

QPoint FitInside(const QRect& wanted, const QRect& available) {
    if (available.isEmpty()) return wanted.topLeft();
    QPoint topLeft = wanted.topLeft();
    if (wanted.right() > available.right()) topLeft.setX(available.right() + 1 - wanted.width());
    if (wanted.bottom() > available.bottom()) topLeft.setY(available.bottom() + 1 - wanted.height());
    topLeft.setX(std::max(topLeft.x(), available.left()));
    topLeft.setY(std::max(topLeft.y(), available.top()));
    return topLeft;
}

void PlaceBeside(QWidget* window, const QWidget* main, const QWidget* keepInSight) {
    const QRect available = AvailableArea(main);
    const QSize size = FrameSize(window, main);
    const QRect mainFrame = main->frameGeometry();
    const QRect right(QPoint(mainFrame.right() + 1 + kGap, mainFrame.top()), size);
    const QRect left(QPoint(mainFrame.left() - kGap - size.width(), mainFrame.top()), size);
    const bool leftOnly = !available.contains(right) && available.contains(left);
    // move() places a window by its frame.
    QPoint place = FitInside(leftOnly ? left : right, available);
    if (keepInSight != nullptr && keepInSight->isVisible()) {
        const QRect keep(keepInSight->mapToGlobal(QPoint(0, 0)), keepInSight->size());
        if (QRect(place, size).intersects(keep)) {
            // Beside, below or above what is to stay in sight, the first that
            // fits wholly on the screen. On a screen too small for that it
            // stays where it was, on the screen with every box and button
            // within reach, and covers it.
            const QRect candidates[] = {
                QRect(QPoint(keep.right() + 1 + kGap, mainFrame.top()), size),
                QRect(QPoint(keep.left() - kGap - size.width(), mainFrame.top()), size),
                QRect(QPoint(place.x(), keep.bottom() + 1 + kGap), size),
                QRect(QPoint(place.x(), keep.top() - kGap - size.height()), size),
            };
            for (const QRect& candidate : candidates) {
                const QPoint fitted = FitInside(candidate, available);
                if (!QRect(fitted, size).intersects(keep) && available.contains(QRect(fitted, size))) {
                    place = fitted;
                    break;
                }
            }
        }
    }
    window->move(place);
}

void KeepOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room = available.size() - frame;
    if (window->width() > room.width() || window->height() > room.height()) {
        window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
    }
    window->move(FitInside(window->frameGeometry(), available));
}

void ShowOverOwner(QWidget* window) {
    if (!window->isVisible()) {
        const QWidget* owner = window->parentWidget();
        const QScreen* screen = owner != nullptr ? owner->screen() : window->screen();
        if (screen != nullptr) {
            const QRect wanted(owner != nullptr ? owner->frameGeometry().topLeft() + QPoint(24, 24) : window->pos(),
                               window->frameGeometry().size());
            window->move(FitInside(wanted, screen->availableGeometry()));
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace brenmoor
