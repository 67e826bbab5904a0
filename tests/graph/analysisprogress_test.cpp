// A cancelled analysis leaves the table, every node's fields and the search exactly as they
// were; one that is not cancelled reports its rows and gives the plain run's results.

#include "graph/analysis.h"

#include "tests/support/randomnetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace graph;

namespace {

struct NodeFields {
    int32_t F, G, H;
    bool Closed;
    int32_t Predecessor;
    std::vector<int32_t> Results;
    bool operator==(const NodeFields&) const = default;
};

struct Everything {
    ResultTable table;
    std::vector<NodeFields> nodes;
    int32_t start = -1, target = -1;
    bool pathFound = false;
    std::vector<int32_t> openList, pathList;
    bool operator==(const Everything&) const = default;
};

std::vector<int32_t> indices(const Nodes& nodes, const NodeRefList& list)
{
    std::vector<int32_t> out;
    for (const NodeRecord* n : list)
        out.push_back(nodes.indexOf(n));
    return out;
}

Everything capture(const Nodes& nodes, const PathSearch& search, const ResultTable& table)
{
    Everything e{table, {}, nodes.indexOf(search.StartNode), nodes.indexOf(search.TargetNode),
                 search.PathFound, indices(nodes, search.OpenList), indices(nodes, search.PathList)};
    for (int32_t i = 0; i < nodes.count(); ++i) {
        const NodeRecord& n = nodes[i];
        e.nodes.push_back({n.F, n.G, n.H, n.Closed, n.Predecessor ? nodes.indexOf(n.Predecessor) : -1,
                           n.Results});
    }
    return e;
}

// Large enough that one thread reports progress a few times before the last row.
void makeNetwork(Nodes& nodes)
{
    testsupport::NetworkShape shape;
    shape.nodes = 100;
    shape.neighbours = 0;
    shape.userLinksPerNode = 2.25;
    testsupport::makeNetwork(nodes, shape, 14);
}

// The state a user has before the click: an earlier analysis on the network before its last
// link, and a single search since, so that every field holds something of its own.
void makePriorState(Nodes& nodes, PathSearch& search, ResultTable& table)
{
    runAnalysis(nodes, search, table, ",");
    nodes.Connect(0, nodes.count() - 1);
    search.StartNode = &nodes[3];
    search.TargetNode = &nodes[70];
    search.FindPath();
}

enum class CancelAt { beforeTheCall, firstReport, middle, afterTheLastRow };

struct CancelCase {
    std::string name;
    CancelAt when;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class AnalysisCancel : public testing::TestWithParam<CancelCase> {};

TEST_P(AnalysisCancel, leavesEverythingAsBefore)
{
    const CancelCase& c = GetParam();
    Nodes nodes;
    makeNetwork(nodes);
    PathSearch search(nodes);
    ResultTable table;
    makePriorState(nodes, search, table);
    const Everything before = capture(nodes, search, table);

    std::atomic<bool> cancel{c.when == CancelAt::beforeTheCall};
    bool raisedInReport = false;
    int hookCalls = 0;
    AnalysisHooks hooks{[&] { ++hookCalls; }, [&](NodeRecord&) { ++hookCalls; }};
    AnalysisOptions options;
    options.workers = 1;
    options.cancel = &cancel;
    // As often as the searches allow, so that a fast machine still reports a middle.
    options.progressInterval = std::chrono::milliseconds(0);
    options.progress = [&](int32_t done, int32_t rows) {
        const bool now = (c.when == CancelAt::firstReport && done == 0) ||
                         (c.when == CancelAt::middle && done > 0 && done < rows) ||
                         (c.when == CancelAt::afterTheLastRow && done == rows);
        if (now && !cancel) {
            cancel = true;
            raisedInReport = true;
        }
    };
    EXPECT_FALSE(runAnalysis(nodes, search, table, ",", hooks, options));
    if (c.when != CancelAt::beforeTheCall) {
        ASSERT_TRUE(raisedInReport) << "no progress report came at the moment to cancel";
    }
    EXPECT_EQ(hookCalls, 0);
    EXPECT_TRUE(capture(nodes, search, table) == before);

    // Nothing of the cancelled run shows in the next one.
    Nodes plainNodes;
    makeNetwork(plainNodes);
    PathSearch plainSearch(plainNodes);
    ResultTable plainTable;
    makePriorState(plainNodes, plainSearch, plainTable);
    ASSERT_TRUE(runAnalysis(plainNodes, plainSearch, plainTable, ","));
    ASSERT_TRUE(runAnalysis(nodes, search, table, ","));
    EXPECT_TRUE(capture(nodes, search, table) == capture(plainNodes, plainSearch, plainTable));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, AnalysisCancel,
    testing::Values(CancelCase{"flag_raised_before_the_call", CancelAt::beforeTheCall},
                    CancelCase{"at_the_first_report_no_row_done", CancelAt::firstReport},
                    CancelCase{"in_the_middle_rows_partly_searched", CancelAt::middle},
                    CancelCase{"after_the_last_row_all_searched", CancelAt::afterTheLastRow}),
    [](const auto& info) { return info.param.name; });

// Fewer than two nodes: nothing to search, but a raised flag still changes nothing.
TEST(AnalysisCancelSmall, raisedFlagKeepsTheTableOfOneNode)
{
    Nodes nodes;
    nodes.add(40, 40);
    PathSearch search(nodes);
    ResultTable table;
    table.Columns.push_back({"Objekt", Alignment::Left, 100});
    search.PathFound = true;
    const std::atomic<bool> cancel{true};
    AnalysisOptions options;
    options.cancel = &cancel;
    EXPECT_FALSE(runAnalysis(nodes, search, table, ",", {}, options));
    ASSERT_EQ(table.Columns.size(), 1u);
    EXPECT_EQ(table.Columns[0].Caption, "Objekt");
    EXPECT_TRUE(search.PathFound);
}

// The reports rise from 0 to N, the last one with N, all on the calling thread.
TEST(AnalysisProgress, reportsRiseToEveryRowOnTheCallingThread)
{
    Nodes nodes;
    makeNetwork(nodes);
    PathSearch search(nodes);
    ResultTable table;
    std::vector<int32_t> reports;
    bool otherThread = false;
    const std::thread::id caller = std::this_thread::get_id();
    AnalysisOptions options;
    options.progress = [&](int32_t done, int32_t rows) {
        EXPECT_EQ(rows, nodes.count());
        otherThread |= std::this_thread::get_id() != caller;
        reports.push_back(done);
    };
    ASSERT_TRUE(runAnalysis(nodes, search, table, ",", {}, options));
    EXPECT_FALSE(otherThread);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front(), 0);
    EXPECT_EQ(reports.back(), nodes.count());
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
}

}  // namespace
