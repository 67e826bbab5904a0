#pragma once
// The one owner of every edit to the drawing: it adds, links, moves, resizes and removes
// nodes and sets cell values, keeping Nodes, the node widgets on the panel, their sum labels
// and the cells in step. Gestures, the undo steps and the file loader all go through it, and
// it announces each change itself, so that no caller has to remember to tell whatever
// follows the network (the window's links and results, the route highlight, the history).

#include "graph/incrementalanalysis.h"
#include "graph/nodegraph.h"
#include "ui/panel/parkednodes.h"

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <vector>

namespace document {
struct Network;
}
namespace graph {
class PathSearch;
}

class CellGrid;
class TNode;
class QWidget;

class NetworkEditor : public QObject {
    Q_OBJECT

public:
    // Edits `nodes` and keeps `search` from holding a node that goes; node widgets are made
    // on `panel`, the panel the cells of `grid` lie on.
    NetworkEditor(graph::Nodes& nodes, graph::PathSearch& search, QWidget& panel, CellGrid& grid,
                  QObject* parent = nullptr);
    // The node widgets go first: they refer to records in Nodes.
    ~NetworkEditor() override;

    const graph::Nodes& nodes() const { return nodes_; }
    // The widget of node `index`, in Nodes order.
    TNode* nodeWidget(int32_t index) const { return widgets_[static_cast<size_t>(index)]; }
    // Grows with every network change; a result taken at one revision describes it only.
    uint64_t revision() const { return revision_; }

    // Nodes and links. Each announces networkChanged once it is done.
    TNode& addNode(int32_t left, int32_t top, int32_t size);
    void connectNodes(int32_t a, int32_t b);
    // Removes the occurrence-th (from 0, in the order made) of the links between a and b.
    graph::Nodes::RemovedLink unlinkNodes(int32_t a, int32_t b, int32_t occurrence);
    void relinkNodes(const graph::Nodes::RemovedLink& removed);
    // Node k goes; the nodes behind it take the next lower numbers.
    graph::Nodes::RemovedNode removeNode(int32_t k);
    void insertNode(graph::Nodes::RemovedNode removed);
    // Places node k's top-left corner; its sum label, when shown, moves with it.
    void moveNode(int32_t k, int32_t left, int32_t top);
    void resizeNode(int32_t k, int32_t size);
    // Places every node's top-left corner, `topLefts` in Nodes order, as one change; with
    // `sizes` (likewise in Nodes order) each node takes its size too.
    void moveNodes(const std::vector<QPoint>& topLefts, const std::vector<int32_t>& sizes = {});
    // Every node goes, its widget destroyed.
    void removeAllNodes();
    // Every node goes, its widget kept hidden, for putting all back with restoreAllNodes.
    ParkedNodes parkAllNodes();
    void restoreAllNodes(ParkedNodes parked);
    // The file's nodes, links and cell values replace the drawing.
    void load(const document::Network& network);

    // The analysis results the nodes show: node k's row sum in its label, after its row;
    // nothing for a node without Results.
    void showSumLabel(int32_t k);
    // Every node's results and sum label go, until the next analysis.
    void withdrawSums();

    // The cells, by index row by row.
    void setCellValue(int index, int32_t value);
    // Back to the start value, looking as it did before any shading.
    void resetCell(int index);
    // Every cell's Value, row by row.
    std::vector<int32_t> cellValues() const;

    // While one lives, the edits make one new network: they announce nothing of their own,
    // and its end announces networkReset, then networkChanged, and cellsChanged once for
    // every cell when it set any.
    class Reset {
    public:
        explicit Reset(NetworkEditor& editor);
        ~Reset();
        Reset(const Reset&) = delete;
        Reset& operator=(const Reset&) = delete;

    private:
        NetworkEditor& editor_;
    };

signals:
    // Nodes, positions, sizes or links changed: after every change, following the
    // announcement that says what changed.
    void networkChanged();
    // What changed, in Nodes indices of the network after the change.
    void nodesMoved(const std::vector<int32_t>& nodes);
    void nodesResized(const std::vector<int32_t>& nodes);
    void linksAdded(const std::vector<graph::Nodes::Link>& links);
    void linksRemoved(const std::vector<graph::Nodes::Link>& links);
    // A node came at `index` or went from it, with its links; the renumbering came before,
    // in nodeIndicesChanged. An appended node renumbers nothing. `neighbours` lost their
    // links to the node that went.
    void nodeInserted(int32_t index);
    void nodeRemoved(int32_t index, const std::vector<int32_t>& neighbours);
    // A new network replaced the one before (a file opened, the panel cleared or brought
    // back): nothing of the last one's results carries over, and no other announcement
    // names its parts.
    void networkReset();
    // Cells were set or reset, by index row by row.
    void cellsChanged(const std::vector<int>& cells);
    // Nodes went or came back between others: an index taken before (a drag's source, an
    // open menu's node) may name another node now, or none.
    void nodesRenumbered();
    // Where the nodes from before such a change are now (comes before nodesRenumbered): for
    // what keeps results of nodes by index across edits.
    void nodeIndicesChanged(const graph::Renumbering& renumbering);
    // A node widget or a sum label was put on the panel: the pointer must reach it.
    void widgetPlaced(QWidget* widget);
    // Every node is about to leave the panel without being destroyed: to the pointer they
    // are gone, as if they had been.
    void nodesAboutToPark();

private:
    TNode& makeNodeWidget(int32_t index);
    void changed();
    // Whether an edit announces what it changed: not inside a Reset.
    bool announces() const { return resetDepth_ == 0; }

    graph::Nodes& nodes_;
    graph::PathSearch& search_;
    QWidget& panel_;
    CellGrid& grid_;
    std::vector<TNode*> widgets_;  // in Nodes order
    uint64_t revision_ = 0;
    int resetDepth_ = 0;
    bool cellsInReset_ = false;  // a Reset under way set cells
};
