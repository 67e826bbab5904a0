#pragma once
// The network the window shows, with everything that belongs to it: the nodes (records, and
// their widgets through the editor), the links, the cells, the selection, the history of
// edits, the revision, the file it came from and whether that file is ours. Every edit goes
// through its editor or its history, and it announces what changed with the change named
// (nodes moved or resized, links added or removed, a node inserted or removed with the
// renumbering, cells), and one networkReset when a new network replaces the one before.
// The window, the views over the panel and the results owner listen to it instead of
// being called by each edit.

#include "graph/incrementalanalysis.h"
#include "graph/nodegraph.h"
#include "graph/pathsearch.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace document {
struct Network;
}

class CellGrid;
class NetworkEditor;
class QUndoCommand;
class QUndoStack;
class QWidget;

class NetworkDocument : public QObject {
    Q_OBJECT

public:
    // Node widgets are made on `panel`, the panel the cells of `grid` lie on.
    NetworkDocument(QWidget& panel, CellGrid& grid, QObject* parent = nullptr);
    // The history goes first, then the node widgets: both refer to the records.
    ~NetworkDocument() override;

    const graph::Nodes& nodes() const { return nodes_; }
    // For what writes a node's search fields and Results: the analysis and its owner.
    graph::Nodes& nodes() { return nodes_; }
    graph::PathSearch& search() { return search_; }
    const graph::PathSearch& search() const { return search_; }
    NetworkEditor& editor() const { return *editor_; }
    // Grows with every network change; a result taken at one revision describes it only.
    uint64_t revision() const;

    // The history of edits: every gesture that changes the network or the cells pushes one
    // step. A Shift stroke still open ends first unless the step is one of its cells.
    QUndoStack& history() const { return *history_; }
    void push(QUndoCommand* step);
    // Undo or redo, when the history can; each ends the Shift stroke under way.
    void undo();
    void redo();
    // The Shift stroke the next shaded cell folds into; ending it starts a new one.
    uint64_t shadeStroke() const { return shadeStroke_; }
    void endShadeStroke() { ++shadeStroke_; }

    // Deleting, one step each. Of several links between a and b, the one made last goes.
    void deleteNode(int32_t k);
    void deleteLink(int32_t a, int32_t b);

    // A file's network replaces the drawing, as one reset, with a history of its own.
    void load(const document::Network& network);

    // The file last opened or saved (empty before), and whether this program wrote it and
    // read it back whole: only then does Save write back to it, never to another tool's.
    const QString& currentFile() const { return currentFile_; }
    bool isOwnFile() const { return ownFile_; }
    bool savesInPlace() const { return !currentFile_.isEmpty() && ownFile_; }
    // The network now is the file's: the history's clean state is set here.
    void setCurrentFile(const QString& path, bool ownFile);
    // Changes since then that closing or opening another file would lose.
    bool hasUnsavedChanges() const;

    // The nodes selected, ascending; nodes that go leave it, and renumbering follows.
    const std::vector<int32_t>& selection() const { return selection_; }
    void setSelection(std::vector<int32_t> nodes);

signals:
    // Forwarded from the editor, in the order it makes them: what changed, then changed().
    void nodesMoved(const std::vector<int32_t>& nodes);
    void nodesResized(const std::vector<int32_t>& nodes);
    void linksAdded(const std::vector<graph::Nodes::Link>& links);
    void linksRemoved(const std::vector<graph::Nodes::Link>& links);
    void nodeInserted(int32_t index);
    void nodeRemoved(int32_t index, const std::vector<int32_t>& neighbours);
    void nodeIndicesChanged(const graph::Renumbering& renumbering);
    void reset();
    void cellsChanged(const std::vector<int>& cells);
    // Any change of nodes, positions, sizes or links, after the announcement naming it.
    void changed();
    void selectionChanged(const std::vector<int32_t>& selection);

private:
    void followRenumbering(const graph::Renumbering& renumbering);

    graph::Nodes nodes_;
    graph::PathSearch search_{nodes_};
    std::unique_ptr<NetworkEditor> editor_;
    std::unique_ptr<QUndoStack> history_;
    uint64_t shadeStroke_ = 0;  // one per Shift stroke: its cells fold into one step
    QString currentFile_;
    bool ownFile_ = true;
    std::vector<int32_t> selection_;
};
