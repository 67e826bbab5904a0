/*
 * Runs runAnalysis on hand-built and seeded random networks and checks what it leaves behind: the
 * result table, the Results of the nodes and the search fields. Each test fills a Nodes, builds a
 * PathSearch on that same Nodes and passes both in with an empty or prefilled table. Expected
 * values come from literal rows, from FindPath run pair by pair on a twin network, or from a
 * breadth-first walk. Nodes and search keep state between calls, so the order of runs matters
 * wherever a test runs more than once or compares leftovers.
 */
#include "graph/analysis.h"

#include "testnetwork.h"
#include "tests/support/randomnetwork.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <queue>
#include <random>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace graph;
using testnetwork::build;
using testnetwork::Links;
using testnetwork::Point;

namespace {

using Texts = std::vector<std::string>;

// One network with the table it must give. With n >= 2 nodes, rows holds n rows captioned by node
// index and a last one with an empty caption for the totals; each has n + 2 cells, the hops
// followed by sum and average. With fewer nodes rows and rowSums are empty. The separator is the
// decimal sign of the averages.
struct AnalysisCase {
    std::string name;
    std::vector<Point> centres;
    Links links;
    std::string separator;
    std::vector<ResultRow> rows;
    std::vector<int32_t> rowSums;  // Results.back() of each node, shown in its sum label
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const AnalysisCase& c, std::ostream* os) { *os << c.name; }

class AnalysisTableTest : public testing::TestWithParam<AnalysisCase> {};

TEST_P(AnalysisTableTest, rowsHoldHopsSumAndAverage)
{
    const AnalysisCase& c = GetParam();
    Nodes nodes;
    build(nodes, c.centres, c.links);
    // Leftovers of a larger earlier analysis must not leak into the row sums.
    for (int32_t i = 0; i < nodes.count(); ++i)
        nodes[i].Results.assign(12, 5);
    PathSearch search(nodes);
    ResultTable table;
    runAnalysis(nodes, search, table, c.separator);

    // Stops the test on a wrong row count, since the loop below indexes table.Rows by the expected
    // rows.
    ASSERT_EQ(table.Rows.size(), c.rows.size());
    for (size_t r = 0; r < c.rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(table.Rows[r].Caption, c.rows[r].Caption);
        EXPECT_EQ(table.Rows[r].SubItems, c.rows[r].SubItems);
    }
    // Bounded by rowSums and not by the node count: the cases with no node or one node list no
    // sums, so their Results go unchecked here.
    for (int32_t i = 0; i < static_cast<int32_t>(c.rowSums.size()); ++i) {
        SCOPED_TRACE("node " + std::to_string(i));
        // Exactly one entry per node plus the sum. The largest case, nine nodes, needs ten, so the
        // twelve entries assigned above cannot pass as a result.
        ASSERT_EQ(nodes[i].Results.size(), static_cast<size_t>(nodes.count()) + 1);
        EXPECT_EQ(nodes[i].Results.back(), c.rowSums[static_cast<size_t>(i)]);
    }
}

// Hub 0 at (200, 200), eight leaves around it: every leaf reaches the hub in 1 hop and
// the seven other leaves in 2, 15 hops over 8 targets.
AnalysisCase starOfNine()
{
    AnalysisCase c{"star_of_nine_leaf_rows_average_1_87", {{200, 200}}, {}, ",", {}, {}};
    const Point around[] = {{300, 200}, {271, 271}, {200, 300}, {129, 271},
                            {100, 200}, {129, 129}, {200, 100}, {271, 129}};
    // The hub is node 0, so leaf i becomes node i + 1 and is linked to the hub alone.
    for (int32_t i = 0; i < 8; ++i) {
        c.centres.push_back(around[i]);
        c.links.push_back({0, i + 1});
    }
    for (int32_t r = 0; r < 9; ++r) {
        // The diagonal is 0, a cell with the hub at either end is 1, and leaf to leaf is 2. A
        // leaf's row therefore sums to 1 + 7 * 2 = 15, the hub's to 8.
        Texts items;
        for (int32_t j = 0; j < 9; ++j)
            items.push_back(j == r ? "0" : (r == 0 || j == 0) ? "1" : "2");
        items.push_back(r == 0 ? "8" : "15");
        // 15 / 8 is exactly 1.875 and is expected as 1,87, while 128 / 72 = 1.777... in the totals
        // row is expected as 1,78. So the second decimal is rounded to nearest, but an exact half
        // goes down; plain truncation or rounding halves up would each fail one of the two.
        items.push_back(r == 0 ? "1" : "1,87");
        c.rows.push_back({std::to_string(r), items});
        c.rowSums.push_back(r == 0 ? 8 : 15);
    }
    // The totals row has a dash under each of the nine node columns, then the sum of the row sums,
    // 8 + 8 * 15 = 128.
    Texts totals(9, "-");
    totals.push_back("128");
    totals.push_back("1,78");  // 128 hops over 72 reached pairs
    c.rows.push_back({"", totals});
    return c;
}

// Three nodes side by side; the links are given per case. A later test takes a prefix of it, so
// its length bounds the node counts that test can use.
const std::vector<Point> chain{{0, 0}, {50, 0}, {100, 0}};

// Averages divide by the targets reached, not by n - 1: beside an unlinked node, the linked pair
// still shows 1 / 1 = 1. A row that reaches nothing shows 0 for sum and average. In the chain of
// three the totals are 3 + 2 + 3 = 8 hops over 6 pairs, 1.33, which is not the mean of the rounded
// row averages.
INSTANTIATE_TEST_SUITE_P(
    Networks, AnalysisTableTest,
    testing::Values(
        AnalysisCase{"no_node", {}, {}, ",", {}, {}},
        AnalysisCase{"one_node", {{0, 0}}, {}, ",", {}, {}},
        AnalysisCase{"two_unlinked",
                     {{0, 0}, {50, 0}},
                     {},
                     ",",
                     {{"0", {"0", "0", "0", "0"}},
                      {"1", {"0", "0", "0", "0"}},
                      {"", {"-", "-", "0", "0"}}},
                     {0, 0}},
        AnalysisCase{"two_linked",
                     {{0, 0}, {50, 0}},
                     {{0, 1}},
                     ",",
                     {{"0", {"0", "1", "1", "1"}},
                      {"1", {"1", "0", "1", "1"}},
                      {"", {"-", "-", "2", "1"}}},
                     {1, 1}},
        AnalysisCase{"chain_of_three",
                     chain,
                     {{0, 1}, {1, 2}},
                     ",",
                     {{"0", {"0", "1", "2", "3", "1,5"}},
                      {"1", {"1", "0", "1", "2", "1"}},
                      {"2", {"2", "1", "0", "3", "1,5"}},
                      {"", {"-", "-", "-", "8", "1,33"}}},
                     {3, 2, 3}},
        AnalysisCase{"chain_of_three_with_point",
                     chain,
                     {{0, 1}, {1, 2}},
                     ".",
                     {{"0", {"0", "1", "2", "3", "1.5"}},
                      {"1", {"1", "0", "1", "2", "1"}},
                      {"2", {"2", "1", "0", "3", "1.5"}},
                      {"", {"-", "-", "-", "8", "1.33"}}},
                     {3, 2, 3}},
        // The unlinked node's row is all zeros and it counts towards no other row's reach.
        AnalysisCase{"unlinked_node_beside_a_linked_pair",
                     {{0, 0}, {50, 0}, {200, 0}},
                     {{0, 1}},
                     ",",
                     {{"0", {"0", "1", "0", "1", "1"}},
                      {"1", {"1", "0", "0", "1", "1"}},
                      {"2", {"0", "0", "0", "0", "0"}},
                      {"", {"-", "-", "-", "2", "1"}}},
                     {1, 1, 0}},
        starOfNine()),
    [](const testing::TestParamInfo<AnalysisCase>& info) { return info.param.name; });

// Hub 0 with five leaves; leaf 1 carries three more: 5 targets at 1 hop, 3 at 2.
TEST(AnalysisAverage, elevenHopsOverEightTargetsShows1_37)
{
    Nodes nodes;
    build(nodes,
          {{200, 200}, {300, 200}, {200, 100}, {100, 200}, {200, 300}, {130, 130},
           {400, 150}, {400, 200}, {400, 250}},
          {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 6}, {1, 7}, {1, 8}});
    PathSearch search(nodes);
    ResultTable table;
    runAnalysis(nodes, search, table, ",");
    ASSERT_FALSE(table.Rows.empty());
    // Row 0 sums to 5 * 1 + 3 * 2 = 11, and 11 / 8 = 1.375 is a second exact half, in a network of
    // another form, that has to go down to 1,37.
    EXPECT_EQ(table.Rows[0].SubItems,
              (Texts{"0", "1", "1", "1", "1", "1", "2", "2", "2", "11", "1,37"}));
    EXPECT_EQ(nodes[0].Results.back(), 11);
}

