// The network document's announcements name everything an edit changed: after every step
// of long seeded edit sequences (moves, resizes, links, deletions that renumber, fits, undo,
// redo, opening, clearing), the incremental analysis told only what the document announced
// gives exactly the full analysis, and names at least what comparing the networks finds.
// Dropping one kind of announcement breaks that, so the check cannot pass by accident.

#include "document/networkfile.h"
#include "graph/analysis.h"
#include "graph/networkcopy.h"
#include "graph/pathsearch.h"
#include "ui/editing/editcommands.h"
#include "ui/editing/networkdocument.h"
#include "ui/editing/networkeditor.h"
#include "ui/look/appearance.h"
#include "ui/panel/cell.h"
#include "ui/results/networkchanges.h"

#include <QApplication>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <random>
#include <set>

namespace {

// The random coordinates stay 40 short of these sizes: coordinate draws 0 to 460 across and 0 to
// 360 down.
constexpr int PanelWidth = 500;
constexpr int PanelHeight = 400;

// How a sequence went: the first step whose result or payload was wrong, or -1.
struct Verdict {
    // Both tests read only the sign: -1 means every check passed, and 0 already counts as a
    // failure in the first step.
    int wrongStep = -1;
    QString what;
};

}  // namespace

// Each test row gets a new panel, grid and document from init. The function run changes the
// document through edit and open, collects what it announced, and compares an incremental analysis
// fed with that against one made from nothing. One test expects no difference, the other cuts one
// signal and expects a difference.
class DocumentPayloadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> panel;
    // Made with the panel as its parent and not deleted here. The document refers to both, so it
    // has to go before the panel does.
    CellGrid* grid = nullptr;
    std::unique_ptr<NetworkDocument> document;

    // One random edit, through the history as a gesture or a command would make it.
    void edit(std::mt19937& random, uint64_t& serial)
    {
        NetworkDocument& d = *document;
        const graph::Nodes& nodes = d.nodes();
        const int32_t n = nodes.count();
        // The bounds are inclusive, hence count - 1, and count must be at least 1. The
        // distribution's algorithm is left to the standard library, so a seed repeats its sequence
        // only with the same toolchain.
        auto pick = [&random](int32_t count) { return std::uniform_int_distribution<int32_t>(0, count - 1)(random); };
        auto coordinate = [&](int limit) { return std::uniform_int_distribution<int32_t>(0, limit - 40)(random); };
        // Below three nodes only the two create cases can be drawn. Every other case can therefore
        // rely on n being at least 3, which keeps pick(n) valid and gives the link case two
        // different ends to find.
        const int kind = pick(n < 3 ? 2 : 13);
        switch (kind) {
        case 0:
        case 1:
            d.push(new CreateNodeCommand(d, coordinate(PanelWidth), coordinate(PanelHeight), 10 + pick(30)));
            return;
        case 2:
        case 3: {
            const int32_t k = pick(n);
            const QPoint from(nodes[k].Left, nodes[k].Top);
            // Moves and resizes draw from one counter, so no two of these commands in a run carry
            // the same serial.
            d.push(new MoveNodeCommand(d, k, from, QPoint(coordinate(PanelWidth), coordinate(PanelHeight)), ++serial));
            return;
        }
        case 4: {
            const int32_t k = pick(n);
            d.push(new ResizeNodeCommand(d, k, nodes[k].Size, 10 + pick(40), ++serial));
            return;
        }
        case 5:
        case 6:
        case 7: {
            const int32_t a = pick(n), b = pick(n);
            // Equal ends leave this step without an edit. A pair already linked is not filtered
            // out, so double links come up in the sequences too.
            if (a != b)
                d.push(new LinkCommand(d, a, b));
            return;
        }
        case 8:
            if (!nodes.links().empty()) {
                // Taken as a copy, because deleteLink changes the very list the link was drawn
                // from.
                const graph::Nodes::Link l = nodes.links()[static_cast<size_t>(pick(static_cast<int32_t>(nodes.links().size())))];
                d.deleteLink(l.a, l.b);
            }
            return;
        case 9:
            d.deleteNode(pick(n));
            return;
        case 10:
            d.undo();
            return;
        case 11:
            d.redo();
            return;
        default: {
            // Every node placed anew at once, as a fit or a new layout does.
            std::vector<QPoint> from, to;
            std::vector<int32_t> fromSizes, toSizes;
            // The four lists run parallel, one entry per node in index order. About a third of the
            // nodes keep both place and size, so one command mixes changed and unchanged nodes.
            for (int32_t k = 0; k < n; ++k) {
                from.emplace_back(nodes[k].Left, nodes[k].Top);
                const bool stays = pick(3) == 0;
                to.push_back(stays ? from.back() : QPoint(coordinate(PanelWidth), coordinate(PanelHeight)));
                fromSizes.push_back(nodes[k].Size);
                toSizes.push_back(stays ? nodes[k].Size : 10 + pick(30));
            }
            d.push(new FitCommand(d, from, to, fromSizes, toSizes));
        }
        }
    }

    // A network like a file's, opened into the document.
    void open(std::mt19937& random)
    {
        document::Network network;
        // Gives 3 to 10 nodes, so the modulo below never divides by zero. With 3 nodes there are 5
        // attempts at a link; those that hit the same node twice are skipped, and repeated pairs
        // stay in.
        const int nodes = 3 + static_cast<int>(random() % 8);
        for (int k = 0; k < nodes; ++k)
            network.nodes.push_back({static_cast<int32_t>(30 + random() % 420), static_cast<int32_t>(30 + random() % 320), 20});
        for (int l = 0; l < nodes + 2; ++l) {
            const auto a = static_cast<int32_t>(random() % nodes), b = static_cast<int32_t>(random() % nodes);
            if (a != b)
                network.links.push_back({a, b});
        }
        document->load(network);
    }

    // Runs `steps` random edits from seed, checking each against a full analysis; the
    // changes collector hears what `drop` does not name.
    Verdict run(unsigned seed, int steps, const QString& drop = {})
    {
        std::mt19937 random(seed);
        // Built before the first edit so that it hears all of them. Each disconnect below cuts
        // every connection of one signal to this collector, while the document goes on emitting
        // it.
        NetworkChanges changes(*document);
        if (drop == "nodesMoved")
            disconnect(document.get(), &NetworkDocument::nodesMoved, &changes, nullptr);
        else if (drop == "nodesResized")
            disconnect(document.get(), &NetworkDocument::nodesResized, &changes, nullptr);
        else if (drop == "linksAdded")
            disconnect(document.get(), &NetworkDocument::linksAdded, &changes, nullptr);
        else if (drop == "linksRemoved")
            disconnect(document.get(), &NetworkDocument::linksRemoved, &changes, nullptr);
        else if (drop == "nodeInserted")
            disconnect(document.get(), &NetworkDocument::nodeInserted, &changes, nullptr);
        else if (drop == "nodeRemoved")
            disconnect(document.get(), &NetworkDocument::nodeRemoved, &changes, nullptr);
        else if (drop == "nodeIndicesChanged")
            disconnect(document.get(), &NetworkDocument::nodeIndicesChanged, &changes, nullptr);
        else if (drop == "reset")
            disconnect(document.get(), &NetworkDocument::reset, &changes, nullptr);
        // Lives through the whole run: each check starts from what the preceding one left, which
        // is what makes a missing announcement show.
        graph::IncrementalAnalysis incremental;
        uint64_t serial = 0;
        // New networks as the document made them, whatever the collector heard.
        int resets = 0, resetsSeen = 0;
        // This must come after the disconnects: with the collector as context, dropping reset
        // would cut this counter too. The context also ends the connection when run returns,
        // before a later run on the same document could write to a dead local.
        connect(document.get(), &NetworkDocument::reset, &changes, [&resets] { ++resets; });
        for (int step = 0; step < steps; ++step) {
            // About one step in 40 opens a network and one in 40 clears it. A clear drawn on an
            // empty network becomes an ordinary edit.
            const unsigned what = random() % 40;
            if (what == 0)
                open(random);
            else if (what == 1 && !document->nodes().empty())
                document->push(new ClearCommand(*document));
            else
                edit(random, serial);
            // Several edits may pass between two updates, as between two live results.
            if (random() % 3 == 0 && step + 1 < steps)
                continue;

            // The last step always reaches this point, so no edit at the end goes unchecked. The
            // analysis works on a copy and writes its Results there, not into the document.
            graph::Nodes live;
            graph::copyNetwork(document->nodes(), live);
            graph::PathSearch liveSearch(live);
            graph::ResultTable liveTable;
            // Kept by value for the rest of the step, since the renumbering and the change are
            // handed on below as pointers into it.
            const NetworkChanges::Since since = changes.take();
            // Forgetting comes before comparing; otherwise the new network would be measured
            // against the one it replaced.
            if (since.reset)
                incremental.forget();
            const graph::Renumbering* renumbering = since.renumbering ? &*since.renumbering : nullptr;
            // What comparing the networks finds must be among what was announced.
            const graph::IncrementalAnalysis::Change found = incremental.compare(live, renumbering);
            // The check goes one way only: announcing too much is allowed. A node moved from 100
            // to 300 and back between two checks may be announced although comparing finds
            // nothing.
            const std::set<int32_t> moved(since.change.moved.begin(), since.change.moved.end());
            const std::set<int32_t> relinked(since.change.relinked.begin(), since.change.relinked.end());
            for (int32_t k : found.moved)
                if (!moved.count(k))
                    return {step, QStringLiteral("node %1 moved unannounced").arg(k)};
            for (int32_t k : found.relinked)
                if (!relinked.count(k))
                    return {step, QStringLiteral("links of node %1 changed unannounced").arg(k)};
            // Runs after compare, which needs the state of the preceding check. Handing over the
            // announced change makes the result depend on the announcements.
            const graph::IncrementalAnalysis::Outcome out =
                incremental.update(live, liveSearch, liveTable, ",", renumbering, {}, {}, &since.change);
            if (!out.finished)
                return {step, QStringLiteral("not finished")};
            // A new network's first table has nothing to compare with.
            if (resets != resetsSeen && !out.changed.empty())
                return {step, QStringLiteral("changes marked on a new network")};
            // Caught up only after a check. A reset in a step that was passed over therefore still
            // counts at the next one.
            resetsSeen = resets;

            // Copied again from the document, so nothing the incremental update wrote into live
            // can reach the reference result.
            graph::Nodes full;
            graph::copyNetwork(document->nodes(), full);
            graph::PathSearch fullSearch(full);
            graph::ResultTable fullTable;
            graph::runAnalysis(full, fullSearch, fullTable, ",");
            if (!(liveTable == fullTable))
                return {step, QStringLiteral("table differs")};
            for (int32_t k = 0; k < full.count(); ++k)
                if (live[k].Results != full[k].Results)
                    return {step, QStringLiteral("Results of node %1 differ").arg(k)};
        }
        return {};
    }

