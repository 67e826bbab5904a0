/*
 * Carries out each edit on the records and their widgets together, which share one index, and sets
 * the cells of the grid. A network edit changes the data first, then names the change, and ends in
 * changed(), which raises the revision. Inside a Reset the named changes are held back, and the
 * outermost one announces the whole when it ends; signals about renumbering and placed widgets
 * still go out at once. Removing nodes or inserting one clears the search first, since it can hold
 * references to records.
 */
#include "networkeditor.h"

#include "ui/panel/cell.h"
#include "document/networkfile.h"
#include "graph/pathsearch.h"
#include "ui/panel/node.h"
#include "ui/panel/panelrebuild.h"

#include <algorithm>

NetworkEditor::NetworkEditor(graph::Nodes& nodes, graph::PathSearch& search, QWidget& panel, CellGrid& grid,
                             QObject* parent)
    : QObject(parent), nodes_(nodes), search_(search), panel_(panel), grid_(grid)
{
}

NetworkEditor::~NetworkEditor()
{
    // The search, the records and the panel belong to others and must still be alive here; the
    // panel is also the widgets' parent and would otherwise have deleted them already.
    search_.clear();
    for (TNode* node : widgets_)
        delete node;
}

void NetworkEditor::changed()
{
    // The revision grows even inside a Reset, where no signal goes out, so a result taken earlier
    // can still be told from a current one.
    ++revision_;
    if (announces())
        emit networkChanged();
}

NetworkEditor::Reset::Reset(NetworkEditor& editor) : editor_(editor)
{
    ++editor_.resetDepth_;
}

NetworkEditor::Reset::~Reset()
{
    // Resets nest: load holds one while removeAllNodes opens another, so the depth goes 1, 2, 1
    // without a signal, and only the drop to 0 announces.
    if (--editor_.resetDepth_ > 0)
        return;
    emit editor_.networkReset();
    emit editor_.networkChanged();
    if (!editor_.cellsInReset_)
        return;
    // Lowered before the signal, so that a Reset opened by a listener starts without it.
    editor_.cellsInReset_ = false;
    std::vector<int> cells(static_cast<size_t>(editor_.grid_.cellCount()));
    for (int i = 0; i < editor_.grid_.cellCount(); ++i)
        cells[static_cast<size_t>(i)] = i;
    emit editor_.cellsChanged(cells);
}

TNode& NetworkEditor::addNode(int32_t left, int32_t top, int32_t size)
{
    graph::NodeRecord& record = nodes_.add(left, top);
    // The size and centre are set before the widget is made, because the widget is built from this
    // record.
    record.Size = size;
    graph::UpdateCenter(record);
    TNode& node = makeNodeWidget(nodes_.count() - 1);
    if (announces())
        emit nodeInserted(nodes_.count() - 1);
    changed();
    return node;
}

TNode& NetworkEditor::makeNodeWidget(int32_t index)
{
    // The record must already stand at this index. For index 1 among three widgets, the new one
    // goes under the old widget 1, which then becomes number 2.
    auto* node = new TNode(&panel_, nodes_[index]);
    node->show();
    // Later nodes lie above earlier ones, wherever the node comes back.
    const auto at = widgets_.begin() + index;
    if (at == widgets_.end())
        node->raise();
    else
        node->stackUnder(*at);
    // Inserting invalidates the iterator, so the stacking above has to be done by now.
    widgets_.insert(at, node);
    emit widgetPlaced(node);
    return *node;
}

void NetworkEditor::connectNodes(int32_t a, int32_t b)
{
    nodes_.Connect(a, b);
    if (announces())
        emit linksAdded({{a, b}});
    changed();
}

graph::Nodes::RemovedLink NetworkEditor::unlinkNodes(int32_t a, int32_t b, int32_t occurrence)
{
    // The result is what relinkNodes needs to put the same link back; undo depends on keeping it.
    graph::Nodes::RemovedLink removed = nodes_.unlink(a, b, occurrence);
    if (announces())
        emit linksRemoved({{a, b}});
    changed();
    return removed;
}

void NetworkEditor::relinkNodes(const graph::Nodes::RemovedLink& removed)
{
    nodes_.relink(removed);
    if (announces())
        emit linksAdded({{removed.a, removed.b}});
    changed();
}

