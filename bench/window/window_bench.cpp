// One drag move on a network of 100 nodes and 300 links, plain and in flow mode, the
// analysis through the window against the core's analysis on the same network, and
// opening and saving a network of 400 nodes and 900 links through the window.

#include "bench/support/windowbench.h"
#include "document/networkfile.h"
#include "graph/analysis.h"
#include "tests/support/formnetwork.h"
#include "tests/support/randomnetwork.h"
#include "ui/panel/node.h"
#include "ui/window/tform1.h"
#include "ui/results/resulttablemodel.h"
#include "ui/results/analysisresults.h"
#include "ui/results/liveanalysis.h"
#include "ui/editing/networkeditor.h"
#include "ui_tform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

TForm1* form = nullptr;

void setFlow(bool on)
{
    form->ui().TB_Stoeme->setChecked(on);
}

// arg 0: flow off/on; arg 1: also let the event loop paint after each move.
void BM_DragMove(benchmark::State& state)
{
    const bool flow = state.range(0) != 0;
    const bool paint = state.range(1) != 0;
    testsupport::build(*form, testsupport::planNetwork(100, 300, 42));
    setFlow(flow);
    form->DrawEdges();
    QCoreApplication::processEvents();
    TNode& node = *form->document().editor().nodeWidget(0);
    form->NodeMouseDown(node, Qt::LeftButton, {}, 10, 10);
    int step = 0;
    for (auto _ : state) {
        // Seven moves one pixel right, then one back by seven: every move shows links the
        // last few did not, as in a real drag, which never finds a picture drawn before.
        const int dx = (++step % 8) ? 11 : 3;
        form->NodeMouseMove(node, {}, dx, 10);
        if (paint)
            QCoreApplication::processEvents();
    }
    form->NodeMouseUp(node, Qt::LeftButton, {}, 10, 10);
    setFlow(false);
    state.counters["links"] = 300;
}
BENCHMARK(BM_DragMove)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"flow", "painted"})
    ->Unit(benchmark::kMicrosecond);

void BM_AnalysisThroughWindow(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    testsupport::build(*form, testsupport::planNetwork(n, 3 * n, 7));
    for (auto _ : state)
        form->TB_findPathClick();
}
BENCHMARK(BM_AnalysisThroughWindow)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_AnalysisCoreAlone(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    graph::Nodes nodes;
    testsupport::build(nodes, testsupport::planNetwork(n, 3 * n, 7));
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    for (auto _ : state) {
        graph::runAnalysis(nodes, search, table, separator);
        benchmark::DoNotOptimize(table.Rows.data());
    }
}
BENCHMARK(BM_AnalysisCoreAlone)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The analysis through the window on networks drawn like a user: one connected part of
// short links, 2.25 per node (900 for 400 nodes), so every search runs to its target.
// The window's nodes get the generated centres and the very same link entries.
void BM_AnalysisThroughWindowUserLike(benchmark::State& state)
{
    testsupport::NetworkShape shape;
    shape.nodes = static_cast<int>(state.range(0));
    shape.neighbours = 0;
    shape.userLinksPerNode = 2.25;
    graph::Nodes generated;
    testsupport::makeNetwork(generated, shape, 1);
    testsupport::NetworkPlan plan;
    for (int32_t v = 0; v < generated.count(); ++v)
        plan.nodes.push_back({generated[v].CenterX, generated[v].CenterY, generated[v].Size});
    testsupport::build(*form, plan);
    for (int32_t v = 0; v < generated.count(); ++v)
        form->document().nodes()[v].Edges = generated[v].Edges;
    for (auto _ : state)
        form->TB_findPathClick();
    state.counters["links"] = 2.25 * shape.nodes;
}
BENCHMARK(BM_AnalysisThroughWindowUserLike)
    ->Arg(100)->Arg(200)->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Opening a saved network of 400 nodes and 900 links into the window: the file read, the
// old nodes' widgets gone, 400 new ones made, the cells and links drawn, painted once.
void BM_OpenIntoWindow(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("netz.graphml"));
    graph::Nodes nodes;
    testsupport::build(nodes, testsupport::planNetwork(n, n * 9 / 4, 3, true));
    QString error;
    if (!document::saveNetworkFile(document::fromGraph(nodes, std::vector<int32_t>(500, 100)), path, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        form->openFile(path);
        QCoreApplication::processEvents();
    }
    state.counters["links"] = n * 9 / 4;
}
BENCHMARK(BM_OpenIntoWindow)->Arg(400)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Saving that network from the window.
void BM_SaveFromWindow(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("netz.graphml"));
    testsupport::build(*form, testsupport::planNetwork(n, n * 9 / 4, 3, true));
    for (auto _ : state)
        form->saveFile(path);
    state.counters["links"] = n * 9 / 4;
}
BENCHMARK(BM_SaveFromWindow)->Arg(400)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The finished table of an analysis of `n` nodes as the list view gets it: hop counts of a
// few digits, the sums and averages, the totals row.
graph::ResultTable largeTable(int n)
{
    graph::ResultTable table;
    table.Columns.push_back({"von - nach ->", graph::Alignment::Center, graph::ResultColumn::SizeToHeader});
    for (int k = 0; k < n; ++k) {
        table.Columns.push_back({std::to_string(k), graph::Alignment::Left, graph::ResultColumn::SizeToHeader});
        graph::ResultRow& row = table.Rows.emplace_back();
        row.Caption = std::to_string(k);
        for (int j = 0; j < n; ++j)
            row.SubItems.push_back(std::to_string(j == k ? 0 : 1 + (j * 7 + k * 3) % 40));
        row.SubItems.push_back(std::to_string(20 * n));
        row.SubItems.push_back("20,49");
    }
    table.Columns.push_back({"Summe", graph::Alignment::Center, graph::ResultColumn::SizeToHeader});
    table.Columns.push_back({"dLänge", graph::Alignment::Center, graph::ResultColumn::SizeToHeader});
    graph::ResultRow& totals = table.Rows.emplace_back();
    totals.SubItems.assign(static_cast<size_t>(n), "-");
    totals.SubItems.push_back(std::to_string(20 * n * n));
    totals.SubItems.push_back("20,49");
    return table;
}

