// The window's handlers for nodes: creating one where the pointer was last seen over the
// grid, and the drags that move (plain), link (Alt) and resize (Ctrl) it.

#include "edgeoverlay.h"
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
    addNode(LastX - graph::halfOf(20), LastY - graph::halfOf(20), 20);
    networkChanged();
}

void TForm1::NodeMouseDown(TNode& node, Qt::MouseButton, ShiftState, int, int)
{
    Dragging = true;
    DragSource = node.record().Number;
}

void TForm1::NodeMouseMove(TNode& node, ShiftState shift, int x, int y)
{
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
        const int32_t before = n.Size;
        if (y > half && n.Size < MaxSize)
            ++n.Size;
        else if (y < half && n.Size > MinSize)
            --n.Size;
        if (n.Size != before)
            networkChanged();
        node.applyBounds();
        graph::UpdateCenter(n);
        node.repaint();
    } else {
        const int32_t top = p.y() - graph::halfOf(n.Size);
        const int32_t left = p.x() - graph::halfOf(n.Size);
        if (top != n.Top || left != n.Left)
            networkChanged();
        n.Top = top;
        n.Left = left;
        node.applyBounds();
    }
    graph::UpdateCenter(n);
    if (!n.Results.empty())
        node.ShowSumLabel(panelClient_);
}

void TForm1::NodeMouseUp(TNode& node, Qt::MouseButton, ShiftState, int x, int y)
{
    const graph::NodeRecord& n = node.record();
    const QPoint p(n.Left + x, n.Top + y);
    // Only a drag that a press on a node started can link: a stray release links nothing.
    const bool linking = Dragging;
    Dragging = false;
    // The last-created node whose square (not its circle) holds the release point.
    for (int32_t i = Nodes.count() - 1; i >= 0; --i) {
        const graph::NodeRecord& candidate = Nodes[i];
        const QRect square(candidate.Left, candidate.Top, candidate.Size, candidate.Size);
        if (square.contains(p)) {
            if (linking && i != DragSource && DragSource < Nodes.count()) {
                connectNodes(DragSource, i);
                networkChanged();
            }
            break;
        }
    }
    DrawEdges();
}

void TForm1::ReleasedOffNodes()
{
    // Any release ends a drag, whichever button started it.
    Dragging = false;
}
