// Deleting nodes and links: a node's context menu after a right click on it, and the
// Delete key over a node. Both are undo steps; results shown from before are withdrawn.

#include "editcommands.h"
#include "node.h"
#include "tform1.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>

void TForm1::createDeleteCommands()
{
    auto* action = new QAction(QStringLiteral("Node löschen"), this);
    action->setObjectName(QStringLiteral("NodeLoeschenAction"));
    action->setShortcut(QKeySequence(Qt::Key_Delete));
    addAction(action);
    connect(action, &QAction::triggered, this, [this] {
        const int32_t k = nodeAt(QCursor::pos());
        if (k >= 0)
            deleteNode(k);
    });
}

int32_t TForm1::nodeAt(QPoint globalPos) const
{
    const PointerRouter::Hit hit = router_->hitTest(panelClient_->mapFromGlobal(globalPos));
    return hit.node ? hit.node->record().Number : -1;
}

void TForm1::deleteNode(int32_t k)
{
    pushEdit(new DeleteNodeCommand(*this, k));
    withdrawResults();
    panelClient_->update();
    DrawEdges();
}

void TForm1::deleteLink(int32_t a, int32_t b)
{
    // Of several links between the two, the one made last goes first.
    pushEdit(new DeleteLinkCommand(*this, a, b, Nodes.linkCount(a, b) - 1));
    withdrawResults();
    DrawEdges();
}

void TForm1::showNodeMenu(int32_t k, QPoint globalPos)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("NodeMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The entries act on the network as it was when the menu opened, or not at all.
    const uint64_t revision = networkRevision_;
    menu->addAction(QStringLiteral("Node löschen"), this, [this, k, revision] {
        if (networkRevision_ == revision)
            deleteNode(k);
    });
    // One entry per neighbour, in the order of the node's links.
    std::vector<int32_t> neighbours;
    for (const graph::TEdge& e : Nodes[k].Edges)
        if (std::find(neighbours.begin(), neighbours.end(), e.Target) == neighbours.end())
            neighbours.push_back(e.Target);
    for (int32_t t : neighbours) {
        menu->addAction(QStringLiteral("Verbindung zu %1 löschen").arg(t), this, [this, k, t, revision] {
            if (networkRevision_ == revision)
                deleteLink(k, t);
        });
    }
    menu->popup(globalPos);
}
