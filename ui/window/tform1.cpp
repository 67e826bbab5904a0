#include "tform1.h"

#include "ui/results/analysisprogress.h"
#include "ui/results/analysisresults.h"
#include "ui/look/appearance.h"
#include "ui/panel/cell.h"
#include "ui/results/currentcelldelegate.h"
#include "ui/editing/editcommands.h"
#include "ui/panel/edgeoverlay.h"
#include "ui/export/exportbutton.h"
#include "ui/look/focusmark.h"
#include "ui/editing/panelfitting.h"
#include "ui/results/heatmapcommand.h"
#include "ui/results/liveanalysis.h"
#include "ui/editing/networkdocument.h"
#include "ui/editing/networkeditor.h"
#include "ui/editing/networkrelayout.h"
#include "ui/panel/node.h"
#include "ui/results/resulttablemodel.h"
#include "ui/results/routehighlight.h"
#include "scrollkeys.h"
#include "ui/results/tablecopy.h"
#include "mainmenu.h"
#include "toolactions.h"
#include "toolbarimages.h"
#include "panelkeyboard.h"
#include "ui/results/emptyanalysisnote.h"
#include "ui_tform1.h"
#include "ui/look/windowstyle.h"
#include "ui/statistics/statisticscommand.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QUndoStack>

