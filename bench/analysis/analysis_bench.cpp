// Time of one whole reachability analysis on networks like the ones users draw.
//
// The generator links like a user: one connected network of short links, 2.25 distinct
// links per node (900 for 400 nodes), no pair linked twice.

#include "graph/analysis.h"
#include "tests/support/randomnetwork.h"

#include <benchmark/benchmark.h>

#include <cstdint>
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

}  // namespace

BENCHMARK_MAIN();