// The columns for n nodes: below two nodes just the heading column, otherwise that one, n node
// columns, sum and average. That is one more than the cells of a row, because a row's caption
// fills the first column: with n = 3 there are 6 columns and 5 sub-items.
std::vector<ResultColumn> expectedColumns(int32_t n)
{
    std::vector<ResultColumn> cols{{"von - nach ->", Alignment::Center, ResultColumn::SizeToHeader}};
    if (n < 2)
        return cols;
    for (int32_t k = 0; k < n; ++k)
        cols.push_back({std::to_string(k), Alignment::Left, ResultColumn::SizeToHeader});
    cols.push_back({"Summe", Alignment::Center, ResultColumn::SizeToHeader});
    cols.push_back({"dLänge", Alignment::Center, ResultColumn::SizeToHeader});
    return cols;
}

class AnalysisColumnsTest : public testing::TestWithParam<int32_t> {};

TEST_P(AnalysisColumnsTest, captionsAlignmentsAndHeaderWidths)
{
    // The nodes get no links, so the expected columns depend on the node count alone and not on
    // any route being found.
    Nodes nodes;
    for (int32_t i = 0; i < GetParam(); ++i)
        nodes.add(i * 40, 0);
    PathSearch search(nodes);
    ResultTable table;
    runAnalysis(nodes, search, table, ",");
    const std::vector<ResultColumn> expected = expectedColumns(GetParam());
    // Equal sizes are a precondition of the loop, which reads both vectors with the same index.
    ASSERT_EQ(table.Columns.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("column " + std::to_string(i));
        EXPECT_EQ(table.Columns[i].Caption, expected[i].Caption);
        EXPECT_EQ(table.Columns[i].Align, expected[i].Align);
        EXPECT_EQ(table.Columns[i].Width, ResultColumn::SizeToHeader);
    }
}

