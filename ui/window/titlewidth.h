#pragma once
// How wide a dialog must be for a window manager to show its whole title.

#include <QString>

class QWidget;

namespace titlewidth {

// The title as the window system gets it: Qt appends the application's display name.
QString shownTitle(const QString& title);

// The width that keeps `window`'s whole title readable in a typical title bar: the title
// in a bold face a little larger than the window's, beside an icon and three buttons.
int forTitle(const QWidget& window);

}  // namespace titlewidth
