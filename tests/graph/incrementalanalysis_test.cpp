// IncrementalAnalysis on small drawn networks: which searches an edit reaches, the cells it
// marks changed, cancelling, and the row hook. Its exactness on long random edit sequences
// is proven in tests/equivalence.

#include "testnetwork.h"

#include "graph/analysis.h"
#include "graph/incrementalanalysis.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

namespace {

using testnetwork::build;
using Cell = graph::IncrementalAnalysis::ChangedCell;

// A chain 0–1–2–3 along a line and a node 4 without links.
void chainAndLoneNode(graph::Nodes& nodes)
{
    build(nodes, {{0, 0}, {50, 0}, {100, 0}, {150, 0}, {100, 200}}, {{0, 1}, {1, 2}, {2, 3}});
}

struct ReachCase {
    std::string name;
    std::function<void(graph::Nodes&)> edit;
    int64_t searchesRun;
    int64_t searches;
};

class EditReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(EditReach, runsOnlyTheSearchesTheEditCanChange)
{
    const ReachCase& c = GetParam();
    graph::Nodes nodes;
    chainAndLoneNode(nodes);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    graph::IncrementalAnalysis incremental;
    const auto first = incremental.update(nodes, search, table, ",");
    ASSERT_TRUE(first.finished);
    EXPECT_EQ(first.searchesRun, 12);
    c.edit(nodes);
    const auto out = incremental.update(nodes, search, table, ",");
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.searchesRun, c.searchesRun);
    EXPECT_EQ(out.searches, c.searches);

    graph::Nodes fullNodes;
    chainAndLoneNode(fullNodes);
    c.edit(fullNodes);
    graph::PathSearch fullSearch(fullNodes);
    graph::ResultTable fullTable;
    graph::runAnalysis(fullNodes, fullSearch, fullTable, ",");
    EXPECT_EQ(table, fullTable);
}

void moveBy(graph::Nodes& nodes, int32_t v, int32_t dx, int32_t dy)
{
    nodes[v].Left += dx;
    nodes[v].Top += dy;
    graph::UpdateCenter(nodes[v]);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditReach,
    ::testing::Values(
        ReachCase{"nothingChanged", [](graph::Nodes&) {}, 0, 12},
        // No search reaches a node without links, nor searches for it.
        ReachCase{"movingTheLoneNode", [](graph::Nodes& n) { moveBy(n, 4, 30, -20); }, 0, 12},
        // Sizes 20 and 21 have the same centre: nothing a search reads changed.
        ReachCase{"resizeKeepingTheCentre", [](graph::Nodes& n) { n[2].Size = 21; graph::UpdateCenter(n[2]); }, 0, 12},
        // The searches from 3, from 2 (which score 3), and those to 3.
        ReachCase{"movingTheChainsEnd", [](graph::Nodes& n) { moveBy(n, 3, 5, 5); }, 8, 12},
        // The eight new pairs with node 4, and the searches from 3, whose links changed.
        ReachCase{"linkingTheLoneNode", [](graph::Nodes& n) { n.Connect(3, 4); }, 11, 20}),
    [](const auto& info) { return info.param.name; });

// A chain 0–1–2 closed into a triangle, then its middle node deleted: the cells whose
// texts changed, with the texts they had, matched through the renumbering.
TEST(IncrementalAnalysisCells, changedCellsNameTheirOldTexts)
{
    graph::Nodes nodes;
    build(nodes, {{0, 0}, {50, 0}, {100, 0}}, {{0, 1}, {1, 2}});
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    graph::IncrementalAnalysis incremental;
    EXPECT_TRUE(incremental.update(nodes, search, table, ",").changed.empty());

    nodes.Connect(0, 2);
    const auto closed = incremental.update(nodes, search, table, ",");
    const std::vector<Cell> triangle = {{0, 2, "2"}, {0, 3, "3"}, {0, 4, "1,5"}, {2, 0, "2"},
                                        {2, 3, "3"}, {2, 4, "1,5"}, {3, 3, "8"}, {3, 4, "1,33"}};
    EXPECT_EQ(closed.changed, triangle);

    nodes.remove(1);
    const graph::Renumbering renumbering{{0, -1, 1}};
    const auto deleted = incremental.update(nodes, search, table, ",", &renumbering);
    const std::vector<Cell> pair = {{0, 2, "2"}, {1, 2, "2"}, {2, 2, "6"}};
    EXPECT_EQ(deleted.changed, pair);
    // Both lost their links to 1: the searches from them run again.
    EXPECT_EQ(deleted.searchesRun, 2);
}

// Cancelled halfway, the update leaves the table, the nodes and what it keeps as they were:
// the next one still runs only the searches the edit reaches, and comes out exact.
TEST(IncrementalAnalysisCancel, leavesEverythingAsBefore)
{
    graph::Nodes nodes;
    chainAndLoneNode(nodes);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    graph::IncrementalAnalysis incremental;
    ASSERT_TRUE(incremental.update(nodes, search, table, ",").finished);
    const graph::ResultTable before = table;
    const std::vector<int32_t> resultsBefore = nodes[3].Results;

    moveBy(nodes, 3, 5, 5);
    std::atomic<bool> cancel{false};
    graph::AnalysisOptions options;
    options.workers = 2;
    options.cancel = &cancel;
    options.progress = [&cancel](int32_t, int32_t) { cancel = true; };
    const auto cancelled = incremental.update(nodes, search, table, ",", nullptr, {}, options);
    EXPECT_FALSE(cancelled.finished);
    EXPECT_EQ(table, before);
    EXPECT_EQ(nodes[3].Results, resultsBefore);

    const auto out = incremental.update(nodes, search, table, ",");
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.searchesRun, 8);
    graph::ResultTable fullTable;
    graph::runAnalysis(nodes, search, fullTable, ",");
    EXPECT_EQ(table, fullTable);
}

// The row hook runs once per start node in order, its Results set, as in the full analysis.
TEST(IncrementalAnalysisHooks, afterRowRunsAsInTheFullAnalysis)
{
    graph::Nodes nodes;
    chainAndLoneNode(nodes);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    std::vector<std::vector<int32_t>> full, live;
    graph::AnalysisHooks fullHooks, liveHooks;
    fullHooks.afterRow = [&full](graph::NodeRecord& start) { full.push_back(start.Results); };
    liveHooks.afterRow = [&live](graph::NodeRecord& start) { live.push_back(start.Results); };
    graph::IncrementalAnalysis incremental;
    incremental.update(nodes, search, table, ",", nullptr, liveHooks);
    nodes.Connect(3, 4);
    live.clear();
    incremental.update(nodes, search, table, ",", nullptr, liveHooks);
    graph::runAnalysis(nodes, search, table, ",", fullHooks);
    EXPECT_EQ(live, full);
}

// Several edits between two updates: the renumberings composed lead from the first nodes
// to the last, a node deleted on the way staying deleted.
TEST(IncrementalAnalysisRenumbering, composedAcrossEdits)
{
    // Five nodes: 1 deleted, a node put back in front, then the node at 3 (once 2) deleted.
    const graph::Renumbering r = graph::Renumbering::removal(5, 1)
                                     .then(graph::Renumbering::insertion(4, 0))
                                     .then(graph::Renumbering::removal(5, 3));
    EXPECT_EQ(r.newIndex, (std::vector<int32_t>{1, -1, 2, -1, 3}));
}

}  // namespace