// 0 and 1 take the short form, 2 is the smallest count with the full form, and 11 brings in a
// two-digit caption, "10".
INSTANTIATE_TEST_SUITE_P(NodeCounts, AnalysisColumnsTest, testing::Values(0, 1, 2, 3, 11),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // and each must be unique within the suite.
                             return std::to_string(info.param) + "_nodes";
                         });

// A cell's properties or an earlier analysis may have filled the table before.
TEST(Analysis, replacesAnEarlierTableEntirely)
{
    // One count for each form of the table: with 0 nodes a single column and no rows, with 3 nodes
    // six columns and four rows.
    for (const int32_t n : {0, 3}) {
        SCOPED_TRACE(std::to_string(n) + " nodes");
        Nodes nodes;
        build(nodes, std::vector<Point>(chain.begin(), chain.begin() + n), {});
        PathSearch search(nodes);
        ResultTable table;
        // Seven columns and five rows are more than either count produces, so writing over the old
        // entries without clearing them would leave some behind and fail the comparison.
        table.Columns = {{"Zelle", Alignment::Left, 120}, {"Farbwert", Alignment::Right, 80},
                         {"x", Alignment::Left, 10}, {"y", Alignment::Left, 10},
                         {"z", Alignment::Left, 10}, {"w", Alignment::Left, 10},
                         {"v", Alignment::Left, 10}};
        table.Rows = {{"tc1", {"255"}}, {"tc2", {"0"}}, {"tc3", {"1"}}, {"tc4", {"2"}},
                      {"tc5", {"3"}}};
        runAnalysis(nodes, search, table, ",");
        EXPECT_EQ(table.Columns, expectedColumns(n));
        EXPECT_EQ(table.Rows.size(), n < 2 ? 0u : static_cast<size_t>(n) + 1);
    }
}

