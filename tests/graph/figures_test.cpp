/*
 * Checks the figures of a network, its shortest routes and its rows of hop counts against values
 * counted by hand, against a separate breadth-first search and against the table the analysis
 * writes. The figures tests fill a network, analyse it and only then compute the figures from the
 * nodes. Routes the path search finds, which can take a detour, are kept apart from the shortest
 * ones by hops. Pairs are ordered: a route and its way back count as two.
 */
#include "graph/figures.h"

#include "graph/analysis.h"
#include "graph/numbertext.h"
#include "graph/shortestroute.h"
#include "testnetwork.h"
#include "tests/support/randomnetwork.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace graph;
using testnetwork::build;
using testnetwork::Links;
using testnetwork::Point;

namespace {

// The analysis has to run first, since computeFigures is handed the nodes alone. The table belongs
// to the caller, so a test can hold its totals row against the figures.
Figures analysedFigures(Nodes& nodes, ResultTable& table)
{
    PathSearch search(nodes);
    runAnalysis(nodes, search, table, ".");
    return computeFigures(nodes);
}

struct FiguresCase {
    std::string name;
    std::vector<Point> centres;
    Links links;
    Figures expected;
};

void PrintTo(const FiguresCase& c, std::ostream* os) { *os << c.name; }

class FiguresTest : public testing::TestWithParam<FiguresCase> {};

TEST_P(FiguresTest, matchHandCountedFigures)
{
    const FiguresCase& c = GetParam();
    Nodes nodes;
    build(nodes, c.centres, c.links);
    ResultTable table;
    const Figures f = analysedFigures(nodes, table);
    const Figures& e = c.expected;
    EXPECT_EQ(f.nodes, e.nodes);
    EXPECT_EQ(f.links, e.links);
    EXPECT_EQ(f.parts, e.parts);
    EXPECT_EQ(f.pairs, e.pairs);
    EXPECT_EQ(f.reachedPairs, e.reachedPairs);
    EXPECT_EQ(f.unreachablePairs, e.unreachablePairs);
    // The averages may differ by a few units in the last place, as a quotient such as 128.0 / 72.0
    // has no exact binary form.
    EXPECT_DOUBLE_EQ(f.averageHopsFound, e.averageHopsFound);
    EXPECT_DOUBLE_EQ(f.averageHopsShortest, e.averageHopsShortest);
    EXPECT_EQ(f.longestRouteFound, e.longestRouteFound);
    EXPECT_EQ(f.diameter, e.diameter);
    EXPECT_EQ(f.radius, e.radius);
    EXPECT_EQ(f.detourPairs, e.detourPairs);
    EXPECT_EQ(f.largestDetour, e.largestDetour);
    EXPECT_EQ(f.hopCountsFound, e.hopCountsFound);
    EXPECT_EQ(f.hopCountsShortest, e.hopCountsShortest);
    // The averages expected per node are 0, 1, 1.5 and 1.875, all exact in binary, so whole
    // entries can be compared without a tolerance.
    EXPECT_EQ(f.perNode, e.perNode);
}

// Expected figures for a network without links: every node gets an entry of zeros under its own
// index, and what is not set here keeps its default. With 0 nodes the list stays empty.
Figures noPairs(int32_t nodes, int32_t parts)
{
    Figures f;
    f.nodes = nodes;
    f.parts = parts;
    for (int32_t k = 0; k < nodes; ++k)
        f.perNode.push_back({k, 0, 0.0, 0});
    return f;
}

Figures twoUnlinked()
{
    Figures f = noPairs(2, 2);
    // Two nodes make 2 * 1 = 2 ordered pairs, 0 to 1 and 1 to 0, and neither is reached.
    f.pairs = 2;
    f.unreachablePairs = 2;
    return f;
}

// A chain 0–1–2, a lone node 3 and a pair 4–5 linked twice: three parts whose routes are
// all unique, so the routes found are the shortest.
Figures partsAndLoneNode()
{
    Figures f;
    f.nodes = 6;
    // The double link 4–5 counts twice: 2 in the chain and 2 in the pair.
    f.links = 4;
    f.parts = 3;
    f.pairs = 30;
    // The chain gives 3 * 2 = 6 reached pairs and the linked pair 2, which leaves 22 of the 6 * 5
    // = 30 unreached.
    f.reachedPairs = 8;
    f.unreachablePairs = 22;
    f.averageHopsFound = 10.0 / 8.0;
    f.averageHopsShortest = 10.0 / 8.0;
    f.longestRouteFound = 2;
    f.diameter = 2;
    // The lone node's farthest distance of 0 does not lower the radius; nodes 1, 4 and 5 set it.
    f.radius = 1;
    // The index is the number of hops. Slot 0 stays 0 because a node is not paired with itself; 6
    // pairs at one hop and 2 at two hops make the 10 hops averaged above.
    f.hopCountsFound = {0, 6, 2};
    f.hopCountsShortest = {0, 6, 2};
    f.perNode = {{0, 2, 1.5, 0}, {1, 1, 1.0, 0}, {2, 2, 1.5, 0}, {3, 0, 0.0, 0}, {4, 1, 1.0, 0}, {5, 1, 1.0, 0}};
    return f;
}

// Hub 0 and eight leaves: the leaves' rows sum to 15 hops over 8 targets, 128 over 72 in all.
FiguresCase starOfNine()
{
    FiguresCase c{"star_of_nine", {{200, 200}}, {}, {}};
    const Point around[] = {{300, 200}, {271, 271}, {200, 300}, {129, 271},
                            {100, 200}, {129, 129}, {200, 100}, {271, 129}};
    // The hub is already node 0, so the leaf at around[i] becomes node i + 1.
    for (int32_t i = 0; i < 8; ++i) {
        c.centres.push_back(around[i]);
        c.links.push_back({0, i + 1});
    }
    Figures& f = c.expected;
    f.nodes = 9;
    f.links = 8;
    f.parts = 1;
    f.pairs = 72;
    f.reachedPairs = 72;
    f.averageHopsFound = 128.0 / 72.0;
    f.averageHopsShortest = 128.0 / 72.0;
    f.longestRouteFound = 2;
    f.diameter = 2;
    f.radius = 1;
    // Hub and leaves make 8 * 2 = 16 pairs of one hop, leaf to leaf 8 * 7 = 56 pairs of two.
    f.hopCountsFound = {0, 16, 56};
    f.hopCountsShortest = {0, 16, 56};
    f.perNode.push_back({0, 1, 1.0, 0});
    for (int32_t i = 1; i < 9; ++i)
        f.perNode.push_back({i, 2, 15.0 / 8.0, 0});
    return c;
}

// S (0, 0), A (50, 80), B (30, 5), C (70, 5), T (100, 0) linked S–A, A–T, S–B, B–C, C–T, a
// ring of five: the search from S to T goes S–B–C–T and back T–C–B–S, although S–A–T is
// shorter; every other route it finds is a shortest one.
const std::vector<Point> detourCentres{{0, 0}, {50, 80}, {30, 5}, {70, 5}, {100, 0}};
// The numbers follow the order of detourCentres: S is 0, A 1, B 2, C 3 and T 4.
const Links detourLinks{{0, 1}, {1, 4}, {0, 2}, {2, 3}, {3, 4}};

Figures ringWithDetours()
{
    Figures f;
    f.nodes = 5;
    f.links = 5;
    f.parts = 1;
    f.pairs = 20;
    f.reachedPairs = 20;
    // Of the 20 pairs, 10 are neighbours and 10 lie two hops apart, 30 hops at best. S to T and
    // back take three hops instead of two, which makes 32.
    f.averageHopsFound = 32.0 / 20.0;
    f.averageHopsShortest = 30.0 / 20.0;
    f.longestRouteFound = 3;
    f.diameter = 2;
    f.radius = 2;
    f.detourPairs = 2;
    f.largestDetour = 1;
    f.hopCountsFound = {0, 10, 8, 2};
    f.hopCountsShortest = {0, 10, 10};
    // The averages are those of the shortest routes, (1 + 1 + 2 + 2) / 4 = 1.5 for each node; the
    // routes found from S would give 1.75. The last value counts the detours starting at the node,
    // one each at S and T.
    f.perNode = {{0, 2, 1.5, 1}, {1, 2, 1.5, 0}, {2, 2, 1.5, 0}, {3, 2, 1.5, 0}, {4, 2, 1.5, 1}};
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Networks, FiguresTest,
    testing::Values(FiguresCase{"no_node", {}, {}, noPairs(0, 0)},
                    FiguresCase{"one_node", {{0, 0}}, {}, noPairs(1, 1)},
                    FiguresCase{"two_unlinked", {{0, 0}, {50, 0}}, {}, twoUnlinked()},
                    FiguresCase{"parts_and_lone_node",
                                {{0, 0}, {50, 0}, {100, 0}, {300, 300}, {0, 200}, {60, 200}},
                                {{0, 1}, {1, 2}, {4, 5}, {4, 5}},
                                partsAndLoneNode()},
                    starOfNine(),
                    FiguresCase{"ring_with_detours", detourCentres, detourLinks, ringWithDetours()}),
    [](const testing::TestParamInfo<FiguresCase>& info) { return info.param.name; });

TEST(ShortestRoute, followsTheStoredOrderOfEachNodesLinks)
{
    Nodes nodes;
    build(nodes, detourCentres, detourLinks);
    // By hops the route goes through A, unlike the path search's S–B–C–T on the same network.
    EXPECT_EQ(shortestRoute(nodes, 0, 4), (std::vector<int32_t>{0, 1, 4}));
    EXPECT_EQ(shortestRoute(nodes, 4, 0), (std::vector<int32_t>{4, 1, 0}));
    EXPECT_EQ(shortestRoute(nodes, 2, 1), (std::vector<int32_t>{2, 0, 1}));

    // A square 0–1–3–2–0: both ways to 3 have two hops; the link made first wins.
    build(nodes, {{0, 0}, {50, 0}, {0, 50}, {50, 50}}, {{0, 1}, {0, 2}, {1, 3}, {2, 3}});
    EXPECT_EQ(shortestRoute(nodes, 0, 3), (std::vector<int32_t>{0, 1, 3}));
    // Building again must drop the earlier links, or 0–1 would still stand first at node 0 and
    // win.
    build(nodes, {{0, 0}, {50, 0}, {0, 50}, {50, 50}}, {{0, 2}, {0, 1}, {1, 3}, {2, 3}});
    EXPECT_EQ(shortestRoute(nodes, 0, 3), (std::vector<int32_t>{0, 2, 3}));
}

// An empty route is the answer when there is none, whether the node without links is the target or
// the start.
TEST(ShortestRoute, noneToAnotherPart)
{
    Nodes nodes;
    build(nodes, {{0, 0}, {50, 0}, {100, 0}}, {{0, 1}});
    EXPECT_TRUE(shortestRoute(nodes, 0, 2).empty());
    EXPECT_TRUE(shortestRoute(nodes, 2, 1).empty());
}

// Row by row as a view asks, more rows than are kept, the same hops as a search per start.
TEST(ShortestRows, sameHopsAsABreadthFirstSearchPerStart)
{
    testsupport::NetworkShape shape;
    shape.nodes = 90;
    // Isolated nodes bring unreachable targets into the comparison as well.
    shape.isolatedShare = 0.1;
    Nodes nodes;
    testsupport::makeNetwork(nodes, shape, 17);
    ShortestRows rows(nodes);
    BreadthFirst search;
    for (int32_t pass = 0; pass < 2; ++pass)
        for (int32_t i = 0; i < 3 * nodes.count(); ++i) {
            // Starts that come back, some while kept and some after they were dropped.
            const int32_t k = (i * 37 + pass) % nodes.count();
            // One search object serves all starts, so each run must replace the hops of the run
            // before.
            search.run(nodes, k);
            for (int32_t j = nodes.count() - 1; j >= 0; j -= 7)
                ASSERT_EQ(rows.hops(k, j), search.hops(j)) << k << " to " << j;
        }
}

// On networks with parts, lone nodes, duplicate links and the search's detours, the
// found-route figures add up to the table's totals row, and no shortest route is longer.
TEST(Figures, foundRouteFiguresAgreeWithTheTable)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        testsupport::NetworkShape shape;
        // Sizes run from 10 to 39 nodes; seed 30 starts again at 10.
        shape.nodes = 10 + static_cast<int>(seed % 30);
        shape.neighbours = 1 + static_cast<int>(seed % 3);
        shape.isolatedShare = 0.15;
        shape.duplicateShare = 0.1;
        shape.lattice = seed % 2 == 0;
        Nodes nodes;
        testsupport::makeNetwork(nodes, shape, seed);
        ResultTable table;
        const Figures f = analysedFigures(nodes, table);
        const ResultRow& totals = table.Rows.back();
        // The separator must be the one analysedFigures passes to the analysis, as the cells are
        // compared as text.
        EXPECT_EQ(fractionText(RoundTo2(f.averageHopsFound), "."), totals.SubItems.back());
        int64_t hops = 0, reached = 0;
        for (size_t h = 0; h < f.hopCountsFound.size(); ++h) {
            // Weighting each count by its hops gives back the sum: {0, 6, 2} stands for 1 * 6 + 2
            // * 2 = 10 hops over 8 pairs.
            hops += static_cast<int64_t>(h) * f.hopCountsFound[h];
            reached += f.hopCountsFound[h];
        }
        EXPECT_EQ(integerText(hops), totals.SubItems[totals.SubItems.size() - 2]);
        EXPECT_EQ(reached, f.reachedPairs);
        // The longest route is the last index, so a list for at most 2 hops has 3 slots.
        EXPECT_EQ(f.hopCountsFound.size(), static_cast<size_t>(f.longestRouteFound) + 1);
        EXPECT_EQ(f.hopCountsShortest.size(), static_cast<size_t>(f.diameter) + 1);
        EXPECT_LE(f.averageHopsShortest, f.averageHopsFound);
        EXPECT_LE(f.diameter, f.longestRouteFound);
        EXPECT_EQ(f.reachedPairs + f.unreachablePairs, f.pairs);
    }
}

}  // namespace
