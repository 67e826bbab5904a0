// The window's handlers for nodes: creating one where the pointer was last seen over the
// grid, and the drags that move (plain), link (Alt) and resize (Ctrl) it.

#include "edgeoverlay.h"
#include "editcommands.h"
#include "node.h"
#include "tform1.h"

namespace {

constexpr int32_t MinSize = 15;
constexpr int32_t MaxSize = 200;

QPoint centreOf(const graph::NodeRecord& n)
{
    return QPoint(n.Left + graph::halfOf(n.Size), n.Top + graph::halfOf(n.Size));
}

}  // namespace

void TForm1::CreateNode()
{
    pushEdit(new CreateNodeCommand(*this, LastX - graph::halfOf(20), LastY - graph::halfOf(20), 20));
}

void TForm1::NodeMouseDown(TNode& node, Qt::MouseButton button, ShiftState, int, int)
{
    Dragging = true;
    DragSource = node.record().Number;
    ++dragSerial_;
    endShadeStroke();
    menuNode_ = button == Qt::RightButton ? DragSource : -1;
}

void TForm1::NodeMouseMove(TNode& node, ShiftState shift, int x, int y)
{
    // The pointer is off the grid.
    endShadeStroke();
    if (!Dragging)
        return;
    // Redrawn before the node changes, so during a drag the links trail it by one move.
    DrawEdges();
    graph::NodeRecord& n = node.record();
    const QPoint p(n.Left + x, n.Top + y);
    if (shift.has(Qt::AltModifier)) {
        Overlay->drawRubberBand(centreOf(n), p);
    } else if (shift.has(Qt::ControlModifier)) {
        const int32_t half = graph::halfOf(n.Size);
        int32_t size = n.Size;
        if (y > half && size < MaxSize)
            ++size;
        else if (y < half && size > MinSize)
            --size;
        if (size != n.Size)
            pushEdit(new ResizeNodeCommand(*this, n.Number, n.Size, size, dragSerial_));
        node.applyBounds();
        graph::UpdateCenter(n);
        node.repaint();
    } else {
        const int32_t top = p.y() - graph::halfOf(n.Size);
        const int32_t left = p.x() - graph::halfOf(n.Size);
        // The step's redo places the node, its centre and its sum label.
        if (top != n.Top || left != n.Left)
            pushEdit(new MoveNodeCommand(*this, n.Number, QPoint(n.Left, n.Top), QPoint(left, top), dragSerial_));
        return;
    }
    graph::UpdateCenter(n);
    if (!n.Results.empty())
        showSumLabel(node);
}

void TForm1::NodeMouseUp(TNode& node, Qt::MouseButton button, ShiftState, int x, int y)
{
    const graph::NodeRecord& n = node.record();
    const QPoint p(n.Left + x, n.Top + y);
    // Only a drag that a press on a node started can link: a stray release links nothing.
    const bool linking = Dragging;
    Dragging = false;
    // A right press and release on the same node, that links nothing, asks what to delete.
    const int32_t menuNode = button == Qt::RightButton && menuNode_ == n.Number ? n.Number : -1;
    const int32_t links = static_cast<int32_t>(Nodes.links().size());
    menuNode_ = -1;
    // The last-created node whose square (not its circle) holds the release point.
    for (int32_t i = Nodes.count() - 1; i >= 0; --i) {
        const graph::NodeRecord& candidate = Nodes[i];
        const QRect square(candidate.Left, candidate.Top, candidate.Size, candidate.Size);
        if (square.contains(p)) {
            if (linking && i != DragSource && DragSource < Nodes.count()) {
                pushEdit(new LinkCommand(*this, DragSource, i));
            }
            break;
        }
    }
    DrawEdges();
    if (menuNode >= 0 && links == static_cast<int32_t>(Nodes.links().size()))
        showNodeMenu(menuNode, node.mapToGlobal(QPoint(x, y)));
}

void TForm1::ReleasedOffNodes()
{
    menuNode_ = -1;
    // Any release ends a drag, whichever button started it.
    Dragging = false;
}
