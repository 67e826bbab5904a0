/*
 * Turns a middle press on a node, and what follows it, into calls on the pointer handlers, with
 * positions made relative to that node. The returned bool tells the caller whether the event was
 * consumed. Whether a drag lasts is decided by active_, not by source_, which may become null
 * while the button is still held.
 */
#include "linkdrag.h"

#include "ui/panel/node.h"

void LinkDrag::cancel()
{
    // The state is reset before the handler runs, so a handler that asks active() already sees the
    // drag as ended.
    active_ = false;
    source_.clear();
    handlers_.LinkDragCancelled();
}

bool LinkDrag::route(QEvent::Type type, Qt::MouseButton button, QPoint panelPos, ShiftState shift, TNode* pressed)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (active_) {
            cancel();
            return false;
        }
        if (button != Qt::MiddleButton || !pressed)
            return false;
        active_ = true;
        source_ = pressed;
        {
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
        // Consumed even when the source node is gone, since the gesture lasts until a release or
        // another button.
        return true;
    case QEvent::MouseButtonRelease:
        if (!active_)
            return false;
        if (button != Qt::MiddleButton) {
            cancel();
            return false;
        }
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
