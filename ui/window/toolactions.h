#pragma once
// The window's commands that have a tool button and keys: one action each, shared by its
// button and its keys anywhere in the window.

#include <QKeySequence>
#include <QList>
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QAction;
class QToolButton;
class QWidget;

namespace toolactions {

// The platform's keys for a command, with the ones every user expects in front, in order.
QList<QKeySequence> keysFor(QKeySequence::StandardKey key, const QList<QKeySequence>& expected);

// A new tool button on `before`'s bar right after it, of its size, reached by Tab right after
// it: for the commands that came after the bar's own buttons.
QToolButton* addButtonAfter(QToolButton& before, const QString& objectName, const QString& toolTip);

// An action named and captioned after `button` (its object name + "Action", its tooltip),
// drawn with `image`, reached by `keys` anywhere in `window`, and made the button's own.
QAction* attach(QWidget& window, QToolButton& button, const QPixmap& image, const QList<QKeySequence>& keys);

// Keys anywhere in `window` that click `button`, for the bar's own buttons, whose clicks
// run their handlers (and toggle a check button) as the pointer's do.
QAction* addKeys(QWidget& window, QAbstractButton& button, const QList<QKeySequence>& keys);

}  // namespace toolactions
