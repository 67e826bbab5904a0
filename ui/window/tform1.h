#pragma once
// The program's one window: the drawing panel with its cells, links and nodes, the list
// view for tables, the tool bar and the shading scroll bar. It owns the network and the
// search state, lets the network editor make every change to them, and follows what the
// editor announces; every handler runs to its end on the GUI thread.
//
// Where its methods live:
//   tform1.cpp        construction, the tool bar, the analysis, undo and redo
//   cellgestures.cpp  the cell grid: shading strokes, new nodes' position, a cell's values
//   nodegestures.cpp  the nodes: create, move, link, resize, and delete by menu or key
//   filecommands.cpp  open, save, save as, the title and the question before losing changes
//
// It starts analyses and shows their progress; the results are AnalysisResults', and the
// features beyond the bar's own buttons (the fit, "Auswertung", the heat map) are objects of
// their own that add their buttons after them.

#include "graph/nodegraph.h"
#include "graph/pathsearch.h"
#include "graph/resulttable.h"
#include "pointerrouting.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TForm1;
}

namespace document {
struct Network;
}

class CellGrid;
class EdgeOverlay;
class NetworkEditor;
class QUndoCommand;
class QUndoStack;
class AnalysisResults;
class ResultTableModel;
class RouteHighlight;
class TCell;
class TNode;

class TForm1 : public QWidget, public PointerHandlers {
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Tool bar, scroll bar and list view (tform1.cpp).
    void ToolButton1Click();
    void TB_findPathClick();
    void TB_StoemeClick();
    void sb_ZellenChange();
    void B_DataDeleteClick();

    // Cell grid (cellgestures.cpp).
    void CreateCellGrid();
    void CellMouseMove(TCell& cell, ShiftState shift, int x, int y) override;
    void CellMouseUp(TCell& cell, Qt::MouseButton button, ShiftState shift, int x, int y) override;
    void ShowCellInfo(TCell& cell);

    // Links (tform1.cpp).
    void CreateOverlay();
    void DrawEdges();

    // Nodes and their gestures (nodegestures.cpp).
    void CreateNode();
    void NodeMouseDown(TNode& node, Qt::MouseButton button, ShiftState shift, int x, int y) override;
    void NodeMouseMove(TNode& node, ShiftState shift, int x, int y) override;
    void NodeMouseUp(TNode& node, Qt::MouseButton button, ShiftState shift, int x, int y) override;
    void ReleasedOffNodes() override;
    void LinkDragCancelled() override;
    // Escape during a drag: the node goes back to where the press found it, no link is
    // made, and the drag leaves no step.
    void cancelDrag();

    // Deleting, from the node's context menu or the Delete key: one undo step each, and the
    // results shown from before are withdrawn (nodegestures.cpp).
    void deleteNode(int32_t k);
    void deleteLink(int32_t a, int32_t b);
    // The context menu of node k at a screen position: delete it, or one of its links.
    void showNodeMenu(int32_t k, QPoint globalPos);

    // Files (filecommands.cpp).
    // Opens a network file into the window, replacing the network and the cells; on a bad
    // file shows a German message naming it and keeps everything as it was.
    bool openFile(const QString& path);
    // Writes the network and the cells to `path`; a failure says so and changes nothing.
    bool saveFile(const QString& path);
    // The file commands: each asks what it needs through Qt's dialogs.
    void TB_OeffnenClick();
    bool TB_SpeichernClick();
    bool TB_SpeichernUnterClick();
    // Whether Save writes back to the current file: not to one of another format.
    bool savesInPlace() const { return !currentFile_.isEmpty() && currentIsGraphMl_; }
    // The file last opened or saved, empty before.
    const QString& currentFile() const { return currentFile_; }
    // Changes since then that closing or opening another file would lose.
    bool hasUnsavedChanges() const;

    // The history of edits (tform1.cpp): every gesture that changes the network or the cells
    // pushes one step. Undo and redo withdraw the results shown from before when the network
    // changed.
    QUndoStack& history() const { return *history_; }
    void undo();
    void redo();

    // The parts of the window.
    Ui::TForm1& ui() { return *ui_; }
    QWidget* panelClient() const { return panelClient_; }
    CellGrid& grid() const { return *grid_; }
    EdgeOverlay& overlay() const { return *Overlay; }
    PointerRouter& router() const { return *router_; }
    NetworkEditor& editor() const { return *editor_; }
    RouteHighlight& routes() const { return *routes_; }
    AnalysisResults& results() const { return *results_; }
    const graph::ResultTable& shownTable() const { return table_; }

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
    void createEditor();
    // The tool buttons after the bar's own: the export, then each feature's own.
    void createFeatures();
    void layOutToolBar();
    void showTable();
    void showStartTable();
    // The list view shows the analysis just made.
    void showAnalysisTable();
    // The value shown for a cell follows the cell when a step or a stroke changes it.
    void followShownCell();

    // History (tform1.cpp).
    void createHistoryCommands();
    // Pushes an edit's step; a Shift stroke still open ends first unless it is one of its cells.
    void pushEdit(QUndoCommand* command);
    // Pushes a step that changes the network outside a gesture's own drawing, and follows it.
    void pushNetworkEdit(QUndoCommand* command);
    // Ends the Shift stroke under way: the next shaded cell starts a new step.
    void endShadeStroke() { ++shadeStroke_; }
    // Undo or redo, when the stack can.
    void historyStep(bool (QUndoStack::*can)() const, void (QUndoStack::*step)());
    // After an edit that changed the network outside a gesture's own drawing: the results
    // shown go, and the panel and its links are drawn anew.
    void refreshAfterNetworkEdit();
    // The analysis table stops showing results the editor withdrew.
    void withdrawTable();

    // Deleting and cancelling a drag (nodegestures.cpp).
    void createDeleteCommands();
    void createCancelDragCommand();
    // The node under the pointer, as the Delete key finds it, or -1.
    int32_t nodeAt(QPoint globalPos) const;

    // Files (filecommands.cpp).
    void createFileCommands();
    void loadNetwork(const document::Network& network);
    // Asks whether a drawing that does not fit the panel is fitted; true: fit it.
    bool askFit(const QString& path);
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
    graph::ResultTable table_;
    QString currentFile_;
    bool currentIsGraphMl_ = true;  // the current file is GraphML: Save writes it back
    QUndoStack* history_ = nullptr;  // its clean state is the file's: shown as the title's mark
    uint64_t dragSerial_ = 0;   // one per press on a node: a drag's moves fold into one step
    uint64_t shadeStroke_ = 0;  // one per Shift stroke: its cells fold into one step
    int32_t menuNode_ = -1;     // the node a right press landed on
    bool analysisShown_ = false;  // the list view holds an analysis table
    int shownCell_ = -1;          // the cell whose value the list view shows, or -1
    bool networkEdited_ = false;  // the editor announced a network change since last cleared
    // They go first, in the destructor: they refer to Nodes, Search, the table and the overlay.
    std::unique_ptr<NetworkEditor> editor_;
    std::unique_ptr<RouteHighlight> routes_;
    std::unique_ptr<AnalysisResults> results_;
};
