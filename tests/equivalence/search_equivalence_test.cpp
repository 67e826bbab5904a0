// PathSearch::FindPath as the window calls it, one search at a time, against the direct
// form: the same nodes' fields, OpenList, PathList and PathFound after every search.

#include "networkcases.h"
#include "searchstate.h"

#include "graph/pathsearch.h"
#include "tests/reference/directanalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace equivalence {
namespace {

class SearchEquivalence : public ::testing::TestWithParam<NetworkCase> {};

// Both searches from `start` to `target`; the first difference, or "".
std::string searchBoth(graph::Nodes& directNodes, reference::PathSearch& direct,
                       graph::Nodes& fastNodes, graph::PathSearch& fast, int32_t start,
                       int32_t target)
{
    direct.StartNode = &directNodes[start];
    direct.TargetNode = &directNodes[target];
    direct.FindPath();
    fast.StartNode = &fastNodes[start];
    fast.TargetNode = &fastNodes[target];
    fast.FindPath();
    return firstDifference(capture(directNodes, direct), capture(fastNodes, fast));
}

TEST_P(SearchEquivalence, everyOrderedPairLeavesTheSameState)
{
    const NetworkCase& c = GetParam();
    for (int index = 0; index < c.networks; ++index) {
        graph::Nodes directNodes, fastNodes;
        buildNetwork(directNodes, c, index);
        buildNetwork(fastNodes, c, index);
        reference::PathSearch direct(directNodes);
        graph::PathSearch fast(fastNodes);
        const int32_t n = directNodes.count();
        for (int32_t k = 0; k < n; ++k)
            for (int32_t j = 0; j < n; ++j) {
                if (j == k)
                    continue;
                const std::string diff = searchBoth(directNodes, direct, fastNodes, fast, k, j);
                ASSERT_EQ(diff, "") << "network " << index << " (" << n << " nodes), search "
                                    << k << " -> " << j;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, SearchEquivalence, ::testing::ValuesIn(networkCases()),
                         [](const auto& info) { return info.param.name; });

// The window moves nodes between searches: each search measures the centres anew.
TEST(SearchEquivalenceOnce, nodesMovedBetweenSearches)
{
    const NetworkCase c{"moved", shapeOf(3, true, 0.2, 0.0, false), 1, 0, 30, 30};
    graph::Nodes directNodes, fastNodes;
    buildNetwork(directNodes, c, 0);
    buildNetwork(fastNodes, c, 0);
    reference::PathSearch direct(directNodes);
    graph::PathSearch fast(fastNodes);
    for (int32_t step = 0; step < 40; ++step) {
        const int32_t moved = (step * 11) % 30;
        for (graph::Nodes* nodes : {&directNodes, &fastNodes}) {
            (*nodes)[moved].Left += 23 - step;
            (*nodes)[moved].Top += step % 7 - 3;
            graph::UpdateCenter((*nodes)[moved]);
        }
        const int32_t start = (step * 7) % 30, target = (step * 13 + 5) % 30;
        if (start == target)
            continue;
        ASSERT_EQ(searchBoth(directNodes, direct, fastNodes, fast, start, target), "")
            << "step " << step;
    }
}

// Links that ignore the drawing make open lists of hundreds of entries, which the core
// sorts from the places each expansion changed: searches between seeded pairs of a large
// such network, far apart and near, leave the same state as the direct form.
TEST(SearchEquivalenceOnce, longOpenLists)
{
    NetworkCase c{"long lists", linkedAtRandom(false), 1, 0, 400, 400};
    graph::Nodes directNodes, fastNodes;
    buildNetwork(directNodes, c, 0);
    buildNetwork(fastNodes, c, 0);
    reference::PathSearch direct(directNodes);
    graph::PathSearch fast(fastNodes);
    std::mt19937 rng(99);
    std::uniform_int_distribution<int32_t> pick(0, directNodes.count() - 1);
    size_t longest = 0;
    for (int pair = 0; pair < 300; ++pair) {
        const int32_t start = pick(rng), target = pick(rng);
        if (start == target)
            continue;
        ASSERT_EQ(searchBoth(directNodes, direct, fastNodes, fast, start, target), "")
            << "search " << start << " -> " << target;
        longest = std::max(longest, direct.OpenList.size());
    }
    EXPECT_GT(longest, 64u) << "no list long enough for the changed-places sort";
}

TEST(SearchEquivalenceOnce, withoutStartNodeNothingChanges)
{
    const NetworkCase c{"absent", shapeOf(2, false, 0.0, 0.0, false), 1, 0, 12, 12};
    graph::Nodes fastNodes;
    buildNetwork(fastNodes, c, 0);
    graph::PathSearch fast(fastNodes);
    fast.StartNode = &fastNodes[2];
    fast.TargetNode = &fastNodes[9];
    fast.FindPath();
    const SearchState before = capture(fastNodes, fast);
    fast.StartNode = nullptr;
    fast.PathFound = true;
    fast.FindPath();
    SearchState after = capture(fastNodes, fast);
    EXPECT_TRUE(after.PathFound);
    after.PathFound = before.PathFound;
    after.StartNode = before.StartNode;
    EXPECT_EQ(firstDifference(before, after), "");
}

}  // namespace
}  // namespace equivalence