void NetworkEditor::removeAllNodes()
{
    const Reset reset(*this);
    // The search must not keep references to the nodes destroyed here.
    search_.clear();
    {
        const PanelRebuild rebuild(panel_);
        // Widgets refer to their records, so they go before takeAll empties the list.
        for (TNode* node : widgets_)
            delete node;
    }
    widgets_.clear();
    // Counted before the records go, since the renumbering needs one -1 for each old index.
    const int32_t gone = nodes_.count();
    nodes_.takeAll();
    emit nodeIndicesChanged(graph::Renumbering{std::vector<int32_t>(static_cast<size_t>(gone), -1)});
    emit nodesRenumbered();
    changed();
}

ParkedNodes NetworkEditor::parkAllNodes()
{
    const Reset reset(*this);
    search_.clear();
    // Sent while the widgets are still on the panel and in the list, so listeners can let go of
    // them first.
    emit nodesAboutToPark();
    ParkedNodes parked;
    parked.holder = std::make_unique<QWidget>();
    {
        const PanelRebuild rebuild(panel_);
        for (TNode* node : widgets_)
            node->park(parked.holder.get());
    }
    parked.widgets = std::move(widgets_);
    // A vector that was moved from has no guaranteed content; clearing makes it surely empty.
    widgets_.clear();
    const int32_t gone = nodes_.count();
    parked.taken = nodes_.takeAll();
    emit nodeIndicesChanged(graph::Renumbering{std::vector<int32_t>(static_cast<size_t>(gone), -1)});
    emit nodesRenumbered();
    changed();
    return parked;
}

void NetworkEditor::restoreAllNodes(ParkedNodes parked)
{
    // Expects a panel without nodes: the widget list is replaced below, and widgets still in it
    // would be neither shown in order nor deleted.
    const Reset reset(*this);
    nodes_.restoreAll(std::move(parked.taken));
    {
        const PanelRebuild rebuild(panel_);
        // Each comes back above the ones before it, as they were made.
        for (TNode* node : parked.widgets) {
            node->setParent(&panel_);
            // Changing the parent hides a widget, so each must be shown again.
            node->show();
        }
    }
    widgets_ = std::move(parked.widgets);
    changed();
}

graph::Nodes::RemovedNode NetworkEditor::removeNode(int32_t k)
{
    // Its neighbours lose their links to it; they are named by their indices after.
    std::vector<int32_t> neighbours;
    // Read before the node goes, while its edges exist. For k = 2, neighbours 1 and 4 are reported
    // as 1 and 3; a link to itself is skipped, and a neighbour joined twice appears twice.
    for (const graph::TEdge& e : nodes_[k].Edges)
        if (e.Target != k)
            neighbours.push_back(e.Target > k ? e.Target - 1 : e.Target);
    search_.clear();
    delete widgets_[static_cast<size_t>(k)];
    widgets_.erase(widgets_.begin() + k);
    graph::Nodes::RemovedNode removed = nodes_.remove(k);
    for (size_t i = static_cast<size_t>(k); i < widgets_.size(); ++i)
        widgets_[i]->renumbered();
    // The count is already one lower, so adding 1 gives the size before the removal. Listeners get
    // the index mapping first and can then read the neighbours' new numbers.
    emit nodeIndicesChanged(graph::Renumbering::removal(nodes_.count() + 1, k));
    emit nodesRenumbered();
    if (announces())
        emit nodeRemoved(k, neighbours);
    changed();
    return removed;
}

void NetworkEditor::insertNode(graph::Nodes::RemovedNode removed)
{
    search_.clear();
    // The index is copied out because the record is moved away on the next line.
    const int32_t k = removed.index;
    nodes_.insert(std::move(removed));
    makeNodeWidget(k);
    // Starts behind k, whose widget was just made with its number; the later ones each moved up by
    // one.
    for (size_t i = static_cast<size_t>(k) + 1; i < widgets_.size(); ++i)
        widgets_[i]->renumbered();
    emit nodeIndicesChanged(graph::Renumbering::insertion(nodes_.count() - 1, k));
    emit nodesRenumbered();
    if (announces())
        emit nodeInserted(k);
    changed();
}

void NetworkEditor::moveNode(int32_t k, int32_t left, int32_t top)
{
    graph::NodeRecord& n = nodes_[k];
    n.Left = left;
    n.Top = top;
    graph::UpdateCenter(n);
    // The bounds are applied without arguments, so the record must hold the new corner by now.
    nodeWidget(k)->applyBounds();
    showSumLabel(k);
    if (announces())
        emit nodesMoved({k});
    changed();
}