namespace {

// The scroll bar's page size: dragging the thumb stops this short of the maximum + 1.
constexpr int ScrollPageSize = 2;

// From this many nodes on, an analysis takes long enough to show the busy cursor.
constexpr int BusyCursorNodes = 100;

// The busy cursor while the analysis keeps the window from taking input.
class BusyCursor {
public:
    BusyCursor()
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Show it now; user input stays queued until the analysis returns.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>())
{
    ui_->setupUi(this);
    move(0, 0);
    // Every control keeps its stored place at any size: smaller, they would be cut off.
    setMinimumSize(size());
    FormCreate();
}

TForm1::~TForm1()
{
    // Nothing the window does from here on concerns a shown route or result.
    results_.reset();
    routes_.reset();
    // The list view outlives table_ (QWidget's destructor hides it later and it asks its
    // model for the headers then), so the model must not point at the table any more.
    model_->setTable(nullptr);
    // The history is cleared while the window is whole (clearing reports its clean state),
    // then the document goes with the nodes, which refer to the records; the panel takes its
    // other children.
    document_->history().clear();
    disconnect(&document_->history(), nullptr, this, nullptr);
    document_.reset();
}

void TForm1::FormCreate()
{
    setFont(appearance::tahoma(10));
    ui_->Lbl_NodeText3->setFont(appearance::tahoma(11, true));
    ui_->Label1->setFont(appearance::tahoma(11, true));
    // Many window managers keep Alt-drags for themselves; the middle button links as well.
    ui_->Lbl_NodeText3->setToolTip(
        QStringLiteral("Verbindung herstellen: Node mit ALT oder mit der mittleren Maustaste auf einen anderen Node ziehen"));
    // Labels size themselves to their text in the face actually installed.
    for (QLabel* label : findChildren<QLabel*>())
        label->adjustSize();

    // The drawing panel's single-line border is a sunken edge 2 pixels wide.
    ui_->ZeichenPanel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    ui_->ZeichenPanel->setLineWidth(2);
    panelClient_ = new QWidget(ui_->ZeichenPanel);
    panelClient_->setObjectName(QStringLiteral("ZeichenPanelClient"));
    panelClient_->setAccessibleName(panelClient_->objectName());
    panelClient_->setGeometry(ui_->ZeichenPanel->contentsRect());
    panelClient_->setAutoFillBackground(true);

    // The list view: report style with grid lines and whole-row selection.
    QTableView& view = *ui_->DataView;
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(15);
    view.horizontalHeader()->setHighlightSections(false);
    view.horizontalHeader()->setSectionsClickable(false);
    view.horizontalHeader()->setMinimumSectionSize(1);
    view.horizontalHeader()->setStretchLastSection(false);
    model_ = new ResultTableModel(this);
    view.setModel(model_);
    showStartTable();

    // The tool bar.
    const QSize imageSize(20, 20);
    ui_->ToolButton1->setIcon(toolbarimages::clear());
    ui_->TB_findPath->setIcon(toolbarimages::network());
    ui_->TB_Stoeme->setIcon(toolbarimages::flowWidths());
    for (QToolButton* b : {ui_->ToolButton1, ui_->TB_findPath, ui_->TB_Stoeme})
        b->setIconSize(imageSize);
    connect(ui_->ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    connect(ui_->TB_findPath, &QToolButton::clicked, this, [this] { TB_findPathClick(); });
    connect(ui_->TB_Stoeme, &QToolButton::clicked, this, [this] { TB_StoemeClick(); });
    connect(ui_->B_DataDelete, &QPushButton::clicked, this, [this] { B_DataDeleteClick(); });
    // Their keys, named in their tooltips: a key is a click.
    toolactions::addKeys(*this, *ui_->ToolButton1, {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
    toolactions::addKeys(*this, *ui_->TB_findPath, {QKeySequence(Qt::Key_F5)});
    toolactions::addKeys(*this, *ui_->TB_Stoeme, {QKeySequence(Qt::CTRL | Qt::Key_F)});
    createFileCommands();

    QScrollBar* sb = ui_->sb_Zellen;
    sb->setFocusPolicy(Qt::StrongFocus);
    sb->setToolTip(QStringLiteral("Schrittweite der Schattierung: jede Bewegung mit gedrückter Shift-Taste "
                                  "senkt den Farbwert einer Zelle um den angezeigten Wert"));
    // The thumb shows the page size; the track steps by the large change (pageStep).
    WindowStyle::setPageSize(*sb, ScrollPageSize);
    new ScrollKeys(*sb);
    // Dragging the thumb cannot pass maximum - page size + 1; arrows and track can.
    connect(sb, &QScrollBar::actionTriggered, this, [sb](int action) {
        const int dragLimit = sb->maximum() - ScrollPageSize + 1;
        if (action == QAbstractSlider::SliderMove && sb->sliderPosition() > dragLimit)
            sb->setSliderPosition(dragLimit);
    });
    connect(sb, &QScrollBar::valueChanged, this, [this] { sb_ZellenChange(); });

    state_.GridColumns = graph::roundHalfEven(ui_->ZeichenPanel->width() / 20.0);
    state_.GridRows = graph::roundHalfEven(ui_->ZeichenPanel->height() / 20.0);
    ui_->lbl_zM->setText(QString::number(sb->value() - 50));
    state_.Dragging = false;
    CreateCellGrid();
    CreateOverlay();
    router_ = new PointerRouter(panelClient_, grid_, *this);
    createDocument();
    createHistoryCommands();
    createFeatures();
    createDeleteCommands();
    createCancelDragCommand();
    // The panel without a pointer, once Tab has given it the focus.
    new PanelKeyboard(
        *ui_->ZeichenPanel, *panelClient_, state_.GridColumns, state_.GridRows, document_->nodes(), *document_,
        [this](QUndoCommand* step) { pushEdit(step); }, *Overlay, [this] { DrawEdges(); });
    new FocusMark(*this);
    // Leaving the grid ends a Shift stroke.
    grid_->installEventFilter(this);
    for (QWidget* w : {panelClient_, static_cast<QWidget*>(grid_), static_cast<QWidget*>(Overlay)})
        w->setAccessibleName(w->objectName());
    // Qt paints every widget through an off-screen buffer already.
}

void TForm1::createDocument()
{
    document_ = std::make_unique<NetworkDocument>(*panelClient_, *grid_);
    graph::Nodes& nodes = document_->nodes();
    graph::PathSearch& search = document_->search();
    // It draws on the overlay, so it comes after it.
    routes_ = std::make_unique<RouteHighlight>(nodes, search, *Overlay, [this] { DrawEdges(); }, *ui_->DataView);
    ui_->DataView->setItemDelegate(new CurrentCellDelegate(
        *ui_->DataView, [this](const QModelIndex& cell) { return routes_ && routes_->namesPair(cell); }));
    NetworkEditor* editor = &document_->editor();
    connect(editor, &NetworkEditor::widgetPlaced, router_, &PointerRouter::watch);
    connect(editor, &NetworkEditor::nodesAboutToPark, router_, &PointerRouter::forgetNodes);
    // A drag's source may be gone or have another index.
    connect(editor, &NetworkEditor::nodesRenumbered, this, [this] { state_.Dragging = false; });
    NetworkDocument* document = document_.get();
    connect(document, &NetworkDocument::changed, routes_.get(), [this] { routes_->networkChanged(); });
    // A gesture draws what it changes itself, and leaves the results shown; any other change
    // (a step undone or redone, a deletion, a fit, a file) shows the network anew without them.
    connect(document, &NetworkDocument::changed, this, [this] {
        if (!gestureStep_)
            refreshAfterNetworkEdit();
    });
    connect(document, &NetworkDocument::cellsChanged, this, &TForm1::followShownCell);

    results_ = std::make_unique<AnalysisResults>(*editor, nodes, search, table_);
    // The list view takes the new table first: a view told of the results after it would
    // otherwise take the table's reset for another table's.
    connect(results_.get(), &AnalysisResults::resultsChanged, this, &TForm1::showAnalysisTable);
    connect(results_.get(), &AnalysisResults::resultsChanged, routes_.get(),
            [this] { routes_->analysisShown(document_->nodes().count()); });
    connect(results_.get(), &AnalysisResults::resultsWithdrawn, this, &TForm1::withdrawTable);
}

void TForm1::createFeatures()
{
    // After every other tool button, in the order they came.
    auto* exportButton = new ExportButton(table_, *panelClient_, *ui_->TB_Wiederholen);
    NetworkDocument& document = *document_;
    const auto push = [&document](QUndoCommand* step) { document.push(step); };
    auto* fit = new PanelFitting(document, push, *exportButton, this);
    auto* statistics = new StatisticsCommand(*results_, document.nodes(), *ui_->DataView, fit->button(), *this);
    auto* heatMap = new HeatMapCommand(*results_, document.editor(), *model_, *ui_->DataView, statistics->button(), *this);
    auto* live = new LiveAnalysis(*results_, document, *model_, *ui_->DataView, heatMap->button(), *this);
    auto* relayout = new NetworkRelayout(live->button(), document, push, *this);
    // Last: it lists the commands of every button before it.
    new MainMenu(relayout->button(), *this, [this](const QString& path) {
        if (maybeSave())
            openFile(path);
    });
    new TableCopy(*ui_->DataView, table_);
    // After the list view has taken the new table, whose reset hides it.
    auto* note = new EmptyAnalysisNote(*ui_->DataView);
    connect(results_.get(), &AnalysisResults::resultsChanged, note,
            [this, note] { note->analysisShown(document_->nodes().count()); });
    connect(results_.get(), &AnalysisResults::resultsWithdrawn, note, [note] { note->withdrawn(); });
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutToolBar();
}

void TForm1::layOutToolBar()
{
    // Only the tool bar follows the window: it spans the client width.
    ui_->ToolBar1->setGeometry(0, 0, width(), ui_->ToolBar1->height());
}

void TForm1::showTable()
{
    shownCell_ = -1;
    model_->setTable(&table_);
    ResultTableModel::applyWidths(*ui_->DataView, table_);
}

void TForm1::showStartTable()
{
    table_.clear();
    table_.Columns = {{"Objekt", graph::Alignment::Left, 38},
                      {"Eigenschaft", graph::Alignment::Left, 60},
                      {"Wert", graph::Alignment::Left, 68}};
    showTable();
    analysisShown_ = false;
}

void TForm1::showAnalysisTable()
{
    // The nodes stood still during the analysis, so every redraw after a search would have
    // drawn the same picture: one redraw at the end shows the same links and leaves the same
    // values. A search runs exactly when there are two nodes.
    if (document_->nodes().count() >= 2)
        DrawEdges();
    // A table that kept its shape changes only where its texts did.
    const AnalysisResults::TableUpdate& update = results_->lastUpdate();
    if (update.inPlace && analysisShown_ && model_->table() == &table_) {
        shownCell_ = -1;
        model_->cellsChanged(update.cells);
        ResultTableModel::applyWidths(*ui_->DataView, table_, update.grownColumns);
    } else {
        showTable();
    }
    analysisShown_ = true;
}

TForm1::Parts TForm1::parts()
{
    return {*panelClient_, *grid_, *Overlay, *router_, *routes_, *results_, state_};
}

void TForm1::ToolButton1Click()
{
    if (!document_->nodes().empty()) {
        pushEdit(new ClearCommand(*document_));
    } else {
        const QScopedValueRollback<bool> gesture(gestureStep_, true);
        document_->editor().removeAllNodes();
    }
    panelClient_->update();
    Overlay->clear();
}

void TForm1::TB_findPathClick()
{
    panelClient_->update();
    // Small networks are analysed in a blink; showing the cursor costs a repaint.
    std::unique_ptr<BusyCursor> busy;
    if (document_->nodes().count() >= BusyCursorNodes)
        busy = std::make_unique<BusyCursor>();

    // Cancelled: the previous table, sums and search state stay, and nothing was drawn.
    AnalysisProgress progress(this);
    results_->analyse(progress.options());
}

void TForm1::TB_StoemeClick()
{
    DrawEdges();
}

void TForm1::sb_ZellenChange()
{
    ui_->lbl_zM->setText(QString::number(ui_->sb_Zellen->value() - 50));
}

void TForm1::B_DataDeleteClick()
{
    model_->clearRows(table_);
}

void TForm1::CreateOverlay()
{
    Overlay = new EdgeOverlay(panelClient_, ui_->ZeichenPanel->size());
    Overlay->setObjectName(QStringLiteral("Overlay"));
    Overlay->setAccessibleName(Overlay->objectName());
    Overlay->show();
}

void TForm1::DrawEdges()
{
    Overlay->DrawEdges(document_->nodes(), ui_->TB_Stoeme->isChecked());
}

void TForm1::createHistoryCommands()
{
    struct Command {
        QToolButton* button;
        QPixmap image;
        QList<QKeySequence> keys;
        void (NetworkDocument::*run)();
        void (QUndoStack::*available)(bool);
        bool (QUndoStack::*can)() const;
    };
    const Command commands[] = {
        {ui_->TB_Rueckgaengig, toolbarimages::undo(),
         toolactions::keysFor(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}), &NetworkDocument::undo,
         &QUndoStack::canUndoChanged, &QUndoStack::canUndo},
        {ui_->TB_Wiederholen, toolbarimages::redo(),
         toolactions::keysFor(QKeySequence::Redo,
                              {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}),
         &NetworkDocument::redo, &QUndoStack::canRedoChanged, &QUndoStack::canRedo},
    };
    QUndoStack& history = document_->history();
    for (const Command& c : commands) {
        QAction* action = toolactions::attach(*this, *c.button, c.image, c.keys);
        action->setEnabled((history.*c.can)());
        connect(action, &QAction::triggered, document_.get(), c.run);
        connect(&history, c.available, action, &QAction::setEnabled);
    }
    connect(&history, &QUndoStack::cleanChanged, this, [this](bool clean) { setModified(!clean); });
}

void TForm1::pushEdit(QUndoCommand* command)
{
    const QScopedValueRollback<bool> gesture(gestureStep_, true);
    document_->push(command);
}

void TForm1::refreshAfterNetworkEdit()
{
    results_->withdraw();
    panelClient_->update();
    DrawEdges();
}

void TForm1::withdrawTable()
{
    if (analysisShown_)
        model_->clearRows(table_);
}
