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
            // fits; else where it was.
            const QRect candidates[] = {
                QRect(QPoint(keep.right() + 1 + kGap, mainFrame.top()), size),
                QRect(QPoint(keep.left() - kGap - size.width(), mainFrame.top()), size),
                QRect(QPoint(place.x(), keep.bottom() + 1 + kGap), size),
                QRect(QPoint(place.x(), keep.top() - kGap - size.height()), size),
            };
            bool placed = false;
            for (const QRect& candidate : candidates) {
                const QPoint fitted = FitInside(candidate, available);
                if (!QRect(fitted, size).intersects(keep) && available.contains(QRect(fitted, size))) {
                    place = fitted;
                    placed = true;
                    break;
                }
            }
            // On a screen too small for that, the place clear of it that
            // shows most of the window, its top-left corner always on the
            // screen so that it can still be moved.
            if (!placed) {
                long long mostShown = -1;
                for (int side = 0; side < 4; ++side) {
                    // Beside it the window keeps its distance across and
                    // fits the screen up and down; below or above, the other
                    // way round.
                    const QRect& candidate = candidates[side];
                    const QPoint fitted = FitInside(candidate, available);
                    QRect clear(side < 2 ? QPoint(candidate.x(), fitted.y()) : QPoint(fitted.x(), candidate.y()),
                                size);
                    clear.moveTop(std::max(clear.top(), available.top()));
                    clear.moveLeft(std::max(clear.left(), available.left()));
                    if (clear.intersects(keep) || !available.contains(clear.topLeft())) continue;
                    const QRect shown = clear.intersected(available);
                    const long long area = static_cast<long long>(shown.width()) * shown.height();
                    if (area > mostShown) {
                        mostShown = area;
                        place = clear.topLeft();
                    }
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

}  // namespace brenmoor
