// The analysis after an edit: in full, and incrementally, running only the searches the
// edit can reach. Networks as users draw them (one part of short links, 2.25 links per
// node); the edits those a user makes most: a node dragged a few pixels, a link made, a
// node deleted and the deletion undone. Counters per update: the searches the table needs,
// those run again, those run for the Predecessor fields, and the memory kept.
//
// Run one size at a time for clean figures, e.g. --benchmark_filter=/nodes:400/.

#include "graph/analysis.h"
#include "graph/incrementalanalysis.h"
#include "tests/support/randomnetwork.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <random>

namespace {

void makeUserNetwork(graph::Nodes& nodes, int n)
{
    testsupport::NetworkShape shape;
    shape.nodes = n;
    shape.neighbours = 0;
    shape.userLinksPerNode = 2.25;
    testsupport::makeNetwork(nodes, shape, static_cast<uint32_t>(n));
}

graph::AnalysisOptions withThreads(const benchmark::State& state)
{
    graph::AnalysisOptions options;
    options.workers = static_cast<int>(state.range(1));
    return options;
}

void BM_Full(benchmark::State& state)
{
    graph::Nodes nodes;
    makeUserNetwork(nodes, static_cast<int>(state.range(0)));
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    const graph::AnalysisOptions options = withThreads(state);
    for (auto _ : state) {
        graph::runAnalysis(nodes, search, table, ",", {}, options);
        benchmark::DoNotOptimize(table.Rows.data());
    }
}

// The first update, from nothing kept: a full analysis that keeps its searches.
void BM_FirstUpdate(benchmark::State& state)
{
    graph::Nodes nodes;
    makeUserNetwork(nodes, static_cast<int>(state.range(0)));
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    const graph::AnalysisOptions options = withThreads(state);
    uint64_t bytes = 0;
    for (auto _ : state) {
        graph::IncrementalAnalysis incremental;
        incremental.update(nodes, search, table, ",", nullptr, {}, options);
        bytes = incremental.memoryBytes();
    }
    state.counters["kept_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Updates after edits made by `edit` (called with the iteration's number, returning the
// renumbering it made, if any), with the counters averaged per update.
template <class Edit>
void measureUpdates(benchmark::State& state, graph::Nodes& nodes, Edit edit)
{
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    const graph::AnalysisOptions options = withThreads(state);
    graph::IncrementalAnalysis incremental;
    incremental.update(nodes, search, table, ",", nullptr, {}, options);
    int64_t updates = 0, searches = 0, run = 0, predecessor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::optional<graph::Renumbering> renumbering = edit(updates);
        state.ResumeTiming();
        const auto out = incremental.update(nodes, search, table, ",",
                                            renumbering ? &*renumbering : nullptr, {}, options);
        ++updates;
        searches += out.searches;
        run += out.searchesRun;
        predecessor += out.predecessorSearches;
    }
    const auto perUpdate = [&](int64_t v) { return static_cast<double>(v) / static_cast<double>(updates); };
    state.counters["searches"] = perUpdate(searches);
    state.counters["rerun"] = perUpdate(run);
    state.counters["rerun_pct"] = 100.0 * static_cast<double>(run) / static_cast<double>(searches);
    state.counters["predecessor_searches"] = perUpdate(predecessor);
    state.counters["kept_MiB"] = static_cast<double>(incremental.memoryBytes()) / (1024.0 * 1024.0);
}

// A node dragged a few pixels, a different one each time, and back the next time.
void BM_MoveOneNode(benchmark::State& state)
{
    graph::Nodes nodes;
    const int n = static_cast<int>(state.range(0));
    makeUserNetwork(nodes, n);
    std::mt19937 rng(7);
    int32_t node = 0, dx = 0, dy = 0;
    measureUpdates(state, nodes, [&](int64_t i) -> std::optional<graph::Renumbering> {
        if (i % 2 == 0) {
            node = std::uniform_int_distribution<int32_t>(0, n - 1)(rng);
            dx = std::uniform_int_distribution<int32_t>(-8, 8)(rng);
            dy = std::uniform_int_distribution<int32_t>(-8, 8)(rng);
        } else {
            dx = -dx;
            dy = -dy;
        }
        nodes[node].Left += dx;
        nodes[node].Top += dy;
        graph::UpdateCenter(nodes[node]);
        return std::nullopt;
    });
}

// A link made from a node to one of its near ones, and taken out the next time.
void BM_LinkAdded(benchmark::State& state)
{
    graph::Nodes nodes;
    const int n = static_cast<int>(state.range(0));
    makeUserNetwork(nodes, n);
    std::mt19937 rng(11);
    int32_t a = 0, b = 0;
    measureUpdates(state, nodes, [&](int64_t i) -> std::optional<graph::Renumbering> {
        if (i % 2 == 0) {
            a = std::uniform_int_distribution<int32_t>(0, n - 1)(rng);
            // The nearest node it is not linked with.
            int64_t best = -1;
            for (int32_t v = 0; v < n; ++v) {
                if (v == a || nodes.linkCount(a, v) > 0)
                    continue;
                const int64_t ddx = nodes[a].CenterX - nodes[v].CenterX, ddy = nodes[a].CenterY - nodes[v].CenterY;
                if (best < 0 || ddx * ddx + ddy * ddy < best) {
                    best = ddx * ddx + ddy * ddy;
                    b = v;
                }
            }
            nodes.Connect(a, b);
        } else {
            nodes.unlink(a, b, nodes.linkCount(a, b) - 1);
        }
        return std::nullopt;
    });
}

// A node deleted, every node behind it renumbered, and the deletion undone the next time.
void BM_DeleteAndUndo(benchmark::State& state)
{
    graph::Nodes nodes;
    const int n = static_cast<int>(state.range(0));
    makeUserNetwork(nodes, n);
    std::mt19937 rng(13);
    graph::Nodes::RemovedNode removed;
    measureUpdates(state, nodes, [&](int64_t i) -> std::optional<graph::Renumbering> {
        graph::Renumbering r;
        if (i % 2 == 0) {
            const int32_t k = std::uniform_int_distribution<int32_t>(0, n - 1)(rng);
            for (int32_t v = 0; v < n; ++v)
                r.newIndex.push_back(v < k ? v : v == k ? -1 : v - 1);
            removed = nodes.remove(k);
        } else {
            const int32_t k = removed.index;
            for (int32_t v = 0; v < n - 1; ++v)
                r.newIndex.push_back(v < k ? v : v + 1);
            nodes.insert(std::move(removed));
        }
        return r;
    });
}

// Drawn networks: every update takes well under a second, several runs each.
void drawnSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"nodes", "threads"});
    for (int n : {100, 400})
        for (int threads : {1, 2, 8})
            b->Args({n, threads});
    b->MinTime(2.0)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// 1,000 nodes: a whole analysis takes seconds; a few runs on all cores.
void largeSize(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"nodes", "threads"})->Args({1000, 8});
    b->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Full)->Apply(drawnSizes);
BENCHMARK(BM_FirstUpdate)->Apply(drawnSizes);
BENCHMARK(BM_MoveOneNode)->Apply(drawnSizes);
BENCHMARK(BM_LinkAdded)->Apply(drawnSizes);
BENCHMARK(BM_DeleteAndUndo)->Apply(drawnSizes);
BENCHMARK(BM_Full)->Apply(largeSize)->Iterations(1);
BENCHMARK(BM_FirstUpdate)->Apply(largeSize)->Iterations(1);
BENCHMARK(BM_MoveOneNode)->Apply(largeSize);
BENCHMARK(BM_LinkAdded)->Apply(largeSize);
BENCHMARK(BM_DeleteAndUndo)->Apply(largeSize);

}  // namespace

BENCHMARK_MAIN();
