// runAnalysis against the direct form: the same table, the same Results, the same state of
// nodes and search at the end, and the same display steps with the same routes in between,
// whether one thread searches or several.

#include "networkcases.h"
#include "searchstate.h"
#include "tabledifference.h"

#include "graph/analysis.h"
#include "tests/reference/directanalysis.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <tuple>

namespace equivalence {
namespace {

// One display step as the window would see it.
struct HookCall {
    bool row = false;     // afterRow, else afterSearch
    int32_t start = -1;   // StartNode, or the row's node
    int32_t target = -1;  // TargetNode
    bool pathFound = false;
    std::vector<int32_t> route;  // PathList, or the row's Results
    bool operator==(const HookCall&) const = default;
};

template <class Search>
graph::AnalysisHooks recordingHooks(const graph::Nodes& nodes, const Search& search,
                                    std::vector<HookCall>& calls)
{
    return {[&nodes, &search, &calls] {
                calls.push_back({false, nodes.indexOf(search.StartNode),
                                 nodes.indexOf(search.TargetNode), search.PathFound,
                                 indicesOf(nodes, search.PathList)});
            },
            [&nodes, &calls](graph::NodeRecord& start) {
                calls.push_back({true, nodes.indexOf(&start), -1, false, start.Results});
            }};
}

std::string firstCallDifference(const std::vector<HookCall>& direct,
                                const std::vector<HookCall>& fast)
{
    std::ostringstream s;
    for (size_t i = 0; i < std::min(direct.size(), fast.size()); ++i) {
        const HookCall& d = direct[i];
        const HookCall& f = fast[i];
        if (d == f)
            continue;
        s << "display step " << i << ": direct " << (d.row ? "afterRow " : "afterSearch ")
          << d.start << "->" << d.target << " found " << d.pathFound << ' ' << listText(d.route)
          << ", fast " << (f.row ? "afterRow " : "afterSearch ") << f.start << "->" << f.target
          << " found " << f.pathFound << ' ' << listText(f.route);
        return s.str();
    }
    if (direct.size() != fast.size()) {
        s << direct.size() << " display steps vs " << fast.size();
        return s.str();
    }
    return "";
}

// Runs both analyses twice on the two copies (the second run starts from the state of the
// first) and reports the first difference, or "".
std::string analyseBoth(graph::Nodes& directNodes, graph::Nodes& fastNodes,
                        const graph::AnalysisOptions& options)
{
    reference::PathSearch direct(directNodes);
    graph::PathSearch fast(fastNodes);
    for (int run = 0; run < 2; ++run) {
        std::vector<HookCall> directCalls, fastCalls;
        graph::ResultTable directTable, fastTable;
        reference::runAnalysis(directNodes, direct, directTable, ",",
                               recordingHooks(directNodes, direct, directCalls));
        graph::runAnalysis(fastNodes, fast, fastTable, ",",
                           recordingHooks(fastNodes, fast, fastCalls), options);
        std::string diff = firstTableDifference(directTable, fastTable);
        if (diff.empty())
            diff = firstCallDifference(directCalls, fastCalls);
        if (diff.empty())
            diff = firstDifference(capture(directNodes, direct), capture(fastNodes, fast));
        if (!diff.empty())
            return "run " + std::to_string(run + 1) + ", " + diff;
    }
    return "";
}

class AnalysisEquivalence : public ::testing::TestWithParam<std::tuple<NetworkCase, int>> {};

TEST_P(AnalysisEquivalence, sameTableResultsRoutesAndEndState)
{
    const auto& [c, workers] = GetParam();
    for (int index = 0; index < c.networks; ++index) {
        graph::Nodes directNodes, fastNodes;
        buildNetwork(directNodes, c, index);
        buildNetwork(fastNodes, c, index);
        graph::AnalysisOptions options;
        options.workers = workers;
        ASSERT_EQ(analyseBoth(directNodes, fastNodes, options), "")
            << "network " << index << " (" << directNodes.count() << " nodes)";
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, AnalysisEquivalence,
                         ::testing::Combine(::testing::ValuesIn(networkCases()),
                                            ::testing::Values(1, 2, 3)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" +
                                    std::to_string(std::get<1>(info.param)) + "threads";
                         });

// Networks the size the benchmark measures, with the thread count chosen by the core.
TEST(AnalysisEquivalenceLarge, benchmarkShapesWithDefaultThreads)
{
    const std::vector<NetworkCase> cases = {
        {"sparse", shapeOf(2, false, 0.125, 0.0, false), 2, 0, 120, 160},
        {"lattice", shapeOf(3, true, 0.1, 0.1, false), 1, 0, 150, 150},
        {"wellLinked", shapeOf(6, false, 0.0, 0.0, false), 1, 0, 100, 100},
        {"joined", joined(shapeOf(2, false, 0.125, 0.0, false)), 1, 0, 120, 120},
    };
    for (const NetworkCase& c : cases)
        for (int index = 0; index < c.networks; ++index) {
            graph::Nodes directNodes, fastNodes;
            buildNetwork(directNodes, c, index);
            buildNetwork(fastNodes, c, index);
            ASSERT_EQ(analyseBoth(directNodes, fastNodes, {}), "") << c.name << ' ' << index;
        }
}

// Fewer than two nodes: no search, only the empty table and PathFound.
TEST(AnalysisEquivalenceLarge, noneOrOneNode)
{
    for (int count : {0, 1}) {
        graph::Nodes directNodes, fastNodes;
        for (graph::Nodes* nodes : {&directNodes, &fastNodes})
            for (int i = 0; i < count; ++i)
                nodes->add(40, 40);
        graph::AnalysisOptions options;
        options.workers = 2;
        EXPECT_EQ(analyseBoth(directNodes, fastNodes, options), "") << count << " nodes";
    }
}

// With progress reports and a cancel flag that stays down, the searches all run on other
// threads while the caller waits: the same table, display steps and end state.
TEST(AnalysisEquivalenceProgress, reportingRunMatchesTheDirectForm)
{
    const std::atomic<bool> cancel{false};
    for (const NetworkCase& c : networkCases())
        for (int workers : {1, 2}) {
            int32_t reports = 0;
            graph::AnalysisOptions options;
            options.workers = workers;
            options.cancel = &cancel;
            options.progress = [&reports](int32_t, int32_t) { ++reports; };
            for (int index = 0; index < c.networks; ++index) {
                graph::Nodes directNodes, fastNodes;
                buildNetwork(directNodes, c, index);
                buildNetwork(fastNodes, c, index);
                ASSERT_EQ(analyseBoth(directNodes, fastNodes, options), "")
                    << c.name << ", " << workers << " threads, network " << index;
            }
            EXPECT_GT(reports, 0) << c.name;
        }
}

}  // namespace
}  // namespace equivalence
