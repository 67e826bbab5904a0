/*
 * Turns a drag with the middle button into the node handlers' own mouse down, move and up calls,
 * so that it draws a link. A press on a node starts the drag, moves go to that source node
 * wherever the pointer is, and the release ends it. route() returns true when the event is used up
 * and the caller must not handle it further.
 */
#include "linkdrag.h"

#include "node.h"

bool LinkDrag::route(QEvent::Type type, Qt::MouseButton button, QPoint panelPos, ShiftState shift, TNode* pressed)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (active_) {
            // Another press during the drag is used up and remembered, so that its release is used
            // up as well, even if that comes after the drag has ended.
            swallowed_ |= button;
            return true;
        }
        if (button != Qt::MiddleButton || !pressed)
            return false;
        active_ = true;
        source_ = pressed;
        swallowed_ = {};
        {
            // The handlers expect positions relative to the node: panel point (120, 80) on a node
            // at (100, 70) becomes (20, 10).
            const QPoint local = panelPos - pressed->pos();
            handlers_.NodeMouseDown(*pressed, button, shift, local.x(), local.y());
        }
        return true;
    case QEvent::MouseMove:
        if (!active_)
            return false;
        if (source_) {
            const QPoint local = panelPos - source_->pos();
            // Drawn as the Alt-drag draws it: the band from the node to the pointer.
            handlers_.NodeMouseMove(*source_, ShiftState{shift.keys | Qt::AltModifier, shift.buttons},
                                    local.x(), local.y());
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (swallowed_.testFlag(button)) {
            swallowed_ &= ~Qt::MouseButtons(button);
            return true;
        }
        // Without a drag the release is left to the caller; during one, another button's release
        // is used up and the drag goes on.
        if (!active_ || button != Qt::MiddleButton)
            return active_;
        active_ = false;
        if (source_) {
            const QPoint local = panelPos - source_->pos();
            handlers_.NodeMouseUp(*source_, button, shift, local.x(), local.y());
        } else {
            // The node went while the button was held: the drag ends without a link.
            handlers_.ReleasedOffNodes();
        }
        source_.clear();
        return true;
    default:
        return false;
    }
}
