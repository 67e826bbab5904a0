// Where the time of a one-thread analysis goes: the open list's sort against everything
// else (expansions, removing the expanded node, route walks, the table). Both networks are
// one connected part, so that every search runs until it touches its target: drawn like a
// user (2.25 short links per node), or each node linked to its 2 nearest and the parts
// then joined by their nearest pairs.
//
// BM_Analysis times runAnalysis on one thread. BM_SortsOfAnalysis sorts, with the core's
// sort, every list that the searches of the same analysis sort: the lists of one start
// node's searches are recorded with the test oracle's step-by-step search while the timer
// is paused, then sorted while it runs. The difference of the two is the time of everything
// else.

#include "graph/analysis.h"
#include "graph/opensort.h"
#include "graph/pathsearch.h"
#include "tests/reference/directanalysis.h"
#include "tests/support/randomnetwork.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// range(0): nodes; range(1): 1 linked like a user, 0 to the 2 nearest and joined.
void makeBenchNetwork(graph::Nodes& nodes, const benchmark::State& state)
{
    testsupport::NetworkShape shape;
    shape.nodes = static_cast<int>(state.range(0));
    if (state.range(1) != 0) {
        shape.neighbours = 0;
        shape.userLinksPerNode = 2.25;
    } else {
        shape.neighbours = 2;
        shape.connected = true;
    }
    testsupport::makeNetwork(nodes, shape, 1);
}

// Every list one start node's searches sort, end to end, as the step-by-step search has
// them just before each sort. The sort after the expansion that touches the target is
// left out, as the analysis leaves it out for every search but the last.
struct RecordedSorts {
    std::vector<graph::OpenEntry> entries;
    std::vector<int> lengths;
    int64_t expansions = 0;

    void record(graph::Nodes& nodes, reference::PathSearch& search, int32_t start)
    {
        entries.clear();
        lengths.clear();
        for (int32_t target = 0; target < nodes.count(); ++target) {
            if (target == start)
                continue;
            search.StartNode = &nodes[start];
            search.TargetNode = &nodes[target];
            search.PathFound = false;
            search.ResetSearch();
            search.OpenList.push_back(search.StartNode);
            while (!search.OpenList.empty() && !search.PathFound) {
                graph::NodeRecord* cur = search.OpenList.back();
                cur->Closed = true;
                search.ExpandNode(*cur);
                ++expansions;
                if (!search.PathFound) {
                    lengths.push_back(static_cast<int>(search.OpenList.size()));
                    for (const graph::NodeRecord* n : search.OpenList)
                        entries.push_back({n->F, n->Number});
                }
                reference::SortOpenList(search.OpenList);
                search.OpenList.erase(
                    std::find(search.OpenList.begin(), search.OpenList.end(), cur));
            }
        }
        entries.resize(entries.size() + graph::openListSlack);
    }
};

void setPerExpansion(benchmark::State& state, int64_t expansions)
{
    state.counters["expansions"] = static_cast<double>(expansions);
    state.counters["perExpansion"] = benchmark::Counter(
        static_cast<double>(expansions), benchmark::Counter::kIsIterationInvariantRate |
                                             benchmark::Counter::kInvert);
}

void BM_Analysis(benchmark::State& state)
{
    graph::Nodes nodes;
    makeBenchNetwork(nodes, state);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    graph::AnalysisOptions options;
    options.workers = 1;
    for (auto _ : state) {
        graph::runAnalysis(nodes, search, table, ",", {}, options);
        benchmark::DoNotOptimize(table.Rows.data());
    }
    // The expansions, counted once with the step-by-step search.
    reference::PathSearch steps(nodes);
    RecordedSorts sorts;
    for (int32_t start = 0; start < nodes.count(); ++start)
        sorts.record(nodes, steps, start);
    setPerExpansion(state, sorts.expansions);
}

void BM_SortsOfAnalysis(benchmark::State& state)
{
    graph::Nodes nodes;
    makeBenchNetwork(nodes, state);
    reference::PathSearch search(nodes);
    RecordedSorts sorts;
    for (auto _ : state) {
        sorts.expansions = 0;
        for (int32_t start = 0; start < nodes.count(); ++start) {
            state.PauseTiming();
            sorts.record(nodes, search, start);
            state.ResumeTiming();
            graph::OpenEntry* list = sorts.entries.data();
            for (const int length : sorts.lengths) {
                graph::sortOpenEntries(list, length);
                list += length;
            }
            benchmark::DoNotOptimize(sorts.entries.data());
        }
    }
    setPerExpansion(state, sorts.expansions);
}

void networks(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"nodes", "user"})->Unit(benchmark::kMillisecond)->MinTime(1.0);
    for (int user : {1, 0})
        for (int nodes : {100, 200, 400})
            b->Args({nodes, user});
}

}  // namespace

BENCHMARK(BM_Analysis)->Apply(networks);
BENCHMARK(BM_SortsOfAnalysis)->Apply(networks);

BENCHMARK_MAIN();
