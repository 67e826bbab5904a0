// Time per analysis, fast core against the direct form, on the same seeded networks of
// about 2.25 links per node: as the generator links them (each node to its 2 nearest, many
// separate parts); drawn like a user (one part of short links, 2.25 distinct links per
// node); and each node to its 2 nearest with the parts then joined by their nearest pairs.
// In the last two every search runs until it touches its target. Besides: drawn like a user
// on the 20-pixel lattice (many equal F), and links that ignore the drawing, as networks of
// other tools have them (a random tree and 1.5 random links per node), where the open list
// grows longest. The hooks cost what the window's do: a dirty flag per search and a sum
// text per row.

#include "graph/analysis.h"
#include "graph/numbertext.h"
#include "tests/reference/directanalysis.h"
#include "tests/support/randomnetwork.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// range(0): nodes; range(1): 0 for many parts, 1 for one part linked like a user, 2 for
// the nearest neighbours joined into one part, 3 for one part linked like a user on the
// lattice, 4 for random links.
testsupport::NetworkShape benchShape(const benchmark::State& state)
{
    testsupport::NetworkShape shape;
    shape.nodes = static_cast<int>(state.range(0));
    switch (state.range(1)) {
    case 1:
        shape.neighbours = 0;
        shape.userLinksPerNode = 2.25;
        break;
    case 2:
        shape.neighbours = 2;
        shape.connected = true;
        break;
    case 3:
        shape.neighbours = 0;
        shape.lattice = true;
        shape.userLinksPerNode = 2.25;
        break;
    case 4:
        shape.neighbours = 0;
        shape.randomLinksPerNode = 1.5;
        break;
    default:
        shape.neighbours = 2;
        shape.duplicateShare = 0.125;
    }
    return shape;
}

struct WindowLikeHooks {
    bool overlayDirty = false;
    std::string sumLabel;
    graph::AnalysisHooks hooks{[this] { overlayDirty = true; },
                               [this](graph::NodeRecord& start) {
                                   sumLabel = graph::integerText(start.Results.back());
                               }};
};

void setLinks(benchmark::State& state, const graph::Nodes& nodes)
{
    int64_t entries = 0;
    for (int32_t i = 0; i < nodes.count(); ++i)
        entries += static_cast<int64_t>(nodes[i].Edges.size());
    state.counters["links"] = static_cast<double>(entries / 2);
}

void fastAnalysis(benchmark::State& state, int workers)
{
    graph::Nodes nodes;
    testsupport::makeNetwork(nodes, benchShape(state), 1);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    WindowLikeHooks window;
    graph::AnalysisOptions options;
    options.workers = workers;
    for (auto _ : state) {
        graph::runAnalysis(nodes, search, table, ",", window.hooks, options);
        benchmark::DoNotOptimize(table.Rows.data());
    }
    setLinks(state, nodes);
}

void BM_Fast(benchmark::State& state) { fastAnalysis(state, 0); }
void BM_FastOneThread(benchmark::State& state) { fastAnalysis(state, 1); }

void BM_Direct(benchmark::State& state)
{
    graph::Nodes nodes;
    testsupport::makeNetwork(nodes, benchShape(state), 1);
    reference::PathSearch search(nodes);
    graph::ResultTable table;
    WindowLikeHooks window;
    for (auto _ : state) {
        reference::runAnalysis(nodes, search, table, ",", window.hooks);
        benchmark::DoNotOptimize(table.Rows.data());
    }
    setLinks(state, nodes);
}

}  // namespace

void networks(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"nodes", "shape"})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    for (int shape : {0, 1, 2, 3})
        for (int nodes : {100, 200, 400})
            b->Args({nodes, shape});
    for (int nodes : {100, 250})
        b->Args({nodes, 4});
}

// The large random-link network alone, fast core only: the direct form takes far too long.
void largeNetworks(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"nodes", "shape"})->Unit(benchmark::kSecond)->MeasureProcessCPUTime()->UseRealTime();
    b->Args({500, 4})->Iterations(1);
    b->Args({1000, 4})->Iterations(1);
}

BENCHMARK(BM_Fast)->Apply(networks);
BENCHMARK(BM_FastOneThread)->Apply(networks);
BENCHMARK(BM_Direct)->Apply(networks);
BENCHMARK(BM_Fast)->Name("BM_FastLarge")->Apply(largeNetworks);

BENCHMARK_MAIN();