// A table in a list view of the window's list view's size, shown.
struct TableInView {
    explicit TableInView(const graph::ResultTable& table)
    {
        view.resize(267, 401);
        model.setTable(&table);
        view.setModel(&model);
        view.show();
    }
    ResultTableModel model;
    QTableView view;  // after the model, so that it goes first
};

// Scrolling the list view through the table of 2,000 nodes: one step of a page down or to
// the right, painted at once, in the list view's size. Also the time to size its columns.
void BM_ScrollLargeTable(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const double before = residentMiB();
    const graph::ResultTable table = largeTable(n);
    // The first build only: later runs reuse the memory the earlier table left free.
    static const double tableMiB = residentMiB() - before;
    state.counters["table_MiB"] = tableMiB;
    TableInView shown(table);
    QTableView& view = shown.view;
    QElapsedTimer widths;
    widths.start();
    ResultTableModel::applyWidths(view, table);
    const double widthsMs = static_cast<double>(widths.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        QScrollBar* bar = (step++ % 2) ? view.horizontalScrollBar() : view.verticalScrollBar();
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        view.viewport()->repaint();
    }
    state.counters["size_columns_ms"] = widthsMs;
}
BENCHMARK(BM_ScrollLargeTable)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Sizing the list view's columns to the table of an analysis, as the window does when it
// shows the table; at 2,000 nodes that is 4 million texts.
void BM_SizeColumns(benchmark::State& state)
{
    const graph::ResultTable table = largeTable(static_cast<int>(state.range(0)));
    TableInView shown(table);
    QTableView& view = shown.view;
    for (auto _ : state)
        ResultTableModel::applyWidths(view, table);
}
BENCHMARK(BM_SizeColumns)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);
LiveAnalysis& live()
{
    return *form->findChild<LiveAnalysis*>(QStringLiteral("LiveAnalysis"));
}

// Until the live result for the network as it is now is shown.
void waitForLiveTable()
{
    while (!form->parts().results.isCurrent())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// One drag move at 100 nodes with the event loop running after it (timers included), with
// "Live-Analyse" off and on: a move must not wait for an analysis.
void BM_DragMoveLive(benchmark::State& state)
{
    testsupport::build(*form, testsupport::planNetwork(100, 300, 42));
    live().setOn(state.range(0) != 0);
    // Both with the results shown (sum labels on the nodes), so only the toggle differs.
    if (live().isOn())
        waitForLiveTable();
    else
        form->TB_findPathClick();
    form->DrawEdges();
    QCoreApplication::processEvents();
    TNode& node = *form->document().editor().nodeWidget(0);
    form->NodeMouseDown(node, Qt::LeftButton, {}, 10, 10);
    int step = 0;
    for (auto _ : state) {
        const int dx = (++step % 8) ? 11 : 3;
        form->NodeMouseMove(node, {}, dx, 10);
        QCoreApplication::processEvents();
    }
    form->NodeMouseUp(node, Qt::LeftButton, {}, 10, 10);
    live().setOn(false);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_DragMoveLive)->Arg(0)->Arg(1)->ArgName("live")->Unit(benchmark::kMicrosecond);

// From the release of a drag that moves one node to the live table shown. arg 0: nodes,
// arg 1: 0 full (nothing kept from before), 1 incremental. Reports the searches re-run.
void BM_LiveAfterGesture(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool incremental = state.range(1) != 0;
    testsupport::build(*form, testsupport::planNetwork(n, 3 * n / 2, 9));
    live().setOn(true);
    waitForLiveTable();
    int64_t run = 0;
    int64_t searches = 0;
    int step = 0;
    for (auto _ : state) {
        if (!incremental) {
            // Off and on: what was kept goes, and the gesture's analysis starts from nothing.
            live().setOn(false);
            QCoreApplication::processEvents();
            live().setOn(true);
        }
        TNode& node = *form->document().editor().nodeWidget(step % n);
        const int d = (step++ % 2) ? -6 : 6;
        form->NodeMouseDown(node, Qt::LeftButton, {}, 10, 10);
        form->NodeMouseMove(node, {}, 10 + d / 2, 10 + d / 2);
        form->NodeMouseMove(node, {}, 10 + d, 10 + d);
        QElapsedTimer clock;
        form->NodeMouseUp(node, Qt::LeftButton, {}, 10 + d, 10 + d);
        clock.start();
        waitForLiveTable();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
        run += live().lastOutcome()->searchesRun;
        searches += live().lastOutcome()->searches;
    }
    live().setOn(false);
    QCoreApplication::processEvents();
    state.counters["searchesRun"] = benchmark::Counter(static_cast<double>(run), benchmark::Counter::kAvgIterations);
    state.counters["searches"] = benchmark::Counter(static_cast<double>(searches), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LiveAfterGesture)
    ->ArgsProduct({{100, 400, 1000}, {0, 1}})
    ->ArgNames({"nodes", "incremental"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return windowbench::run(argc, argv, form);
}
