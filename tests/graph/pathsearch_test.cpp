#include "graph/opensort.h"
#include "graph/pathsearch.h"

#include "testnetwork.h"
#include "tests/support/randomnetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <queue>
#include <random>
#include <ostream>
#include <string>
#include <vector>

using namespace graph;
using testnetwork::build;
using testnetwork::indicesOf;
using testnetwork::Links;
using testnetwork::Point;

namespace {

struct CompareCase {
    std::string name;
    int32_t a, b;
    int expected;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

class CompareFDescendingTest : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareFDescendingTest, largerFComesFirst)
{
    const OpenEntry a{GetParam().a, 0}, b{GetParam().b, 1};
    EXPECT_EQ(CompareFDescending(a, b), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompareFDescendingTest,
    testing::Values(CompareCase{"second_larger", 1, 2, 1}, CompareCase{"equal", 2, 2, 0},
                    CompareCase{"second_smaller", 2, 1, -1},
                    // A subtraction would overflow here and flip the sign.
                    CompareCase{"extremes_second_larger", std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max(), 1},
                    CompareCase{"extremes_second_smaller", std::numeric_limits<int32_t>::max(),
                                std::numeric_limits<int32_t>::min(), -1}),
    [](const testing::TestParamInfo<CompareCase>& info) { return info.param.name; });

// sortOpenEntries on the whole vector, with the readable entries it needs past the end;
// those must stay as they were.
void sortEntries(std::vector<OpenEntry>& entries)
{
    const size_t size = entries.size();
    const OpenEntry beyond{-7, -7};
    entries.resize(size + openListSlack, beyond);
    sortOpenEntries(entries.data(), static_cast<int>(size));
    for (size_t i = size; i < entries.size(); ++i)
        ASSERT_EQ(entries[i], beyond) << "wrote past the end at " << i;
    entries.resize(size);
}

// Entries are named A, B, C, ... in their order before the sort.
struct SortCase {
    std::string name;
    std::vector<int32_t> f;
    std::string expected;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortOpenEntriesTest : public testing::TestWithParam<SortCase> {};

TEST_P(SortOpenEntriesTest, ordersEqualFAsTheQuicksortDoes)
{
    const SortCase& c = GetParam();
    std::vector<OpenEntry> entries;
    for (size_t i = 0; i < c.f.size(); ++i)
        entries.push_back({c.f[i], static_cast<int32_t>(i)});
    sortEntries(entries);
    std::string order;
    for (const OpenEntry& e : entries) {
        order += static_cast<char>('A' + e.node);
        EXPECT_EQ(e.F, c.f[static_cast<size_t>(e.node)]) << "an entry lost its F";
    }
    EXPECT_EQ(order, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortOpenEntriesTest,
    testing::Values(SortCase{"single_entry", {5}, "A"},
                    SortCase{"two_equal_swap", {0, 0}, "BA"},
                    SortCase{"three_equal_reverse", {0, 0, 0}, "CBA"},
                    SortCase{"four_equal_are_not_simply_reversed", {0, 0, 0, 0}, "CDAB"},
                    // A stable descending sort would give B, C, A.
                    SortCase{"equal_pair_ahead_of_a_smaller_f", {1, 2, 2}, "CBA"},
                    // The first swap moves the pivot B; comparing with whatever now sits at
                    // its old position would give D, A, B, C.
                    SortCase{"pivot_moved_by_a_swap_stays_the_pivot", {1, 0, 0, 1}, "DACB"},
                    // The start, F 0 from the reset, is still in the list when it is sorted
                    // after the first expansion: S, A, B become B, A, S.
                    SortCase{"start_with_two_equal_candidates", {0, 100, 100}, "CBA"},
                    SortCase{"falling_keeps_its_order", {9, 7, 5, 3}, "ABCD"},
                    SortCase{"rising_is_turned_round", {3, 5, 7, 9}, "DCBA"}),
    [](const testing::TestParamInfo<SortCase>& info) { return info.param.name; });

TEST(SortOpenEntries, emptyListStaysEmpty)
{
    std::vector<OpenEntry> entries;
    sortEntries(entries);
    EXPECT_TRUE(entries.empty());
}

// Long lists go through the bit-mask passes (up to 64 entries a range) and plain passes.
TEST(SortOpenEntries, givesDescendingFAndKeepsEveryEntry)
{
    std::mt19937 rng(20240611);
    for (const int32_t range : {1000, 7}) {  // distinct values, then many ties
        SCOPED_TRACE(range == 1000 ? "distinct F" : "many equal F");
        std::vector<int32_t> values(200);
        std::iota(values.begin(), values.end(), 0);
        std::shuffle(values.begin(), values.end(), rng);
        std::vector<OpenEntry> entries;
        for (size_t i = 0; i < values.size(); ++i)
            entries.push_back({range == 1000 ? values[i] * 3 - 250 : values[i] % range,
                               static_cast<int32_t>(i)});
        const std::vector<OpenEntry> before = entries;
        sortEntries(entries);
        for (size_t i = 1; i < entries.size(); ++i) {
            if (range == 1000)
                ASSERT_GT(entries[i - 1].F, entries[i].F) << "at " << i;
            else
                ASSERT_GE(entries[i - 1].F, entries[i].F) << "at " << i;
        }
        for (const OpenEntry& e : entries)
            ASSERT_EQ(e, before[static_cast<size_t>(e.node)]);
        std::vector<int32_t> nodes;
        for (const OpenEntry& e : entries)
            nodes.push_back(e.node);
        std::sort(nodes.begin(), nodes.end());
        EXPECT_EQ(std::adjacent_find(nodes.begin(), nodes.end()), nodes.end());
        EXPECT_EQ(nodes.size(), values.size());
    }
}

struct RouteCase {
    std::string name;
    std::vector<Point> centres;
    Links links;
    int32_t start, target;
    std::vector<int32_t> route;  // PathList as node indices, target first
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class FindPathTest : public testing::TestWithParam<RouteCase> {};

TEST_P(FindPathTest, reportsTheRouteOfTheFirstTouch)
{
    const RouteCase& c = GetParam();
    Nodes nodes;
    build(nodes, c.centres, c.links);
    PathSearch search(nodes);
    search.StartNode = &nodes[c.start];
    search.TargetNode = &nodes[c.target];
    search.FindPath();
    EXPECT_EQ(indicesOf(nodes, search.PathList), c.route);
    EXPECT_EQ(search.PathFound, !c.route.empty());
}

// S (0, 0), A (50, 80), B (30, 5), C (70, 5), T (100, 0): B's F 100 beats A's 188.
const std::vector<Point> detour{{0, 0}, {50, 80}, {30, 5}, {70, 5}, {100, 0}};
const Links detourLinks{{0, 1}, {1, 4}, {0, 2}, {2, 3}, {3, 4}};
// S, A (40, 0), B (20, 0), C (60, 0), T (100, 0) on a line: every candidate's F is 100.
const std::vector<Point> line{{0, 0}, {40, 0}, {20, 0}, {60, 0}, {100, 0}};
const std::vector<Point> chain{{0, 0}, {50, 0}, {100, 0}};

Links twice(const Links& links)
{
    Links out;
    for (const auto& l : links) {
        out.push_back(l);
        out.push_back(l);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindPathTest,
    testing::Values(
        RouteCase{"chain_forward", chain, {{0, 1}, {1, 2}}, 0, 2, {2, 1}},
        RouteCase{"chain_backward", chain, {{0, 1}, {1, 2}}, 2, 0, {0, 1}},
        RouteCase{"direct_link_among_others", detour, detourLinks, 0, 1, {1}},
        RouteCase{"three_hops_where_two_exist", detour, detourLinks, 0, 4, {4, 3, 2}},
        RouteCase{"every_link_made_twice", detour, twice(detourLinks), 0, 4, {4, 3, 2}},
        RouteCase{"two_hops_when_every_f_is_100", line, detourLinks, 0, 4, {4, 1}},
        RouteCase{"target_in_another_part", {{0, 0}, {50, 0}, {200, 0}, {250, 0}},
                  {{0, 1}, {2, 3}}, 0, 3, {}},
        RouteCase{"start_without_links", chain, {{1, 2}}, 0, 2, {}},
        // S, P (30, 40), Q (30, -40), X (60, 0), T (100, 0): P reaches X first, Q then
        // reaches it at the same cost and takes it over.
        RouteCase{"equal_cost_hands_the_node_to_the_later_expansion",
                  {{0, 0}, {30, 40}, {30, -40}, {60, 0}, {100, 0}},
                  {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 4}}, 0, 4, {4, 3, 2}}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

// Whatever the search wrote stays until the next search.
TEST(FindPath, leavesItsStateForTheCaller)
{
    Nodes nodes;
    build(nodes, line, detourLinks);
    PathSearch search(nodes);
    search.StartNode = &nodes[0];
    search.TargetNode = &nodes[4];
    search.FindPath();
    // After expanding A the list held B, A, T; the sort made it T, A, B and A went.
    EXPECT_EQ(indicesOf(nodes, search.OpenList), (std::vector<int32_t>{4, 2}));
    EXPECT_TRUE(nodes[0].Closed);
    EXPECT_TRUE(nodes[1].Closed);
    EXPECT_FALSE(nodes[2].Closed);
    EXPECT_FALSE(nodes[4].Closed);
    EXPECT_EQ(nodes[4].G, 100);
    EXPECT_EQ(nodes[4].H, 0);
    EXPECT_EQ(nodes[4].F, 100);
    EXPECT_EQ(nodes[4].Predecessor, &nodes[1]);
}

TEST(FindPath, reachingTheTargetStillScoresTheRemainingNeighbours)
{
    Nodes nodes;
    build(nodes, detour, detourLinks);
    PathSearch search(nodes);
    search.StartNode = &nodes[0];
    search.TargetNode = &nodes[1];
    search.FindPath();
    EXPECT_EQ(nodes[2].Predecessor, &nodes[0]);
    EXPECT_EQ(nodes[2].G, 30);  // (0, 0) to (30, 5)
    EXPECT_EQ(nodes[2].H, 78);  // (30, 5) to (50, 80)
    EXPECT_NE(std::find(search.OpenList.begin(), search.OpenList.end(), &nodes[2]),
              search.OpenList.end());
}

TEST(FindPath, withoutStartNodeChangesNothing)
{
    Nodes nodes;
    build(nodes, chain, {{0, 1}, {1, 2}});
    nodes[1].F = 9;
    nodes[1].Closed = true;
    PathSearch search(nodes);
    search.TargetNode = &nodes[2];
    search.PathFound = true;
    search.OpenList = {&nodes[1]};
    search.PathList = {&nodes[2]};
    search.FindPath();
    EXPECT_TRUE(search.PathFound);
    EXPECT_EQ(indicesOf(nodes, search.OpenList), (std::vector<int32_t>{1}));
    EXPECT_EQ(indicesOf(nodes, search.PathList), (std::vector<int32_t>{2}));
    EXPECT_EQ(nodes[1].F, 9);
    EXPECT_TRUE(nodes[1].Closed);
}

// A new search starts from zeros: nodes it does not reach show none of the last search's or
// anyone's values, and both lists are replaced; Predecessor is never reset.
TEST(FindPath, startsFromZeroedNodesAndKeepsPredecessors)
{
    Nodes nodes;
    build(nodes, {{0, 0}, {50, 0}, {100, 0}, {300, 0}, {350, 0}}, {{0, 1}, {1, 2}, {3, 4}});
    for (int32_t i = 0; i < nodes.count(); ++i) {
        nodes[i].F = 3;
        nodes[i].G = 2;
        nodes[i].H = 1;
        nodes[i].Closed = true;
        nodes[i].Predecessor = &nodes[4 - i];
    }
    PathSearch search(nodes);
    search.OpenList = {&nodes[3], &nodes[4]};
    search.PathList = {&nodes[4]};
    search.StartNode = &nodes[0];
    search.TargetNode = &nodes[2];
    search.FindPath();
    EXPECT_EQ(indicesOf(nodes, search.PathList), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(indicesOf(nodes, search.OpenList), (std::vector<int32_t>{2}));
    for (const int32_t unreached : {3, 4}) {
        SCOPED_TRACE("node " + std::to_string(unreached));
        EXPECT_EQ(nodes[unreached].F, 0);
        EXPECT_EQ(nodes[unreached].G, 0);
        EXPECT_EQ(nodes[unreached].H, 0);
        EXPECT_FALSE(nodes[unreached].Closed);
        EXPECT_EQ(nodes[unreached].Predecessor, &nodes[4 - unreached]);
    }
    // The start is closed with the zeros of the reset and is never scored.
    EXPECT_TRUE(nodes[0].Closed);
    EXPECT_EQ(nodes[0].G, 0);
    EXPECT_EQ(nodes[0].F, 0);
    EXPECT_EQ(nodes[0].Predecessor, &nodes[4]);
    // Expanding 1 passes over the closed start instead of scoring it again.
    EXPECT_TRUE(nodes[1].Closed);
    EXPECT_EQ(nodes[1].G, 50);
    EXPECT_FALSE(nodes[2].Closed);
    EXPECT_EQ(nodes[2].G, 100);
    EXPECT_EQ(nodes[2].H, 0);
}

// S (0, 0), P (30, 40), Q, X (60, 0), T (100, 0), linked S-P, S-Q, P-X, Q-X, X-T. P is
// expanded first and reaches X at G 100; Q is expanded next and reaches X again, at G
// 101, 100 or 99; then X is expanded and touches T, so the route tells who holds X.
struct RescoreCase {
    std::string name;
    Point q;
    int32_t viaQ;      // cost of S-Q-X
    int32_t holder;    // X's Predecessor afterwards: 1 for P, 2 for Q
    int32_t g;         // X's G afterwards
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const RescoreCase& c, std::ostream* os) { *os << c.name; }

class FindPathRescoreTest : public testing::TestWithParam<RescoreCase> {};

TEST_P(FindPathRescoreTest, keepsTheCheaperRouteAndHandsOverOnEqualCost)
{
    const RescoreCase& c = GetParam();
    Nodes nodes;
    build(nodes, {{0, 0}, {30, 40}, c.q, {60, 0}, {100, 0}},
          {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 4}});
    ASSERT_EQ(Distance(0, 0, c.q.x, c.q.y) + Distance(c.q.x, c.q.y, 60, 0), c.viaQ);
    PathSearch search(nodes);
    search.StartNode = &nodes[0];
    search.TargetNode = &nodes[4];
    search.FindPath();
    NodeRecord& x = nodes[3];
    EXPECT_EQ(indicesOf(nodes, search.PathList), (std::vector<int32_t>{4, 3, c.holder}));
    EXPECT_EQ(x.Predecessor, &nodes[c.holder]);
    EXPECT_EQ(x.G, c.g);
    EXPECT_EQ(x.H, 40);
    EXPECT_EQ(x.F, c.g + 40);
    EXPECT_EQ(nodes[4].G, c.g + 40) << "T is scored from X's kept cost";
    EXPECT_TRUE(nodes[1].Closed && nodes[2].Closed && x.Closed);
    EXPECT_EQ(std::count(search.OpenList.begin(), search.OpenList.end(), &x), 0)
        << "an open node must not be appended again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindPathRescoreTest,
    testing::Values(
        RescoreCase{"later_dearer_route_leaves_the_earlier_one", {29, -41}, 101, 1, 100},
        RescoreCase{"equal_cost_hands_the_node_over", {30, -40}, 100, 2, 100},
        RescoreCase{"later_cheaper_route_takes_the_node", {26, -39}, 99, 2, 99}),
    [](const testing::TestParamInfo<RescoreCase>& info) { return info.param.name; });

// Fewest hops from `start` to every node, or -1 where it cannot be reached.
std::vector<int> hopsFrom(const Nodes& nodes, int32_t start)
{
    std::vector<int> hops(static_cast<size_t>(nodes.count()), -1);
    std::queue<int32_t> queue;
    hops[static_cast<size_t>(start)] = 0;
    queue.push(start);
    while (!queue.empty()) {
        const int32_t n = queue.front();
        queue.pop();
        for (const TEdge& e : nodes[n].Edges)
            if (hops[static_cast<size_t>(e.Target)] < 0) {
                hops[static_cast<size_t>(e.Target)] = hops[static_cast<size_t>(n)] + 1;
                queue.push(e.Target);
            }
    }
    return hops;
}

bool linked(const NodeRecord& a, const Nodes& nodes, const NodeRecord* b)
{
    return std::any_of(a.Edges.begin(), a.Edges.end(),
                       [&](const TEdge& e) { return &nodes[e.Target] == b; });
}

struct ShapeCase {
    std::string name;
    testsupport::NetworkShape shape;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class FindPathOnDrawnNetworks : public testing::TestWithParam<ShapeCase> {};

// Every reported route is a real walk along links from the target back to the start,
// and a route is found exactly when the target lies in the start's part of the network.
TEST_P(FindPathOnDrawnNetworks, reportsAValidRouteExactlyWhenOneExists)
{
    Nodes nodes;
    PathSearch search(nodes);
    for (const uint32_t seed : {1u, 2u, 3u}) {
        testsupport::makeNetwork(nodes, GetParam().shape, seed);
        for (int32_t s = 0; s < nodes.count(); ++s) {
            const std::vector<int> fewest = hopsFrom(nodes, s);
            for (int32_t t = 0; t < nodes.count(); ++t) {
                if (s == t)
                    continue;
                SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(s) +
                             " to " + std::to_string(t));
                search.StartNode = &nodes[s];
                search.TargetNode = &nodes[t];
                search.FindPath();
                const NodeRefList& route = search.PathList;
                ASSERT_EQ(search.PathFound, fewest[static_cast<size_t>(t)] > 0);
                if (!search.PathFound) {
                    ASSERT_TRUE(route.empty());
                    continue;
                }
                ASSERT_GE(static_cast<int>(route.size()), fewest[static_cast<size_t>(t)]);
                ASSERT_EQ(route.front(), &nodes[t]);
                for (size_t i = 0; i + 1 < route.size(); ++i)
                    ASSERT_TRUE(linked(*route[i], nodes, route[i + 1])) << "step " << i;
                ASSERT_TRUE(linked(*route.back(), nodes, &nodes[s]));
                NodeRefList sorted = route;
                std::sort(sorted.begin(), sorted.end());
                ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
                ASSERT_EQ(std::find(route.begin(), route.end(), &nodes[s]), route.end());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FindPathOnDrawnNetworks,
    testing::Values(
        ShapeCase{"nearest_two", {.nodes = 30, .neighbours = 2}},
        ShapeCase{"lattice_with_equal_f_and_duplicates",
                  {.nodes = 30, .neighbours = 3, .lattice = true, .duplicateShare = 0.3}},
        ShapeCase{"isolated_nodes_and_several_parts",
                  {.nodes = 30, .neighbours = 1, .isolatedShare = 0.2}},
        ShapeCase{"random_sizes", {.nodes = 30, .neighbours = 2, .randomSizes = true}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// When the user clears the network the search must not keep pointers into the dead nodes.
TEST(PathSearchClear, dropsEveryReferenceToDestroyedNodes)
{
    Nodes nodes;
    build(nodes, detour, detourLinks);
    PathSearch search(nodes);
    search.StartNode = &nodes[0];
    search.TargetNode = &nodes[4];
    search.FindPath();
    ASSERT_FALSE(search.PathList.empty());
    ASSERT_FALSE(search.OpenList.empty());

    nodes.clear();
    search.clear();
    EXPECT_EQ(search.StartNode, nullptr);
    EXPECT_EQ(search.TargetNode, nullptr);
    EXPECT_TRUE(search.OpenList.empty());
    EXPECT_TRUE(search.PathList.empty());

    // A search without a start is a no-op, and a new network searches cleanly.
    search.FindPath();
    build(nodes, chain, {{0, 1}, {1, 2}});
    search.StartNode = &nodes[0];
    search.TargetNode = &nodes[2];
    search.FindPath();
    EXPECT_EQ(indicesOf(nodes, search.PathList), (std::vector<int32_t>{2, 1}));
}

}  // namespace