private slots:
    void init()
    {
        panel = std::make_unique<QWidget>();
        panel->resize(PanelWidth, PanelHeight);
        // 25 columns by 20 rows, named row by row: row 2, column 3 becomes tc53.
        grid = new CellGrid(panel.get(), 25, 20);
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 25; ++c)
                grid->addCell(QStringLiteral("tc%1").arg(25 * r + c), TCell::Side * c, TCell::Side * r);
        document = std::make_unique<NetworkDocument>(*panel, *grid);
    }
    void cleanup()
    {
        document.reset();
        panel.reset();
    }

    void thePayloadNamesEveryChange_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 7u, 42u, 2026u, 31337u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void thePayloadNamesEveryChange()
    {
        QFETCH(unsigned, seed);
        const Verdict v = run(seed, 300);
        QVERIFY2(v.wrongStep < 0, qPrintable(QStringLiteral("step %1: %2").arg(v.wrongStep).arg(v.what)));
    }

    void droppingOneKindIsCaught_data()
    {
        QTest::addColumn<QString>("kind");
        // The names must match those run compares with. An unknown one would cut nothing, and the
        // row would fail as unnoticed.
        for (const char* kind : {"nodesMoved", "nodesResized", "linksAdded", "linksRemoved", "nodeInserted",
                                 "nodeRemoved", "nodeIndicesChanged", "reset"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void droppingOneKindIsCaught()
    {
        QFETCH(QString, kind);
        bool caught = false;
        // Stops running at the first seed that notices. The document is not renewed between seeds,
        // so a later run starts on the network its predecessor left.
        for (unsigned seed : {1u, 7u, 42u, 2026u, 31337u})
            caught = caught || run(seed, 300, kind).wrongStep >= 0;
        QVERIFY2(caught, qPrintable(kind + QStringLiteral(" dropped, and nothing noticed")));
    }
};

int main(int argc, char** argv)
{
    // Widgets need the application object, so it is made before the test object and outlives it.
    QApplication app(argc, argv);
    appearance::apply(app);
    DocumentPayloadTest tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "documentpayload_test.moc"