TEST(Analysis, runningTwiceGivesTheSameTable)
{
    Nodes nodes;
    testsupport::makeNetwork(nodes, {.nodes = 25, .neighbours = 2, .lattice = true,
                                     .duplicateShare = 0.2, .isolatedShare = 0.1},
                             7);
    // Both runs share this search and these nodes, so the second starts from whatever the first
    // left in them and must still arrive at the same values.
    PathSearch search(nodes);
    ResultTable first, second;
    runAnalysis(nodes, search, first, ",");
    // Copied before the second run, which writes to the same Results vectors.
    std::vector<std::vector<int32_t>> results;
    for (int32_t i = 0; i < nodes.count(); ++i)
        results.push_back(nodes[i].Results);
    runAnalysis(nodes, search, second, ",");
    EXPECT_EQ(first, second);
    for (int32_t i = 0; i < nodes.count(); ++i)
        EXPECT_EQ(nodes[i].Results, results[static_cast<size_t>(i)]) << "node " << i;
}

TEST(Analysis, lastPairSearchedStaysSet)
{
    Nodes nodes;
    build(nodes, {{0, 0}, {50, 0}, {100, 0}, {300, 0}}, {{0, 1}, {1, 2}});
    PathSearch search(nodes);
    ResultTable table;
    runAnalysis(nodes, search, table, ",");
    // Starts ascend and, for each start, targets ascend with the start itself skipped. With four
    // nodes the last pair is therefore 3 to 2, not 3 to 3.
    EXPECT_EQ(search.StartNode, &nodes[3]);
    EXPECT_EQ(search.TargetNode, &nodes[2]);
    EXPECT_FALSE(search.PathFound);  // node 3 is unlinked
}

TEST(Analysis, fewerThanTwoNodesTouchOnlyTheTableAndPathFound)
{
    for (const int32_t n : {0, 1}) {
        SCOPED_TRACE(std::to_string(n) + " nodes");
        Nodes nodes;
        // A record outside the network: no search on these nodes could set StartNode or TargetNode
        // to it, so finding it there afterwards shows that both were left alone.
        NodeRecord other;
        if (n == 1)
            nodes.add(0, 0).Results = {4, 2};
        PathSearch search(nodes);
        search.StartNode = &other;
        search.TargetNode = &other;
        // Set to true beforehand, so that the false expected below must come from runAnalysis.
        search.PathFound = true;
        int calls = 0;
        // The members are filled in order, afterSearch first and afterRow second; both count into
        // the same variable, so a single check covers them.
        AnalysisHooks hooks{[&] { ++calls; }, [&](NodeRecord&) { ++calls; }};
        ResultTable table;
        runAnalysis(nodes, search, table, ",", hooks);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(search.PathFound);
        EXPECT_EQ(search.StartNode, &other);
        EXPECT_EQ(search.TargetNode, &other);
        if (n == 1) {
            // The single node keeps its old Results, though two entries would also be the right
            // length for a one-node analysis; the values tell them apart.
            EXPECT_EQ(nodes[0].Results, (std::vector<int32_t>{4, 2}));
        }
    }
}

// Gives each test its own seeded network with duplicate and isolated nodes, so some of the
// searches can end without a route.
class AnalysisHooksTest : public testing::Test {
protected:
    void SetUp() override
    {
        testsupport::makeNetwork(nodes, {.nodes = 12, .neighbours = 2, .duplicateShare = 0.2,
                                         .isolatedShare = 0.1},
                                 11);
    }
    // Has to stay declared before search, which is constructed from it. At that moment it is still
    // empty; SetUp adds the nodes afterwards.
    Nodes nodes;
    PathSearch search{nodes};
};

