#pragma once
// The program's one window: the drawing panel with its cells, links and nodes, the list
// view for tables, the tool bar and the shading scroll bar. The network, its search state
// and its history are the network document's; the window keeps the handlers of its
// controls, wires the parts, and follows what the document announces. Every handler runs
// to its end on the GUI thread.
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
#include "ui/editing/networkdocument.h"
#include "panelstate.h"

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
class QUndoCommand;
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

    // The network, its history and its file.
    NetworkDocument& document() const { return *document_; }
    Ui::TForm1& ui() { return *ui_; }
    // The parts of the window the document and the results are shown in.
    struct Parts {
        QWidget& panelClient;  // ZeichenPanel's client area, inside its sunken edge
        CellGrid& grid;
        EdgeOverlay& overlay;
        PointerRouter& router;
        RouteHighlight& routes;
        AnalysisResults& results;
        PanelState& state;
    };
    Parts parts();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void createDocument();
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
    // Pushes a gesture's step: the gesture draws what it changed itself, and the results
    // shown stay.
    void pushEdit(QUndoCommand* command);
    // After a change to the network that no gesture draws (undo, redo, the menu, a fit):
    // the results shown go, and the panel and its links are drawn anew.
    void refreshAfterNetworkEdit();
    // The analysis table stops showing results the results' owner withdrew.
    void withdrawTable();

    // The pointer leaves the nodes, or a link drag ends without a link (nodegestures.cpp).
    void ReleasedOffNodes() override;
    void LinkDragCancelled() override;
    // Escape during a drag: the node goes back to where the press found it, no link is
    // made, and the drag leaves no step.
    void cancelDrag();
    void createDeleteCommands();
    void createCancelDragCommand();
    // The node under the pointer, as the Delete key finds it, or -1.
    int32_t nodeAt(QPoint globalPos) const;
    // The context menu of node k at a screen position: delete it, or one of its links.
    void showNodeMenu(int32_t k, QPoint globalPos);

    // Files (filecommands.cpp).
    void createFileCommands();
    void loadNetwork(const document::Network& network);
    // Asks whether a drawing not readable as it is is fitted; nullopt: nothing is opened.
    std::optional<bool> askFit(const QString& path);
    // Offers to save unsaved changes; false when the user cancels (or saving fails).
    bool maybeSave();
    void setCurrentFile(const QString& path, bool ownFile);
    void setModified(bool modified);

    std::unique_ptr<Ui::TForm1> ui_;
    QWidget* panelClient_ = nullptr;   // ZeichenPanel's client area, inside its sunken edge
    CellGrid* grid_ = nullptr;
    EdgeOverlay* Overlay = nullptr;
    PointerRouter* router_ = nullptr;
    ResultTableModel* model_ = nullptr;
    graph::ResultTable table_;
    PanelState state_;
    uint64_t dragSerial_ = 0;   // one per press on a node: a drag's moves fold into one step
    int32_t menuNode_ = -1;     // the node a right press landed on
    bool analysisShown_ = false;  // the list view holds an analysis table
    int shownCell_ = -1;          // the cell whose value the list view shows, or -1
    bool gestureStep_ = false;    // a gesture's own step is under way: it draws itself
    // They go first, in the destructor: they refer to the network and the overlay.
    std::unique_ptr<NetworkDocument> document_;
    std::unique_ptr<RouteHighlight> routes_;
    std::unique_ptr<AnalysisResults> results_;
};
