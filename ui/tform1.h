#pragma once
// The program's one window: the drawing panel with its cells, links and nodes, the list
// view for tables, the tool bar and the shading scroll bar. It owns the network and the
// search state; every handler runs to its end on the GUI thread.

#include "graph/analysis.h"
#include "graph/nodegraph.h"
#include "graph/pathsearch.h"
#include "graph/resulttable.h"
#include "parkednodes.h"
#include "pointerrouting.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace Ui {
class TForm1;
}

namespace document {
struct Network;
}

class CellGrid;
class QMenu;
class QUndoCommand;
class QUndoStack;
class EdgeOverlay;
class ResultTableModel;
class RouteHighlight;
class TCell;
class TNode;

class TForm1 : public QWidget, public PointerHandlers {
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Tool bar, scroll bar and list view.
    void ToolButton1Click();
    void TB_findPathClick();
    void TB_StoemeClick();
    void sb_ZellenChange();
    void B_DataDeleteClick();

    // Cell grid.
    void CreateCellGrid();
    void CellMouseMove(TCell& cell, ShiftState shift, int x, int y) override;
    void CellMouseUp(TCell& cell, Qt::MouseButton button, ShiftState shift, int x, int y) override;
    void ShowCellInfo(TCell& cell);

    // Links.
    void CreateOverlay();
    void DrawEdges();

    // Nodes and their gestures.
    void CreateNode();
    void NodeMouseDown(TNode& node, Qt::MouseButton button, ShiftState shift, int x, int y) override;
    void NodeMouseMove(TNode& node, ShiftState shift, int x, int y) override;
    void NodeMouseUp(TNode& node, Qt::MouseButton button, ShiftState shift, int x, int y) override;
    void ReleasedOffNodes() override;
    void LinkDragCancelled() override;

    Ui::TForm1& ui() { return *ui_; }
    QWidget* panelClient() const { return panelClient_; }
    CellGrid& grid() const { return *grid_; }
    EdgeOverlay& overlay() const { return *Overlay; }
    PointerRouter& router() const { return *router_; }
    const graph::ResultTable& shownTable() const { return table_; }
    TNode* nodeWidget(int32_t index) const { return nodeWidgets_[static_cast<size_t>(index)]; }
    RouteHighlight& routes() const { return *routes_; }

    // Opens a network file into the window, replacing the network and the cells; on a bad
    // file shows a German message naming it and keeps everything as it was.
    bool openFile(const QString& path);
    // Writes the network and the cells to `path`; a failure says so and changes nothing.
    bool saveFile(const QString& path);
    // The file commands: each asks what it needs through Qt's dialogs.
    void TB_OeffnenClick();
    bool TB_SpeichernClick();
    bool TB_SpeichernUnterClick();
    // The file last opened or saved, empty before.
    const QString& currentFile() const { return currentFile_; }
    // Changes since then that closing or opening another file would lose.
    bool hasUnsavedChanges() const;

    // The edit operations that keep Nodes and the node widgets in step. They change the
    // network only; the caller reports the change (networkChanged, cellsChanged).
    TNode& addNode(int32_t left, int32_t top, int32_t size);
    void connectNodes(int32_t a, int32_t b);
    // Every node goes, its widget destroyed.
    void removeAllNodes();
    // Every node goes, its widget kept hidden, for putting all back with restoreAllNodes.
    ParkedNodes parkAllNodes();
    void restoreAllNodes(ParkedNodes parked);
    // Node k goes; the nodes behind it take the next lower numbers.
    graph::Nodes::RemovedNode removeNode(int32_t k);
    void insertNode(graph::Nodes::RemovedNode removed);
    graph::Nodes::RemovedLink unlinkNodes(int32_t a, int32_t b, int32_t occurrence);
    void relinkNodes(const graph::Nodes::RemovedLink& removed);
    void moveNode(int32_t k, int32_t left, int32_t top);
    void resizeNode(int32_t k, int32_t size);
    void setCellValue(TCell& cell, int32_t value);
    // Back to the start value, looking as it did before any shading.
    void resetCell(TCell& cell);
    void setCellValue(int index, int32_t value);
    void resetCell(int index);
    // Every cell's Value, row by row.
    std::vector<int32_t> cellValues() const;

    // Every change to the network (nodes, positions, sizes, links) or to the cell values
    // passes through one of these, so that whatever depends on them can follow.
    void networkChanged();
    void cellsChanged();
    // Grows with every network change; a result taken at one revision describes it only.
    uint64_t networkRevision() const { return networkRevision_; }

    // The history of edits. Every gesture that changes the network or the cells pushes one
    // step; undo and redo redraw what the step changed and withdraw the results shown
    // from before, when the network changed.
    QUndoStack& history() const { return *history_; }
    void undo();
    void redo();
    // Pushes an edit's step; a Shift stroke still open ends first unless it is one of its cells.
    void pushEdit(QUndoCommand* command);
    // Ends the Shift stroke under way: the next shaded cell starts a new step.
    void endShadeStroke() { ++shadeStroke_; }

    // Deleting, from the node's context menu or the Delete key.
    void deleteNode(int32_t k);
    void deleteLink(int32_t a, int32_t b);
    // The node under the pointer, as the Delete key finds it, or -1.
    int32_t nodeAt(QPoint globalPos) const;
    // The context menu of node k at a screen position: delete it, or one of its links.
    void showNodeMenu(int32_t k, QPoint globalPos);
    // The sum labels and the analysis table stop showing results of another network.
    void withdrawResults();

    // The network, the search state and the window-lifetime values.
    graph::Nodes Nodes;
    graph::PathSearch Search{Nodes};
    int GridColumns = 0;
    int GridRows = 0;
    int CellCounter = 0;
    int LastX = 0;
    int LastY = 0;
    bool Dragging = false;
    int32_t DragSource = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void showTable();
    void showStartTable();
    void layOutToolBar();
    void createFileCommands();
    void createHistoryCommands();
    void createDeleteCommands();
    TNode& makeNodeWidget(int32_t index);
    // Shows node's row sum, its label routed like every child of the panel.
    void showSumLabel(TNode& node);
    void afterHistoryStep(uint64_t revisionBefore);
    void loadNetwork(const document::Network& network);
    // Offers to save unsaved changes; false when the user cancels (or saving fails).
    bool maybeSave();
    void setCurrentFile(const QString& path);
    void setModified(bool modified);

    std::unique_ptr<Ui::TForm1> ui_;
    QWidget* panelClient_ = nullptr;   // ZeichenPanel's client area, inside its sunken edge
    CellGrid* grid_ = nullptr;
    EdgeOverlay* Overlay = nullptr;
    PointerRouter* router_ = nullptr;
    ResultTableModel* model_ = nullptr;
    std::vector<TNode*> nodeWidgets_;  // in Nodes order
    graph::ResultTable table_;
    uint64_t networkRevision_ = 0;
    QString currentFile_;
    QUndoStack* history_ = nullptr;  // its clean state is the file's: shown as the title's mark
    uint64_t dragSerial_ = 0;   // one per press on a node: a drag's moves fold into one step
    uint64_t shadeStroke_ = 0;  // one per Shift stroke: its cells fold into one step
    int32_t menuNode_ = -1;     // the node a right press landed on
    bool analysisShown_ = false;  // the list view holds an analysis table
    // Last, so it goes first: it calls into the window and must not outlive its members.
    std::unique_ptr<RouteHighlight> routes_;
};
