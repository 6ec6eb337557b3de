#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace brenmoor {

// Where the program's windows open. A position the program gives is kept
// where the window fits on the screen and moved inside the screen's
// available area where it does not; the small windows of the main screen
// open beside it.

// The top-left corner for a window (frame included) wanted at `wanted`:
// unchanged when it lies inside `available`, else moved in just far enough;
// a window larger than the area keeps its top-left corner in it.
QPoint FitInside(const QRect& wanted, const QRect& available);

// Moves `window` beside `main`: to its right, to its left when only that
// side has room, and always inside the available area of main's screen.
void PlaceBeside(QWidget* window, const QWidget* main);

}  // namespace brenmoor
