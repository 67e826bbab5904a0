// Time of one whole reachability analysis on networks like the ones users draw.
//
// The generator links like a user: one connected network of short links, 2.25 distinct
// links per node (900 for 400 nodes), no pair linked twice.

#include "graph/analysis.h"
#include "graph/analysismemory.h"
#include "graph/figures.h"
#include "tests/support/randomnetwork.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

int partsOf(const graph::Nodes& nodes)
{
    std::vector<bool> seen(static_cast<size_t>(nodes.count()));
    int parts = 0;
    for (int32_t i = 0; i < nodes.count(); ++i) {
        if (seen[static_cast<size_t>(i)])
            continue;
        ++parts;
        std::vector<int32_t> stack{i};
        seen[static_cast<size_t>(i)] = true;
        while (!stack.empty()) {
            const int32_t v = stack.back();
            stack.pop_back();
            for (const graph::TEdge& e : nodes[v].Edges)
                if (!seen[static_cast<size_t>(e.Target)]) {
                    seen[static_cast<size_t>(e.Target)] = true;
                    stack.push_back(e.Target);
                }
        }
    }
    return parts;
}

void BM_Analysis(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    graph::Nodes nodes;
    testsupport::NetworkShape shape;
    shape.nodes = n;
    shape.neighbours = 0;
    shape.userLinksPerNode = 2.25;
    testsupport::makeNetwork(nodes, shape, static_cast<uint32_t>(n));
    int links = 0;
    for (int32_t i = 0; i < n; ++i)
        links += static_cast<int>(nodes[i].Edges.size());
    links /= 2;

    graph::PathSearch search(nodes);
    graph::ResultTable table;
    for (auto _ : state) {
        graph::runAnalysis(nodes, search, table, ",");
        benchmark::DoNotOptimize(table.Rows.data());
        benchmark::ClobberMemory();
    }
    const double searches = static_cast<double>(n) * (n - 1);
    state.counters["searches"] = searches;
    state.counters["searches_per_s"] =
        benchmark::Counter(searches, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["links"] = links;
    state.counters["parts"] = partsOf(nodes);
}

BENCHMARK(BM_Analysis)
    ->ArgName("nodes")
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double mebibytes(double bytes) { return bytes / (1024.0 * 1024.0); }

// The process's resident memory now.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The process's peak resident memory so far; run one size per process for a clean figure.
double peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void makeUserNetwork(graph::Nodes& nodes, int n)
{
    testsupport::NetworkShape shape;
    shape.nodes = n;
    shape.neighbours = 0;
    shape.userLinksPerNode = 2.25;
    testsupport::makeNetwork(nodes, shape, static_cast<uint32_t>(n));
}

// Networks from files, far larger than drawn ones: one run each, with the memory the
// finished table keeps (resident growth over the run, the table and Results held) and the
// run's peak. Run alone, e.g. --benchmark_filter=BM_LargeAnalysis/nodes:2000.
void BM_LargeAnalysis(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    graph::Nodes nodes;
    makeUserNetwork(nodes, n);
    graph::PathSearch search(nodes);
    for (auto _ : state) {
        graph::ResultTable table;
        const double before = residentBytes();
        graph::runAnalysis(nodes, search, table, ",");
        state.PauseTiming();
        state.counters["table_MiB"] = mebibytes(residentBytes() - before);
        benchmark::DoNotOptimize(table.Rows.data());
        table = {};
        state.ResumeTiming();
    }
    state.counters["peak_rss_MiB"] = mebibytes(peakResidentBytes());
    // What a file of this size is refused for: must stay above the peak.
    state.counters["estimate_MiB"] = mebibytes(static_cast<double>(graph::analysisMemory(n)));
    state.counters["parts"] = partsOf(nodes);
    state.counters["searches"] = static_cast<double>(n) * (n - 1);
}

BENCHMARK(BM_LargeAnalysis)
    ->ArgName("nodes")
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The figures beside the table, computed once the analysis is done: set beside
// BM_Analysis or BM_LargeAnalysis of the same size, they must add less than 5 % to it. Their
// share only falls as networks grow: one breadth-first search per start node against one
// route search per pair.
void BM_Figures(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    graph::Nodes nodes;
    makeUserNetwork(nodes, n);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    graph::runAnalysis(nodes, search, table, ",");
    for (auto _ : state) {
        graph::Figures figures = graph::computeFigures(nodes);
        benchmark::DoNotOptimize(figures.perNode.data());
    }
    state.counters["parts"] = partsOf(nodes);
}

BENCHMARK(BM_Figures)
    ->ArgName("nodes")
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From raising the cancel flag in a progress call, a few rows in, to runAnalysis's return.
void BM_CancelLatency(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    graph::Nodes nodes;
    makeUserNetwork(nodes, n);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    double worst = 0.0;
    for (auto _ : state) {
        std::atomic<bool> cancel{false};
        std::chrono::steady_clock::time_point raisedAt;
        graph::AnalysisOptions options;
        options.cancel = &cancel;
        options.progress = [&](int32_t done, int32_t) {
            if (done > 0 && !cancel) {
                raisedAt = std::chrono::steady_clock::now();
                cancel = true;
            }
        };
        const bool finished = graph::runAnalysis(nodes, search, table, ",", {}, options);
        const std::chrono::duration<double> latency = std::chrono::steady_clock::now() - raisedAt;
        if (finished)
            state.SkipWithError("the analysis ended before it was cancelled");
        state.SetIterationTime(latency.count());
        worst = std::max(worst, latency.count());
    }
    state.counters["worst_ms"] = worst * 1000.0;
}

BENCHMARK(BM_CancelLatency)
    ->ArgName("nodes")
    ->Arg(2000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
