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
// When it must overlap main, it does not cover `keepInSight` (a widget of
// main) where a place wholly on the screen allows; on a screen too small for
// that it stays wholly on the screen and covers it.
void PlaceBeside(QWidget* window, const QWidget* main, const QWidget* keepInSight = nullptr);

// A window of its own beside the main screen (re-check, comparison): when
// not yet shown, placed a little below and right of its owner's corner,
// inside the available area; then shown and brought to the front.
void ShowOverOwner(QWidget* window);

// Shrinks `window` to the available area of its screen where it is larger,
// as far as its minimum size allows, and moves it inside that area.
void KeepOnScreen(QWidget* window);

}  // namespace brenmoor
