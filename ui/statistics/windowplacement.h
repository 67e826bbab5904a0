#pragma once
// Where the window "Auswertung" opens: beside the main window where the screen has room,
// else where it hides the least of the analysis table. All rectangles in screen pixels,
// windows by their outer frames.

#include <QRect>

namespace windowplacement {

// The frame for a window of outer size `wanted` (made no larger than `screen`) that should
// stand beside `owner`: right of it when it fits on `screen`, else at whichever edge of the
// screen covers the least of `table`, the right edge when both cover as much.
QRect beside(const QRect& screen, const QRect& owner, const QRect& table, QSize wanted);

}  // namespace windowplacement