// The window redraws after every search and shows the sum label after every row.
TEST_F(AnalysisHooksTest, calledAfterEverySearchAndEveryRowInOrder)
{
    const int32_t n = nodes.count();
    std::vector<std::pair<int32_t, int32_t>> searches;
    std::vector<int32_t> rows;
    std::vector<int32_t> sumsSeen;
    AnalysisHooks hooks;
    // Start and target are read while the hook runs, since the next search replaces them.
    hooks.afterSearch = [&] {
        searches.emplace_back(nodes.indexOf(search.StartNode), nodes.indexOf(search.TargetNode));
    };
    hooks.afterRow = [&](NodeRecord& start) {
        rows.push_back(nodes.indexOf(&start));
        // The row's sum must already be stored, as the last of n + 1 entries, by the time this
        // hook is called.
        ASSERT_EQ(start.Results.size(), static_cast<size_t>(n) + 1);
        sumsSeen.push_back(start.Results.back());
    };
    ResultTable table;
    runAnalysis(nodes, search, table, ",", hooks);

    // Builds the one accepted order, start by start with ascending targets. For three nodes it
    // would be 0-1, 0-2, 1-0, 1-2, 2-0, 2-1, which is n * (n - 1) = 6 pairs.
    std::vector<std::pair<int32_t, int32_t>> pairs;
    std::vector<int32_t> order;
    for (int32_t k = 0; k < n; ++k) {
        order.push_back(k);
        for (int32_t j = 0; j < n; ++j)
            if (j != k)
                pairs.emplace_back(k, j);
    }
    ASSERT_EQ(searches.size(), static_cast<size_t>(n * (n - 1)));
    EXPECT_EQ(searches, pairs);
    EXPECT_EQ(rows, order);
    // Makes sure that row k exists for the loop below. There, cell n is the sum, since cells 0 to
    // n - 1 hold the hops and cell n + 1 the average.
    ASSERT_EQ(table.Rows.size(), static_cast<size_t>(n) + 1);
    // The sum label shown after a row is that row's sum.
    for (int32_t k = 0; k < n; ++k)
        EXPECT_EQ(table.Rows[static_cast<size_t>(k)].SubItems[static_cast<size_t>(n)],
                  std::to_string(sumsSeen[static_cast<size_t>(k)]))
            << "row " << k;
}

TEST_F(AnalysisHooksTest, emptyHooksGiveTheSameTableAndResults)
{
    ResultTable withHooks, without;
    int calls = 0;
    runAnalysis(nodes, search, withHooks, ",", {[&] { ++calls; }, [&](NodeRecord&) { ++calls; }});
    // Without this the test could pass with hooks that were ignored, comparing two runs of the
    // same kind.
    ASSERT_GT(calls, 0);
    std::vector<std::vector<int32_t>> results;
    for (int32_t i = 0; i < nodes.count(); ++i)
        results.push_back(nodes[i].Results);
    runAnalysis(nodes, search, without, ",");
    EXPECT_EQ(withHooks, without);
    for (int32_t i = 0; i < nodes.count(); ++i)
        EXPECT_EQ(nodes[i].Results, results[static_cast<size_t>(i)]) << "node " << i;
}

