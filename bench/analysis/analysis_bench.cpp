// Time of one whole reachability analysis on networks like the ones users draw.
//
// The seeded generator places the nodes. Its own linking (each node to its k nearest)
// links mutual nearest pairs twice and leaves many separate parts, so the links are made
// here instead: first the shortest links that join everything (a minimum spanning tree),
// then the shortest remaining pairs among each node's nearest few, until there are 2.25
// distinct links per node (900 for 400 nodes). Users rarely link a pair twice and
// usually draw one connected network of short links.

#include "graph/analysis.h"
#include "tests/support/randomnetwork.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr double linksPerNode = 2.25;
constexpr int candidatesPerNode = 6;

int64_t squaredDistance(const graph::NodeRecord& a, const graph::NodeRecord& b)
{
    const int64_t dx = a.CenterX - b.CenterX;
    const int64_t dy = a.CenterY - b.CenterY;
    return dx * dx + dy * dy;
}

// Returns the number of links made.
int linkLikeAUser(graph::Nodes& nodes)
{
    const int32_t n = nodes.count();
    const int wanted = static_cast<int>(std::lround(linksPerNode * n));
    std::set<std::pair<int32_t, int32_t>> linked;
    auto link = [&](int32_t a, int32_t b) {
        if (static_cast<int>(linked.size()) >= wanted ||
            !linked.emplace(std::min(a, b), std::max(a, b)).second)
            return;
        nodes.Connect(a, b);
    };

    std::vector<std::tuple<int64_t, int32_t, int32_t>> candidates;
    for (int32_t i = 0; i < n; ++i) {
        std::vector<std::pair<int64_t, int32_t>> byDistance;
        for (int32_t j = 0; j < n; ++j)
            if (j != i)
                byDistance.emplace_back(squaredDistance(nodes[i], nodes[j]), j);
        std::sort(byDistance.begin(), byDistance.end());
        const int keep = std::min<int>(candidatesPerNode, static_cast<int>(byDistance.size()));
        for (int k = 0; k < keep; ++k)
            candidates.emplace_back(byDistance[static_cast<size_t>(k)].first, i,
                                    byDistance[static_cast<size_t>(k)].second);
    }
    // Prim's tree over all pairs: one connected network of short links.
    std::vector<bool> inTree(static_cast<size_t>(n));
    std::vector<int64_t> best(static_cast<size_t>(n), std::numeric_limits<int64_t>::max());
    std::vector<int32_t> from(static_cast<size_t>(n), -1);
    best[0] = 0;
    for (int32_t step = 0; step < n; ++step) {
        int32_t v = -1;
        for (int32_t i = 0; i < n; ++i)
            if (!inTree[static_cast<size_t>(i)] &&
                (v < 0 || best[static_cast<size_t>(i)] < best[static_cast<size_t>(v)]))
                v = i;
        inTree[static_cast<size_t>(v)] = true;
        if (from[static_cast<size_t>(v)] >= 0)
            link(from[static_cast<size_t>(v)], v);
        for (int32_t i = 0; i < n; ++i) {
            const int64_t d = squaredDistance(nodes[v], nodes[i]);
            if (!inTree[static_cast<size_t>(i)] && d < best[static_cast<size_t>(i)]) {
                best[static_cast<size_t>(i)] = d;
                from[static_cast<size_t>(i)] = v;
            }
        }
    }
    std::sort(candidates.begin(), candidates.end());
    for (const auto& [d, a, b] : candidates)
        link(a, b);
    return static_cast<int>(linked.size());
}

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
    shape.neighbours = 0;  // placement only; linkLikeAUser makes the links
    testsupport::makeNetwork(nodes, shape, static_cast<uint32_t>(n));
    const int links = linkLikeAUser(nodes);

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