void NetworkEditor::moveNodes(const std::vector<QPoint>& topLefts, const std::vector<int32_t>& sizes)
{
    // `topLefts` needs an entry for every node, and `sizes` must be empty or as long. Old values
    // are compared before they are overwritten; a node that keeps its corner but changes size is
    // listed only as resized, though its centre is worked out anew. The revision grows even when
    // both lists stay empty.
    std::vector<int32_t> moved, resized;
    {
        const PanelRebuild rebuild(panel_);
        for (int32_t k = 0; k < nodes_.count(); ++k) {
            graph::NodeRecord& n = nodes_[k];
            const QPoint at = topLefts[static_cast<size_t>(k)];
            if (at != QPoint(n.Left, n.Top))
                moved.push_back(k);
            if (!sizes.empty() && sizes[static_cast<size_t>(k)] != n.Size)
                resized.push_back(k);
            n.Left = topLefts[static_cast<size_t>(k)].x();
            n.Top = topLefts[static_cast<size_t>(k)].y();
            if (!sizes.empty())
                n.Size = sizes[static_cast<size_t>(k)];
            graph::UpdateCenter(n);
            nodeWidget(k)->applyBounds();
            showSumLabel(k);
        }
    }
    if (announces()) {
        if (!moved.empty())
            emit nodesMoved(moved);
        if (!resized.empty())
            emit nodesResized(resized);
    }
    changed();
}

void NetworkEditor::resizeNode(int32_t k, int32_t size)
{
    graph::NodeRecord& n = nodes_[k];
    n.Size = size;
    graph::UpdateCenter(n);
    TNode& node = *nodeWidget(k);
    node.applyBounds();
    node.update();
    if (announces())
        emit nodesResized({k});
    changed();
}

void NetworkEditor::load(const document::Network& network)
{
    // Positions and sizes by the file's rule; the widgets and links are made from them.
    graph::Nodes placed;
    document::toGraph(network, placed);
    // One new network, announced once.
    const Reset reset(*this);
    {
        const PanelRebuild rebuild(panel_);
        // Opens a Reset of its own inside this one, so clearing the old nodes announces no
        // separate network.
        removeAllNodes();
        for (int32_t i = 0; i < placed.count(); ++i) {
            TNode& node = addNode(placed[i].Left, placed[i].Top, placed[i].Size);
            // The file's name for the node stays with it, through deletions and their undo.
            node.record().Label = placed[i].Label;
            // The label is set after the widget was made, so the widget has to be told again.
            node.renumbered();
        }
    }
    // Links name nodes by index, so they wait until every node exists.
    for (const graph::Nodes::Link& link : network.links)
        connectNodes(link.a, link.b);
    // Values beyond the grid are ignored: 100 values on 81 cells set 81.
    const int cells = std::min(grid_.cellCount(), static_cast<int>(network.cells.size()));
    // Cells at the start value look as at start-up; the file cannot tell them apart.
    for (int i = 0; i < cells; ++i) {
        const int32_t value = network.cells[static_cast<size_t>(i)];
        if (value == document::CellStartValue)
            resetCell(i);
        else
            setCellValue(i, value);
    }
}

void NetworkEditor::showSumLabel(int32_t k)
{
    // A node analysed by no analysis yet (fewer than two nodes fill no Results) has no sum.
    if (nodes_[k].Results.empty())
        return;
    TNode& node = *nodeWidget(k);
    if (node.ShowSumLabel(&panel_))
        emit widgetPlaced(node.SumLabel());
}

void NetworkEditor::withdrawSums()
{
    for (int32_t i = 0; i < nodes_.count(); ++i) {
        // Emptying Results also keeps a later moveNode from bringing the old sum back, since
        // showSumLabel stops at a node without them.
        nodes_[i].Results.clear();
        nodeWidget(i)->hideSumLabel();
    }
}

void NetworkEditor::setCellValue(int index, int32_t value)
{
    TCell& cell = grid_.cell(index);
    cell.Value = value;
    cell.rePaint();
    // Cells are outside the network's revision, so changed() is not called. Inside a Reset the
    // flag stands in for the signal, and the end names every cell, not just those set.
    if (announces())
        emit cellsChanged({index});
    else
        cellsInReset_ = true;
}

void NetworkEditor::resetCell(int index)
{
    TCell& cell = grid_.cell(index);
    cell.Value = TCell::StartValue;
    cell.paintUnshaded();
    if (announces())
        emit cellsChanged({index});
    else
        cellsInReset_ = true;
}

std::vector<int32_t> NetworkEditor::cellValues() const
{
    // Position i belongs to cell i, the same order in which load reads a file's values.
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(grid_.cellCount()));
    for (int i = 0; i < grid_.cellCount(); ++i)
        values.push_back(grid_.cell(i).Value);
    return values;
}
