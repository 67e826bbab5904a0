#pragma once
// Linking with the middle button, for desktops whose window manager keeps Alt-drags for
// itself. A middle press on a node starts it; until the middle release every move goes to
// the pressed node as a move of an Alt-drag, and the release goes there too, so it links
// to the node under the pointer exactly as an Alt-drag's release does. The press captures
// the pointer for this gesture only: left presses keep the program's own capture rule.

#include "pointerrouting.h"

#include <QPointer>

class LinkDrag {
public:
    explicit LinkDrag(PointerHandlers& handlers) : handlers_(handlers) {}

    // Takes the event when it belongs to the gesture: a middle press on `pressed` (the node
    // the press lands on, null when none or when another control holds the capture), and
    // the moves and the release while it lasts. Another button pressed or released meanwhile
    // ends it without a link, and that event and everything after it go their usual way.
    bool route(QEvent::Type type, Qt::MouseButton button, QPoint panelPos, ShiftState shift, TNode* pressed);
    bool active() const { return active_; }
    // The source node left the panel: the drag goes on and ends without a link.
    void forgetSource() { source_.clear(); }

private:
    void cancel();

    PointerHandlers& handlers_;
    bool active_ = false;
    QPointer<TNode> source_;
};
