// The network editor and its undo steps on a bare panel, without a window: what each edit
// announces, the node widgets kept in Nodes order and stacking, the search let go of nodes
// that go, and every step undone and redone back to the very same network.

#include "document/networkfile.h"
#include "graph/pathsearch.h"
#include "ui/look/appearance.h"
#include "ui/panel/cell.h"
#include "ui/editing/editcommands.h"
#include "ui/editing/networkdocument.h"
#include "ui/editing/networkeditor.h"
#include "ui/panel/node.h"

#include <QApplication>
#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// What an edit announced, signal by signal.
struct Announced {
    // The order of these fields matters: during() and the expected value of a test row both fill
    // the struct by position, so a new counter has to be added in those places and in describe().
    int network = 0;
    int cells = 0;
    int renumbered = 0;
    int placed = 0;
    // Counts announcements, not nodes: parking all four nodes gives 1.
    int parking = 0;
    // Not a signal count but the editor's revision after the edit less the revision before it.
    int revisionGrowth = 0;
    bool operator==(const Announced&) const = default;
};

QString describe(const Announced& a)
{
    return QStringLiteral("network %1, cells %2, renumbered %3, placed %4, parking %5, revision +%6")
        .arg(a.network).arg(a.cells).arg(a.renumbered).arg(a.placed).arg(a.parking).arg(a.revisionGrowth);
}

// Everything undo must bring back: records, links, widgets in their stacking order, cells.
struct State {
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>> nodes;  // Number, Left, Top, Size, CenterX, CenterY
    std::vector<std::vector<std::pair<int32_t, int32_t>>> edges;                          // Target, Length
    // Compared as a list, so the order of the links counts as well as their ends. An undo that
    // puts a link back in another place is found out.
    std::vector<graph::Nodes::Link> links;
    std::vector<std::pair<QRect, QString>> widgets;  // in stacking order, bottom first
    std::vector<int32_t> cells;
    // Compares values only. A widget made anew by undo counts as the same if its geometry, name
    // and place in the stack agree.
    bool operator==(const State&) const = default;
};

}  // namespace

class NetworkEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> panel;
    CellGrid* grid = nullptr;
    std::unique_ptr<NetworkDocument> document;
    // This pointer and the two after it point into the document. They are good from init() to
    // cleanup() and must be fetched again for each new document.
    graph::Nodes* nodes = nullptr;
    graph::PathSearch* search = nullptr;
    NetworkEditor* editor = nullptr;

    // The spies are connected just before the edit runs, so whatever a test set up earlier does
    // not count. They stay connected until the edit has returned, including the destruction of its
    // local objects.
    Announced during(const std::function<void()>& edit)
    {
        QSignalSpy network(editor, &NetworkEditor::networkChanged);
        QSignalSpy cells(editor, &NetworkEditor::cellsChanged);
        QSignalSpy renumbered(editor, &NetworkEditor::nodesRenumbered);
        QSignalSpy placed(editor, &NetworkEditor::widgetPlaced);
        QSignalSpy parking(editor, &NetworkEditor::nodesAboutToPark);
        const uint64_t revision = editor->revision();
        edit();
        // The casts are needed: a braced list does not accept the narrowing from Qt's counts, or
        // from the 64-bit revision, to int.
        return {static_cast<int>(network.count()), static_cast<int>(cells.count()),
                static_cast<int>(renumbered.count()), static_cast<int>(placed.count()),
                static_cast<int>(parking.count()), static_cast<int>(editor->revision() - revision)};
    }

    State state() const
    {
        State s;
        for (int32_t i = 0; i < nodes->count(); ++i) {
            const graph::NodeRecord& n = (*nodes)[i];
            s.nodes.emplace_back(n.Number, n.Left, n.Top, n.Size, n.CenterX, n.CenterY);
            // Added even for a node without edges, so that entry i of the edge lists belongs to
            // node i.
            s.edges.emplace_back();
            for (const graph::TEdge& e : n.Edges)
                s.edges.back().emplace_back(e.Target, e.Length);
        }
        s.links = nodes->links();
        // Qt keeps a widget's child widgets in stacking order, bottom first, and raising or
        // lowering one moves it in this list. The cast passes over the cells and the other
        // children.
        for (QObject* child : panel->children())
            if (auto* node = dynamic_cast<TNode*>(child))
                s.widgets.emplace_back(node->geometry(), node->objectName());
        s.cells = editor->cellValues();
        return s;
    }

    // Nodes 0, 1, 2, 3 along a line; 0-1 twice, 1-2, 2-3 and 0-3.
    void drawFour()
    {
        // Tests rely on these numbers. Node 1 lies at 140,90 with size 25, and node 2 has size 30;
        // the move and resize commands further down are given just these as the old values.
        for (int i = 0; i < 4; ++i)
            editor->addNode(40 + 100 * i, 60 + 30 * i, 20 + 5 * i);
        // The doubled link between 0 and 1 makes two edges with the same ends, so an edit that
        // mixes up parallel links or their order shows in the state.
        for (auto [a, b] : {std::pair{0, 1}, {0, 1}, {1, 2}, {2, 3}, {0, 3}})
            editor->connectNodes(a, b);
    }

    // Widget k shows node k, and later nodes lie above earlier ones.
    void checkWidgetsInOrder()
    {
        std::vector<TNode*> stacked;
        for (QObject* child : panel->children())
            if (auto* node = dynamic_cast<TNode*>(child))
                stacked.push_back(node);
        // Compared first, as the loop below indexes the stack by node number. A failed comparison
        // leaves only this helper, but the test still counts as failed.
        QCOMPARE(static_cast<int32_t>(stacked.size()), nodes->count());
        for (int32_t i = 0; i < nodes->count(); ++i) {
            TNode* w = editor->nodeWidget(i);
            // Compares addresses: the widget must refer to the record inside the list, not to a
            // copy, and must still do so after nodes before it were removed or put back.
            QCOMPARE(&w->record(), &(*nodes)[i]);
            QCOMPARE((*nodes)[i].Number, i);
            QCOMPARE(w->objectName(), QStringLiteral("Node%1").arg(i));
            QCOMPARE(stacked[static_cast<size_t>(i)], w);
            const graph::NodeRecord& r = (*nodes)[i];
            QCOMPARE(w->geometry(), QRect(r.Left, r.Top, r.Size, r.Size));
        }
    }