// A random network is described by its shape alone; the seeds are chosen in the test, so each
// shape is tried with more than one network.
struct ShapeCase {
    std::string name;
    testsupport::NetworkShape shape;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class AnalysisLikeSearchesOneAtATime : public testing::TestWithParam<ShapeCase> {};

// However the analysis organises its searches, every cell must be the hop count that
// FindPath gives for that pair, and the nodes must keep the search fields that running
// every pair's search in order leaves behind (Predecessor survives from earlier searches).
TEST_P(AnalysisLikeSearchesOneAtATime, sameCellsAndSameLeftoverSearchFields)
{
    for (const uint32_t seed : {5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Same shape and seed give two equal networks in separate storage. Each keeps its own
        // search fields, so the pairwise searches cannot disturb what the analysis left behind.
        Nodes analysed, searched;
        testsupport::makeNetwork(analysed, GetParam().shape, seed);
        testsupport::makeNetwork(searched, GetParam().shape, seed);
        const int32_t n = analysed.count();
        PathSearch analysis(analysed);
        ResultTable table;
        runAnalysis(analysed, analysis, table, ",");
        ASSERT_EQ(table.Rows.size(), static_cast<size_t>(n) + 1);

        // A single search object serves all pairs, in the order the analysis reports them. A new
        // one per pair, or another order, would leave different fields in the nodes and make the
        // comparison at the end meaningless.
        PathSearch search(searched);
        for (int32_t k = 0; k < n; ++k) {
            search.StartNode = &searched[k];
            for (int32_t j = 0; j < n; ++j) {
                if (j == k)
                    continue;
                search.TargetNode = &searched[j];
                search.FindPath();
                // The length of PathList serves as the hop count: it is 1 for a linked pair, so
                // the list does not hold both ends, and it is 0 where no route exists, matching
                // the 0 in the table. The test stops at the first wrong cell, because later ones
                // would add little.
                ASSERT_EQ(table.Rows[static_cast<size_t>(k)].SubItems[static_cast<size_t>(j)],
                          std::to_string(search.PathList.size()))
                    << "first differing cell " << k << ", " << j;
            }
        }
        // From here on the state after the last pair is compared, first that of the two search
        // objects and then that of every node.
        EXPECT_EQ(analysis.PathFound, search.PathFound);
        EXPECT_EQ(testnetwork::indicesOf(analysed, analysis.OpenList),
                  testnetwork::indicesOf(searched, search.OpenList));
        EXPECT_EQ(testnetwork::indicesOf(analysed, analysis.PathList),
                  testnetwork::indicesOf(searched, search.PathList));
        for (int32_t i = 0; i < n; ++i) {
            SCOPED_TRACE("node " + std::to_string(i));
            const NodeRecord& a = analysed[i];
            const NodeRecord& b = searched[i];
            EXPECT_EQ(a.F, b.F);
            EXPECT_EQ(a.G, b.G);
            EXPECT_EQ(a.H, b.H);
            EXPECT_EQ(a.Closed, b.Closed);
            // The predecessors point into two different networks, so their indices are compared
            // and not the pointers.
            EXPECT_EQ(analysed.indexOf(a.Predecessor), searched.indexOf(b.Predecessor));
        }
    }
}

// Large enough that the analysis may split its work.
INSTANTIATE_TEST_SUITE_P(
    Shapes, AnalysisLikeSearchesOneAtATime,
    testing::Values(
        ShapeCase{"nearest_two", {.nodes = 60, .neighbours = 2}},
        ShapeCase{"lattice_with_equal_f_and_duplicates",
                  {.nodes = 60, .neighbours = 3, .lattice = true, .duplicateShare = 0.3}},
        ShapeCase{"isolated_nodes_and_several_parts",
                  {.nodes = 60, .neighbours = 1, .isolatedShare = 0.2}},
        ShapeCase{"random_sizes", {.nodes = 60, .neighbours = 2, .randomSizes = true}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// In a tree the only route is the unique path, so every cell is the fewest hops,
// found here by a plain breadth-first walk.
TEST(AnalysisOnTrees, everyCellIsTheTreeDistance)
{
    for (const uint32_t seed : {3u, 17u, 29u, 101u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        // Positions are random and may influence the order in which a search visits nodes, but the
        // expected hops below are taken from the edges alone.
        std::uniform_int_distribution<int> x(0, 480), y(0, 380);
        Nodes nodes;
        const int32_t n = 16;
        for (int32_t i = 0; i < n; ++i)
            nodes.add(x(rng), y(rng));
        // Every node after the first is linked to one with a smaller index. That gives n - 1 = 15
        // links, connects all nodes and cannot close a cycle, which makes the network a tree.
        for (int32_t i = 1; i < n; ++i)
            nodes.Connect(std::uniform_int_distribution<int32_t>(0, i - 1)(rng), i);
        PathSearch search(nodes);
        ResultTable table;
        runAnalysis(nodes, search, table, ".");
        ASSERT_EQ(table.Rows.size(), static_cast<size_t>(n) + 1);
        for (int32_t k = 0; k < n; ++k) {
            // -1 stands for not yet reached and doubles as the visited mark, so each node enters
            // the queue once.
            std::vector<int> hops(static_cast<size_t>(n), -1);
            std::queue<int32_t> queue;
            hops[static_cast<size_t>(k)] = 0;
            queue.push(k);
            while (!queue.empty()) {
                const int32_t v = queue.front();
                queue.pop();
                // The walk starts at every k in turn and must get to earlier and later nodes
                // alike, so it relies on Connect entering a link in the Edges of both ends.
                for (const TEdge& e : nodes[v].Edges)
                    if (hops[static_cast<size_t>(e.Target)] < 0) {
                        hops[static_cast<size_t>(e.Target)] = hops[static_cast<size_t>(v)] + 1;
                        queue.push(e.Target);
                    }
            }
            int sum = 0;
            for (int32_t j = 0; j < n; ++j) {
                EXPECT_EQ(table.Rows[static_cast<size_t>(k)].SubItems[static_cast<size_t>(j)],
                          std::to_string(hops[static_cast<size_t>(j)]))
                    << "cell " << k << ", " << j;
                // The tree is connected, so no -1 is left to spoil the sum.
                sum += hops[static_cast<size_t>(j)];
            }
            // Checks the number kept in the node against the walk itself, independently of the
            // text in the table's sum cell.
            EXPECT_EQ(nodes[k].Results.back(), sum) << "row " << k;
        }
    }
}

}  // namespace
