// The window's edit operations: the only places that add, link and remove nodes or set a
// cell's value, so that Nodes, the node widgets and the cells never disagree. Gestures and
// the file loader go through them, and so do the undo steps.

#include "cell.h"
#include "node.h"
#include "panelrebuild.h"
#include "tform1.h"

TNode& TForm1::addNode(int32_t left, int32_t top, int32_t size)
{
    graph::NodeRecord& record = Nodes.add(left, top);
    record.Size = size;
    graph::UpdateCenter(record);
    return makeNodeWidget(Nodes.count() - 1);
}

TNode& TForm1::makeNodeWidget(int32_t index)
{
    auto* node = new TNode(panelClient_, Nodes[index]);
    node->show();
    // Later nodes lie above earlier ones, wherever the node comes back.
    const auto at = nodeWidgets_.begin() + index;
    if (at == nodeWidgets_.end())
        node->raise();
    else
        node->stackUnder(*at);
    router_->watch(node);
    nodeWidgets_.insert(at, node);
    return *node;
}

void TForm1::connectNodes(int32_t a, int32_t b)
{
    Nodes.Connect(a, b);
}

void TForm1::removeAllNodes()
{
    // The search must not keep references to the nodes destroyed here.
    Search.clear();
    // A drag cannot outlive the node it started on.
    Dragging = false;
    {
        const PanelRebuild rebuild(*panelClient_);
        for (TNode* node : nodeWidgets_)
            delete node;
    }
    nodeWidgets_.clear();
    Nodes.takeAll();
}

ParkedNodes TForm1::parkAllNodes()
{
    Search.clear();
    Dragging = false;
    // To the pointer the nodes are gone, as if destroyed.
    router_->forgetNodes();
    ParkedNodes parked;
    parked.holder = std::make_unique<QWidget>();
    {
        const PanelRebuild rebuild(*panelClient_);
        for (TNode* node : nodeWidgets_)
            node->park(parked.holder.get());
    }
    parked.widgets = std::move(nodeWidgets_);
    nodeWidgets_.clear();
    parked.taken = Nodes.takeAll();
    return parked;
}

void TForm1::restoreAllNodes(ParkedNodes parked)
{
    Nodes.restoreAll(std::move(parked.taken));
    const PanelRebuild rebuild(*panelClient_);
    // Each comes back above the ones before it, as they were made.
    for (TNode* node : parked.widgets) {
        node->setParent(panelClient_);
        node->show();
    }
    nodeWidgets_ = std::move(parked.widgets);
}

graph::Nodes::RemovedNode TForm1::removeNode(int32_t k)
{
    Search.clear();
    // The drag's source may be this node or change its index.
    Dragging = false;
    delete nodeWidgets_[static_cast<size_t>(k)];
    nodeWidgets_.erase(nodeWidgets_.begin() + k);
    graph::Nodes::RemovedNode removed = Nodes.remove(k);
    for (size_t i = static_cast<size_t>(k); i < nodeWidgets_.size(); ++i)
        nodeWidgets_[i]->renumbered();
    return removed;
}

void TForm1::insertNode(graph::Nodes::RemovedNode removed)
{
    Search.clear();
    Dragging = false;
    const int32_t k = removed.index;
    Nodes.insert(std::move(removed));
    makeNodeWidget(k);
    for (size_t i = static_cast<size_t>(k) + 1; i < nodeWidgets_.size(); ++i)
        nodeWidgets_[i]->renumbered();
}

graph::Nodes::RemovedLink TForm1::unlinkNodes(int32_t a, int32_t b, int32_t occurrence)
{
    return Nodes.unlink(a, b, occurrence);
}

void TForm1::relinkNodes(const graph::Nodes::RemovedLink& removed)
{
    Nodes.relink(removed);
}

void TForm1::moveNode(int32_t k, int32_t left, int32_t top)
{
    graph::NodeRecord& n = Nodes[k];
    n.Left = left;
    n.Top = top;
    graph::UpdateCenter(n);
    TNode& node = *nodeWidgets_[static_cast<size_t>(k)];
    node.applyBounds();
    if (!n.Results.empty())
        showSumLabel(node);
}

void TForm1::showSumLabel(TNode& node)
{
    if (node.ShowSumLabel(panelClient_))
        router_->watch(node.SumLabel());
}

void TForm1::resizeNode(int32_t k, int32_t size)
{
    graph::NodeRecord& n = Nodes[k];
    n.Size = size;
    graph::UpdateCenter(n);
    TNode& node = *nodeWidgets_[static_cast<size_t>(k)];
    node.applyBounds();
    node.update();
}

void TForm1::setCellValue(TCell& cell, int32_t value)
{
    cell.Value = value;
    cell.rePaint();
}

void TForm1::resetCell(TCell& cell)
{
    cell.Value = TCell::StartValue;
    cell.paintUnshaded();
}

void TForm1::setCellValue(int index, int32_t value)
{
    setCellValue(grid_->cell(index), value);
}

void TForm1::resetCell(int index)
{
    resetCell(grid_->cell(index));
}

std::vector<int32_t> TForm1::cellValues() const
{
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(grid_->cellCount()));
    for (int i = 0; i < grid_->cellCount(); ++i)
        values.push_back(grid_->cell(i).Value);
    return values;
}
