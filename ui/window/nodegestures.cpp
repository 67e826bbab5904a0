// The window's handlers for nodes: creating one where the pointer was last seen over the
// grid; the drags that move (plain), link (Alt, or the middle button) and resize (Ctrl) it;
// and deleting a node or a link from the node's context menu after a right click, or the
// node under the pointer with the Delete key.

#include "ui/panel/edgeoverlay.h"
#include "ui/editing/editcommands.h"
#include "ui/editing/networkdocument.h"
#include "ui/editing/networkeditor.h"
#include "ui/panel/node.h"
#include "tform1.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QScopedValueRollback>
#include <QUndoStack>

#include <algorithm>

void TForm1::CreateNode()
{
    const int32_t size = graph::DefaultSize;
    pushEdit(new CreateNodeCommand(*document_, state_.LastX - graph::halfOf(size), state_.LastY - graph::halfOf(size), size));
}

void TForm1::NodeMouseDown(TNode& node, Qt::MouseButton button, ShiftState, int, int)
{
    state_.Dragging = true;
    state_.DragSource = node.record().Number;
    ++dragSerial_;
    document_->endShadeStroke();
    menuNode_ = button == Qt::RightButton ? state_.DragSource : -1;
}

void TForm1::NodeMouseMove(TNode& node, ShiftState shift, int x, int y)
{
    // The pointer is off the grid.
    document_->endShadeStroke();
    if (!state_.Dragging)
        return;
    // Redrawn before the node changes, so during a drag the links trail it by one move.
    DrawEdges();
    const graph::NodeRecord& n = node.record();
    const QPoint p(n.Left + x, n.Top + y);
    if (shift.has(Qt::AltModifier)) {
        Overlay->drawRubberBand(TNode::centreOf(n), p);
    } else if (shift.has(Qt::ControlModifier)) {
        const int32_t half = graph::halfOf(n.Size);
        int32_t size = n.Size;
        if (y > half && size < graph::MaxSize)
            ++size;
        else if (y < half && size > graph::MinSize)
            --size;
        // The step's redo gives the node its size, bounds and centre.
        if (size != n.Size)
            pushEdit(new ResizeNodeCommand(*document_, n.Number, n.Size, size, dragSerial_));
        node.repaint();
    } else {
        const int32_t top = p.y() - graph::halfOf(n.Size);
        const int32_t left = p.x() - graph::halfOf(n.Size);
        // The step's redo places the node, its centre and its sum label.
        if (top != n.Top || left != n.Left)
            pushEdit(new MoveNodeCommand(*document_, n.Number, QPoint(n.Left, n.Top), QPoint(left, top), dragSerial_));
        return;
    }
    document_->editor().showSumLabel(n.Number);
}

void TForm1::NodeMouseUp(TNode& node, Qt::MouseButton button, ShiftState, int x, int y)
{
    const graph::NodeRecord& n = node.record();
    const QPoint p(n.Left + x, n.Top + y);
    // Only a drag that a press on a node started can link: a stray release links nothing.
    const bool linking = state_.Dragging;
    state_.Dragging = false;
    // A right press and release on the same node, that links nothing, asks what to delete.
    const int32_t menuNode = button == Qt::RightButton && menuNode_ == n.Number ? n.Number : -1;
    const size_t links = document_->nodes().links().size();
    menuNode_ = -1;
    // The last-created node whose square (not its circle) holds the release point.
    for (int32_t i = document_->nodes().count() - 1; i >= 0; --i) {
        const graph::NodeRecord& candidate = document_->nodes()[i];
        const QRect square(candidate.Left, candidate.Top, candidate.Size, candidate.Size);
        if (square.contains(p)) {
            if (linking && i != state_.DragSource && state_.DragSource < document_->nodes().count())
                pushEdit(new LinkCommand(*document_, state_.DragSource, i));
            break;
        }
    }
    DrawEdges();
    if (menuNode >= 0 && links == document_->nodes().links().size())
        showNodeMenu(menuNode, node.mapToGlobal(QPoint(x, y)));
}

void TForm1::ReleasedOffNodes()
{
    menuNode_ = -1;
    // Any release ends a drag, whichever button started it.
    state_.Dragging = false;
}

void TForm1::LinkDragCancelled()
{
    // No link, and the band goes.
    state_.Dragging = false;
    DrawEdges();
}

void TForm1::createCancelDragCommand()
{
    auto* action = new QAction(QStringLiteral("Ziehen abbrechen"), this);
    action->setObjectName(QStringLiteral("ZiehenAbbrechenAction"));
    action->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(action);
    connect(action, &QAction::triggered, this, &TForm1::cancelDrag);
}

namespace {

// A move or resize step of the drag `serial`.
bool isStepOf(const QUndoCommand* step, uint64_t serial)
{
    if (const auto* move = dynamic_cast<const MoveNodeCommand*>(step))
        return move->drag() == serial;
    if (const auto* resize = dynamic_cast<const ResizeNodeCommand*>(step))
        return resize->drag() == serial;
    return false;
}

}  // namespace

void TForm1::cancelDrag()
{
    if (!state_.Dragging)
        return;
    state_.Dragging = false;
    menuNode_ = -1;
    // The drag's steps lie on top of the history. Each is undone here and, made obsolete,
    // dropped by the stack's undo, which leaves nothing to redo. The drag draws itself.
    const QScopedValueRollback<bool> gesture(gestureStep_, true);
    QUndoStack& history = document_->history();
    while (history.index() > 0) {
        auto* top = const_cast<QUndoCommand*>(history.command(history.index() - 1));
        if (!isStepOf(top, dragSerial_))
            break;
        top->undo();
        top->setObsolete(true);
        history.undo();
    }
    DrawEdges();
}

void TForm1::createDeleteCommands()
{
    auto* action = new QAction(QStringLiteral("Node löschen"), this);
    action->setObjectName(QStringLiteral("NodeLoeschenAction"));
    action->setShortcut(QKeySequence(Qt::Key_Delete));
    addAction(action);
    connect(action, &QAction::triggered, this, [this] {
        const int32_t k = nodeAt(QCursor::pos());
        if (k >= 0)
            document_->deleteNode(k);
    });
}

int32_t TForm1::nodeAt(QPoint globalPos) const
{
    const PointerRouter::Hit hit = router_->hitTest(panelClient_->mapFromGlobal(globalPos));
    return hit.node ? hit.node->record().Number : -1;
}

void TForm1::showNodeMenu(int32_t k, QPoint globalPos)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("NodeMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The entries act on the network as it was when the menu opened, or not at all.
    const uint64_t revision = document_->revision();
    const auto unchanged = [this, revision] { return document_->revision() == revision; };
    menu->addAction(QStringLiteral("Node löschen"), this, [this, k, unchanged] {
        if (unchanged())
            document_->deleteNode(k);
    });
    // One entry per neighbour, in the order of the node's links.
    std::vector<int32_t> neighbours;
    for (const graph::TEdge& e : document_->nodes()[k].Edges)
        if (std::find(neighbours.begin(), neighbours.end(), e.Target) == neighbours.end())
            neighbours.push_back(e.Target);
    for (int32_t t : neighbours) {
        menu->addAction(QStringLiteral("Verbindung zu %1 löschen").arg(t), this, [this, k, t, unchanged] {
            if (unchanged())
                document_->deleteLink(k, t);
        });
    }
    menu->popup(globalPos);
}
