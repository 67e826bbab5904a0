/*
 * Takes mouse events away from the watched widgets and calls the window's handler for the control
 * concerned. route picks the target, either the captured control or what hitTest finds, offers the
 * event to linkDrag_ and otherwise passes it to one of the deliver methods. capture_ lasts from a
 * left press to the left release, so a dragged node keeps getting moves when the pointer has left
 * it. A widget created later has to be given to watch, or its events bypass all this.
 */
#include "pointerrouting.h"

#include "ui/panel/cell.h"
#include "linkdrag.h"
#include "ui/panel/node.h"

#include <QLabel>
#include <QMouseEvent>

PointerRouter::PointerRouter(QWidget* panel, CellGrid* grid, PointerHandlers& handlers)
    : QObject(panel), panel_(panel), grid_(grid), handlers_(handlers),
      linkDrag_(std::make_unique<LinkDrag>(handlers))
{
    watch(panel);
    watch(grid);
}

// Defined here because destroying the unique_ptr needs the complete LinkDrag, which the header
// only declares.
PointerRouter::~PointerRouter() = default;

void PointerRouter::watch(QWidget* widget)
{
    // Without tracking, Qt reports moves only while a button is held.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

PointerRouter::Hit PointerRouter::hitTest(QPoint panelPos) const
{
    Hit hit;
    // Children are clipped to the panel's client area.
    if (!panel_->rect().contains(panelPos))
        return hit;
    // Qt keeps child widgets in stacking order with the uppermost last, so the walk goes backwards
    // and the first match wins.
    const QObjectList& children = panel_->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* widget = qobject_cast<QWidget*>(*it);
        if (!widget || !widget->isVisible() || !widget->isEnabled()
            || widget->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        const QPoint local = panelPos - widget->pos();
        if (!widget->rect().contains(local))
            continue;
        if (auto* node = dynamic_cast<TNode*>(widget)) {
            // A point in the node's rectangle but outside its shape goes on to whatever lies
            // below.
            if (node->hitsShape(local)) {
                hit.node = node;
                return hit;
            }
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            hit.label = label;
            return hit;
        } else if (widget == grid_) {
            hit.cell = grid_->cellAt(panelPos);
            return hit;
        }
    }
    return hit;
}

void PointerRouter::forgetNodes()
{
    // active stays set here; the next route call finds the capture empty and resets it, unless a
    // cell or label holds it.
    capture_.node.clear();
    linkDrag_->forgetSource();
}

PointerRouter::Hit PointerRouter::captured() const
{
    Hit hit;
    hit.node = capture_.node.data();
    hit.cell = capture_.cell;
    hit.label = capture_.label.data();
    return hit;
}

void PointerRouter::route(QEvent::Type type, Qt::MouseButton button, QPoint globalPos, ShiftState shift)
{
    const QPoint panelPos = panel_->mapFromGlobal(globalPos);
    // A captured node that was destroyed has released the capture.
    if (capture_.active && !capture_.node && !capture_.cell && !capture_.label)
        capture_ = Capture();
    const Hit target = capture_.active ? captured() : hitTest(panelPos);
    // While a control holds the capture, the link drag is told of no node. If it takes the event,
    // nothing below runs.
    if (linkDrag_->route(type, button, panelPos, shift, capture_.active ? nullptr : target.node))
        return;
    switch (type) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so it has to count as one.
    case QEvent::MouseButtonDblClick:
        if (button == Qt::LeftButton && !capture_.active) {
            // A press on nothing also sets active, with no control; the next event drops that
            // capture.
            capture_.active = true;
            capture_.node = target.node;
            capture_.cell = target.cell;
            capture_.label = target.label;
        }
        deliverPress(target, button, panelPos, shift);
        break;
    case QEvent::MouseMove:
        deliverMove(target, panelPos, shift);
        break;
    case QEvent::MouseButtonRelease:
        // target was copied above, so the release still reaches the pressed control, while its
        // handler already runs with the capture gone.
        if (button == Qt::LeftButton)
            capture_ = Capture();
        deliverRelease(target, button, panelPos, shift);
        break;
    default:
        break;
    }
}

void PointerRouter::deliverPress(const Hit& hit, Qt::MouseButton button, QPoint panelPos, ShiftState shift)
{
    // Cells and labels do nothing on a press.
    if (hit.node) {
        const QPoint local = panelPos - hit.node->pos();
        handlers_.NodeMouseDown(*hit.node, button, shift, local.x(), local.y());
    }
}

void PointerRouter::deliverMove(const Hit& hit, QPoint panelPos, ShiftState shift)
{
    if (hit.node) {
        // For a captured node these may lie outside it: with the node at x 100 and the pointer at
        // 90, x is -10.
        const QPoint local = panelPos - hit.node->pos();
        handlers_.NodeMouseMove(*hit.node, shift, local.x(), local.y());
    } else if (hit.cell) {
        handlers_.CellMouseMove(*hit.cell, shift, panelPos.x() - hit.cell->Left(), panelPos.y() - hit.cell->Top());
    }
}

void PointerRouter::deliverRelease(const Hit& hit, Qt::MouseButton button, QPoint panelPos, ShiftState shift)
{
    if (hit.node) {
        const QPoint local = panelPos - hit.node->pos();
        handlers_.NodeMouseUp(*hit.node, button, shift, local.x(), local.y());
        return;
    }
    // Comes before the cell's handler, and also when the release hits a label or nothing.
    handlers_.ReleasedOffNodes();
    if (hit.cell)
        handlers_.CellMouseUp(*hit.cell, button, shift, panelPos.x() - hit.cell->Left(), panelPos.y() - hit.cell->Top());
}

bool PointerRouter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Global coordinates are used because each watched widget reports positions from its own
        // corner.
        route(event->type(), me->button(), me->globalPosition().toPoint(), ShiftState{me->modifiers(), me->buttons()});
        // Stops the widget's own handling, so an event is not acted on twice.
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
