// The window's edit operations: the only places that add, link and remove nodes or set a
// cell's value, so that Nodes, the node widgets and the cells never disagree. Gestures and
// the file loader go through them.

#include "cell.h"
#include "node.h"
#include "tform1.h"

TNode& TForm1::addNode(int32_t left, int32_t top, int32_t size)
{
    graph::NodeRecord& record = Nodes.add(left, top);
    record.Size = size;
    graph::UpdateCenter(record);
    auto* node = new TNode(panelClient_, record);
    node->show();
    node->raise();  // later nodes lie above earlier ones
    router_->watch(node);
    router_->watch(node->SumLabel());
    nodeWidgets_.push_back(node);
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
    for (TNode* node : nodeWidgets_)
        delete node;
    nodeWidgets_.clear();
    Nodes.clear();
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

std::vector<int32_t> TForm1::cellValues() const
{
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(grid_->cellCount()));
    for (int i = 0; i < grid_->cellCount(); ++i)
        values.push_back(grid_->cell(i).Value);
    return values;
}