private slots:
    void init()
    {
        panel = std::make_unique<QWidget>();
        panel->resize(500, 400);
        grid = new CellGrid(panel.get(), 25, 20);
        // Cells are added row by row, and their names count on in that order: row 1, column 5 is
        // tc30.
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 25; ++c)
                grid->addCell(QStringLiteral("tc%1").arg(25 * r + c), TCell::Side * c, TCell::Side * r);
        // Made last, since it is given references to both the panel and the grid.
        document = std::make_unique<NetworkDocument>(*panel, *grid);
        nodes = &document->nodes();
        search = &document->search();
        editor = &document->editor();
        // Needed for the checks on sum labels: a child widget reports itself visible only while
        // its parents are shown.
        panel->show();
    }
    void cleanup()
    {
        // The document goes first, while the panel it refers to still exists.
        document.reset();
        panel.reset();
    }

    void eachEditAnnouncesWhatItChanged_data()
    {
        // Names the action to run, as a key into the table in the test function. The numbers after
        // it are the signals that this one action must send.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("network");
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("renumbered");
        QTest::addColumn<int>("placed");
        QTest::addColumn<int>("parking");
        QTest::newRow("a node added: its widget placed") << "add" << 1 << 0 << 0 << 1 << 0;
        QTest::newRow("a link made") << "link" << 1 << 0 << 0 << 0 << 0;
        QTest::newRow("a link taken out") << "unlink" << 1 << 0 << 0 << 0 << 0;
        QTest::newRow("a node with results moved: its sum label with it") << "move" << 1 << 0 << 0 << 1 << 0;
        QTest::newRow("a node resized") << "resize" << 1 << 0 << 0 << 0 << 0;
        QTest::newRow("a node between others removed") << "remove" << 1 << 0 << 1 << 0 << 0;
        QTest::newRow("a removed node put back between others") << "insert" << 1 << 0 << 1 << 1 << 0;
        // One announcement for the whole edit, however many nodes it takes away.
        QTest::newRow("every node destroyed") << "remove all" << 1 << 0 << 1 << 0 << 0;
        QTest::newRow("every node parked") << "park" << 1 << 0 << 1 << 0 << 1;
        // Shading counts as a change of cells alone, so the revision must not grow either.
        QTest::newRow("a cell shaded: the network untouched") << "shade" << 0 << 1 << 0 << 0 << 0;
        QTest::newRow("a cell reset") << "reset cell" << 0 << 1 << 0 << 0 << 0;
        QTest::newRow("a sum label first shown: placed, nothing changed") << "sum" << 0 << 0 << 0 << 1 << 0;
        QTest::newRow("the sums withdrawn: nothing changed") << "withdraw" << 0 << 0 << 0 << 0 << 0;
    }
    void eachEditAnnouncesWhatItChanged()
    {
        QFETCH(QString, edit);
        drawFour();
        // Taken out before the counting starts, so that the "insert" row sees only what putting
        // the node back announces.
        graph::Nodes::RemovedNode removed;
        if (edit == "insert")
            removed = editor->removeNode(1);
        (*nodes)[2].Results = {3, 1, 4};
        // Building the table runs none of the edits; only the one named by the row is called. In
        // "park" the parked nodes are destroyed as the lambda ends, still under the spies, so
        // anything announced by that would be counted too.
        std::map<QString, std::function<void()>> edits{
            {"add", [&] { editor->addNode(300, 300, 20); }},
            {"link", [&] { editor->connectNodes(3, 1); }},
            {"unlink", [&] { editor->unlinkNodes(1, 0, 0); }},
            {"move", [&] { editor->moveNode(2, 10, 10); }},
            {"resize", [&] { editor->resizeNode(2, 40); }},
            {"remove", [&] { editor->removeNode(1); }},
            {"insert", [&] { editor->insertNode(std::move(removed)); }},
            {"remove all", [&] { editor->removeAllNodes(); }},
            {"park", [&] { ParkedNodes parked = editor->parkAllNodes(); }},
            {"shade", [&] { editor->setCellValue(30, 100); }},
            {"reset cell", [&] { editor->resetCell(30); }},
            {"sum", [&] { editor->showSumLabel(2); }},
            {"withdraw", [&] { editor->withdrawSums(); }},
        };
        // at() throws on a name missing from the table, so a misspelt row cannot pass as an edit
        // that announces nothing.
        const Announced got = during(edits.at(edit));
        Announced expected;
        QFETCH(int, network);
        QFETCH(int, cells);
        QFETCH(int, renumbered);
        QFETCH(int, placed);
        QFETCH(int, parking);
        // The revision grows with every network announcement, and only then.
        expected = {network, cells, renumbered, placed, parking, network};
        QVERIFY2(got == expected, qPrintable(describe(got) + QStringLiteral(" instead of ") + describe(expected)));
        checkWidgetsInOrder();
    }

    void removingAndInsertingKeepsWidgetsInOrder_data()
    {
        QTest::addColumn<int>("k");
        QTest::newRow("the first node") << 0;
        QTest::newRow("a node in the middle") << 2;
        QTest::newRow("the last node") << 3;
    }
    void removingAndInsertingKeepsWidgetsInOrder()
    {
        QFETCH(int, k);
        drawFour();
        const State before = state();
        graph::Nodes::RemovedNode removed = editor->removeNode(k);
        checkWidgetsInOrder();
        QCOMPARE(nodes->count(), 3);
        // The removed node is moved back in, so it can be put back only once. It has to bring its
        // links along for the state to match.
        editor->insertNode(std::move(removed));
        checkWidgetsInOrder();
        QVERIFY(state() == before);
    }

    void theSearchLetsGoOfNodesThatGo_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("one node removed") << "remove";
        QTest::newRow("one node put back") << "insert";
        QTest::newRow("every node destroyed") << "remove all";
        QTest::newRow("every node parked") << "park";
    }
    void theSearchLetsGoOfNodesThatGo()
    {
        QFETCH(QString, edit);
        drawFour();
        // Done in every row and before the search runs. "insert" then has a node to put back, and
        // what clears the search is the edit under test, not this removal.
        graph::Nodes::RemovedNode removed = editor->removeNode(3);
        // Start and target are plain pointers to records in the node list. After a change of that
        // list they might point to another node or to none, which is why the search has to drop
        // them.
        search->StartNode = &(*nodes)[0];
        search->TargetNode = &(*nodes)[2];
        search->FindPath();
        // Without a path found, the empty lists checked at the end would prove nothing.
        QVERIFY(!search->PathList.empty());
        // Declared out here so that parked nodes live on until the checks: the search must let go
        // of them even though they still exist.
        ParkedNodes parked;
        if (edit == "remove")
            editor->removeNode(1);
        else if (edit == "insert")
            editor->insertNode(std::move(removed));
        else if (edit == "remove all")
            editor->removeAllNodes();
        else
            parked = editor->parkAllNodes();
        // In the "remove" row node 1 goes, which is neither start nor target, and both pointers
        // are dropped all the same.
        QCOMPARE(search->StartNode, nullptr);
        QCOMPARE(search->TargetNode, nullptr);
        QVERIFY(search->PathList.empty());
        QVERIFY(search->OpenList.empty());
    }

    void sumLabelsFollowTheirNodes()
    {
        drawFour();
        (*nodes)[1].Results = {1, 2, 3, 6};
        QSignalSpy placed(editor, &NetworkEditor::widgetPlaced);
        editor->showSumLabel(1);
        QLabel* label = editor->nodeWidget(1)->SumLabel();
        QCOMPARE(placed.count(), 1);
        QCOMPARE(placed.at(0).at(0).value<QWidget*>(), label);
        // The label shows the last of the results {1, 2, 3, 6}, which here is the sum of the three
        // before it.
        QCOMPARE(label->text(), QStringLiteral("6"));
        QVERIFY(label->isVisible());
        const QPoint corner = label->geometry().bottomRight();
        editor->moveNode(1, 200, 250);
        // The label moves by as much as its node does: from 140,90 to 200,250 is 60 to the right
        // and 160 down. Its bottom right corner is measured because that is where it meets the
        // node.
        QCOMPARE(label->geometry().bottomRight() - corner, QPoint(200, 250) - QPoint(140, 90));
        // Shown again, not placed again.
        editor->showSumLabel(1);
        QCOMPARE(placed.count(), 1);
        editor->withdrawSums();
        QVERIFY(!label->isVisible());
        for (int32_t i = 0; i < nodes->count(); ++i)
            QVERIFY((*nodes)[i].Results.empty());
    }

    void loadingReplacesTheDrawing()
    {
        drawFour();
        // Shaded before loading, so that the check on cell 0 at the end shows the old value gone
        // and not merely never set.
        editor->setCellValue(0, 9);
        document::Network network;
        network.nodes = {{100, 100, 20}, {300, 120, 31}, {200, 300, 15}};
        // The link 2-0 comes twice with another between, so a load that merges or sorts links
        // fails the comparison below.
        network.links = {{2, 0}, {0, 1}, {2, 0}};
        network.cells[1] = 40;
        editor->load(network);
        checkWidgetsInOrder();
        graph::Nodes expected;
        // The expected network comes straight from the file data, without editor or widgets, and
        // so checks what the editor built.
        document::toGraph(network, expected);
        QCOMPARE(nodes->count(), expected.count());
        for (int32_t i = 0; i < nodes->count(); ++i) {
            QCOMPARE((*nodes)[i].Left, expected[i].Left);
            QCOMPARE((*nodes)[i].Size, expected[i].Size);
            QCOMPARE((*nodes)[i].Edges.size(), expected[i].Edges.size());
        }
        QCOMPARE(nodes->links(), expected.links());
        QCOMPARE(editor->cellValues(), network.cells);
        // A start value from the file looks as a cell never shaded.
        QVERIFY(grid->cell(0).unshaded());
        QVERIFY(!grid->cell(1).unshaded());
    }

    void everyStepUndoneAndRedone_data()
    {
        QTest::addColumn<QString>("step");
        for (const char* step : {"create", "move", "resize", "link", "delete node", "delete link", "clear", "shade"})
            QTest::newRow(step) << QString::fromLatin1(step);
    }
    void everyStepUndoneAndRedone()
    {
        QFETCH(QString, step);
        drawFour();
        // Gives the state a shaded cell to preserve. Its 120 is also the old value handed to the
        // shade command below.
        editor->setCellValue(5, 120);
        // push() runs the command's redo() at once, so the edit happens there, and the stack owns
        // the command from then on. Being local, the stack is destroyed before cleanup() ends the
        // document its commands refer to.
        QUndoStack stack;
        const State before = state();
        if (step == "create")
            stack.push(new CreateNodeCommand(*document, 250, 250, 20));
        else if (step == "move")
            stack.push(new MoveNodeCommand(*document, 1, QPoint(140, 90), QPoint(150, 100), 1));
        else if (step == "resize")
            stack.push(new ResizeNodeCommand(*document, 2, 30, 44, 1));
        else if (step == "link")
            stack.push(new LinkCommand(*document, 3, 1));
        else if (step == "delete node")
            stack.push(new DeleteNodeCommand(*document, 1));
        else if (step == "delete link")
            stack.push(new DeleteLinkCommand(*document, 1, 0, 1));
        else if (step == "clear")
            stack.push(new ClearCommand(*document));
        else
            stack.push(new ShadeCommand(*document, 5, 120, false, 60, 1));
        const State after = state();
        // A step that did nothing would pass every comparison after this one.
        QVERIFY(after != before);
        stack.undo();
        QVERIFY(state() == before);
        checkWidgetsInOrder();
        stack.redo();
        QVERIFY(state() == after);
        checkWidgetsInOrder();
        // A second undo, as the redo has to leave the command able to go back once more; a deleted
        // node, for instance, must be kept again.
        stack.undo();
        QVERIFY(state() == before);
    }

    void aDragFoldsIntoOneStep_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("moves") << int(MoveNodeCommand::Id);
        QTest::newRow("size changes") << int(ResizeNodeCommand::Id);
        QTest::newRow("shaded cells") << int(ShadeCommand::Id);
    }
    void aDragFoldsIntoOneStep()
    {
        QFETCH(int, id);
        drawFour();
        const State before = state();
        QUndoStack stack;
        // Three steps of one drag (or stroke), then one of the next.
        for (uint64_t drag : {7, 7, 7, 8}) {
            // The first push gives 0 + 7 = 7. The next two fold into it and leave the count at 1,
            // so both give 8, and the last gives 1 + 8 = 9. Cell 8 is thus shaded twice in one
            // stroke, and undo must still bring back its first value.
            const int32_t i = stack.count() + static_cast<int32_t>(drag);
            if (id == MoveNodeCommand::Id)
                stack.push(new MoveNodeCommand(*document, 0, QPoint((*nodes)[0].Left, (*nodes)[0].Top), QPoint(i * 10, i * 5), drag));
            else if (id == ResizeNodeCommand::Id)
                stack.push(new ResizeNodeCommand(*document, 0, (*nodes)[0].Size, (*nodes)[0].Size + 1, drag));
            else
                stack.push(new ShadeCommand(*document, i, 255, true, 100, drag));
        }
        // QUndoStack offers a command to the one before it when their ids agree, and the drag
        // number then decides: the three of drag 7 become one step, and drag 8 starts another.
        QCOMPARE(stack.count(), 2);
        QCOMPARE(stack.command(0)->id(), id);
        stack.undo();
        stack.undo();
        QVERIFY(state() == before);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The reason for a main() of its own: the look is applied after the application exists and
    // before any test makes a widget.
    appearance::apply(app);
    NetworkEditorTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "networkeditor_test.moc"
