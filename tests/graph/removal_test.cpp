// Removing one node or one link, and putting it back: indices, numbers, every Edges order
// and the links() list stay consistent, and putting back restores the network exactly.

#include "graph/nodegraph.h"
#include "tests/support/randomnetwork.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace graph;

namespace {

// Everything a removal may touch, comparable as a whole.
struct State {
    // One entry per node in index order. The default comparison checks the values exactly,
    // Strength included, but knows nothing of record addresses, so tests that care about those
    // compare pointers separately.
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> nodes;  // Number, Left, Top, Size
    // Target, Length and Strength of each entry, in Edges order; a reordered list therefore counts
    // as a difference.
    std::vector<std::vector<std::tuple<int32_t, int32_t, double>>> edges;
    std::vector<Nodes::Link> links;
    bool operator==(const State&) const = default;
};

// Copies values out instead of keeping pointers, so a snapshot stays valid while the network is
// torn down and rebuilt.
State stateOf(const Nodes& nodes)
{
    State s;
    for (int32_t i = 0; i < nodes.count(); ++i) {
        const NodeRecord& n = nodes[i];
        s.nodes.emplace_back(n.Number, n.Left, n.Top, n.Size);
        // Added even for a node without links, so that edges[i] always belongs to node i.
        s.edges.emplace_back();
        for (const TEdge& e : n.Edges)
            s.edges.back().emplace_back(e.Target, e.Length, e.Strength);
    }
    s.links = nodes.links();
    return s;
}

// Numbers are indices, targets exist, and replaying links() gives every Edges' targets in order.
std::string broken(const Nodes& nodes)
{
    // Returns the first disagreement as text and an empty string when all is consistent, so a
    // failed comparison with "" shows the reason.
    std::vector<std::vector<int32_t>> replayed(static_cast<size_t>(nodes.count()));
    for (const Nodes::Link& l : nodes.links()) {
        // The range check must come before the ends are used as indices into the replayed lists. A
        // link from a node to itself is rejected too.
        if (l.a < 0 || l.b < 0 || l.a >= nodes.count() || l.b >= nodes.count() || l.a == l.b)
            return "links() holds a link to a missing node";
        // Each link adds one entry at both ends, so a duplicate link shows up twice: for drawFour,
        // node 1 gets 0, 2, 3, 0.
        replayed[static_cast<size_t>(l.a)].push_back(l.b);
        replayed[static_cast<size_t>(l.b)].push_back(l.a);
    }
    for (int32_t i = 0; i < nodes.count(); ++i) {
        if (nodes[i].Number != i)
            return "node " + std::to_string(i) + " has Number " + std::to_string(nodes[i].Number);
        std::vector<int32_t> targets;
        for (const TEdge& e : nodes[i].Edges)
            targets.push_back(e.Target);
        if (targets != replayed[static_cast<size_t>(i)])
            return "node " + std::to_string(i) + "'s Edges disagree with links()";
    }
    return {};
}

// Keeps order and duplicates, so tests can compare the exact sequence.
std::vector<int32_t> targetsOf(const NodeRecord& n)
{
    std::vector<int32_t> out;
    for (const TEdge& e : n.Edges)
        out.push_back(e.Target);
    return out;
}

// 0-1, 1-2, 2-0, 1-3, 0-1 again, 3-2.
void drawFour(Nodes& nodes)
{
    // The order of the calls gives the indices 0 to 3. After linking, the targets are 1, 2, 1 for
    // node 0; 0, 2, 3, 0 for node 1; 1, 0, 3 for node 2; and 1, 2 for node 3.
    nodes.add(0, 0);
    nodes.add(40, 0);
    nodes.add(0, 40);
    nodes.add(40, 40);
    for (auto [a, b] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 0}, {1, 3}, {0, 1}, {3, 2}})
        nodes.Connect(a, b);
}

// Removing node 1 takes four of the six links with it, both 0-1 links among them. The surviving
// 2-0 and 3-2 become 1-0 and 2-1, because old nodes 2 and 3 each move up by one.
TEST(NodesRemove, nodesBehindMoveUpAndTargetsFollowInOrder)
{
    Nodes nodes;
    drawFour(nodes);
    const NodeRecord* third = &nodes[2];
    nodes.remove(1);
    ASSERT_EQ(nodes.count(), 3);
    EXPECT_EQ(&nodes[1], third);  // records keep their addresses
    EXPECT_EQ(nodes[1].Number, 1);
    EXPECT_EQ(nodes[2].Number, 2);
    EXPECT_EQ(targetsOf(nodes[0]), (std::vector<int32_t>{1}));     // 2-0
    EXPECT_EQ(targetsOf(nodes[1]), (std::vector<int32_t>{0, 2}));  // 2-0, 3-2
    EXPECT_EQ(targetsOf(nodes[2]), (std::vector<int32_t>{1}));
    // Each pair keeps its ends in the order they were linked: 2-0 becomes {1, 0}, not {0, 1}.
    EXPECT_EQ(nodes.links(), (std::vector<Nodes::Link>{{1, 0}, {2, 1}}));
    EXPECT_EQ(broken(nodes), "");
}

TEST(NodesRemove, lastAndOnlyNodes)
{
    Nodes nodes;
    drawFour(nodes);
    nodes.remove(3);
    EXPECT_EQ(broken(nodes), "");
    EXPECT_EQ(targetsOf(nodes[1]), (std::vector<int32_t>{0, 2, 0}));
    // Index 0 is removed three times because the next node moves into it each time.
    nodes.remove(0);
    nodes.remove(0);
    nodes.remove(0);
    EXPECT_TRUE(nodes.empty());
    EXPECT_TRUE(nodes.links().empty());
    // Numbering starts again at 0 once the network is empty.
    EXPECT_EQ(nodes.add(5, 5).Number, 0);
}

TEST(NodesRemove, dropsSearchReferencesToTheRemovedNode)
{
    Nodes nodes;
    drawFour(nodes);
    nodes[0].Predecessor = &nodes[1];
    nodes[2].Predecessor = &nodes[3];
    nodes.remove(1);
    EXPECT_EQ(nodes[0].Predecessor, nullptr);
    // The record that was node 3 is now node 2, so this reference still points to the same record
    // and only the index has changed.
    EXPECT_EQ(nodes[1].Predecessor, &nodes[2]);
}

TEST(NodesUnlink, theChosenOccurrenceOfADuplicateGoes)
{
    Nodes nodes;
    drawFour(nodes);
    nodes[0].Edges[2].Length = 77;  // marks the second 0-1 link in node 0
    EXPECT_EQ(nodes.linkCount(0, 1), 2);
    // Occurrences count from 0, so 1 picks the second link between the two nodes. Node 0 is the
    // second argument, which makes edgeInB its entry, the one marked 77.
    const Nodes::RemovedLink removed = nodes.unlink(1, 0, 1);
    EXPECT_EQ(removed.edgeInB.Length, 77);
    EXPECT_EQ(targetsOf(nodes[0]), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(targetsOf(nodes[1]), (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(nodes.linkCount(0, 1), 1);
    EXPECT_EQ(broken(nodes), "");
    // The ends are given the other way round here; either order finds the one link left.
    nodes.unlink(0, 1, 0);
    EXPECT_EQ(nodes.linkCount(1, 0), 0);
    EXPECT_EQ(broken(nodes), "");
}

// Seeded networks with duplicates: every removal keeps the network sound, and putting
// back in reverse order gives the network exactly as it was.
TEST(NodesRemove, randomRemovalsAndUnlinksUndoneInReverseRestoreExactly)
{
    for (uint32_t seed : {1u, 7u, 2024u, 99u}) {
        Nodes nodes;
        testsupport::NetworkShape shape;
        shape.nodes = 30;
        shape.neighbours = 3;
        shape.duplicateShare = 0.2;
        testsupport::makeNetwork(nodes, shape, seed);
        std::mt19937 rng(seed);
        // Flow redraws give entries lengths and strengths of their own; those must come back too.
        for (int32_t i = 0; i < nodes.count(); ++i)
            for (TEdge& e : nodes[i].Edges)
                e.Strength = std::uniform_real_distribution<double>(0, 5)(rng);
        // These work as stacks. Each step pushes one snapshot and one flag, plus one record on the
        // stack that the flag names.
        std::vector<State> before;
        std::vector<Nodes::RemovedNode> removedNodes;
        std::vector<Nodes::RemovedLink> removedLinks;
        std::vector<bool> wasNode;
        while (!nodes.empty()) {
            // Taken before the removal, so it is the state that undoing this step must reproduce.
            before.push_back(stateOf(nodes));
            const int32_t k = std::uniform_int_distribution<int32_t>(0, nodes.count() - 1)(rng);
            // The empty check comes first because the next line takes a remainder by the number of
            // entries. A node without links is always removed itself, so the loop ends with no
            // nodes left.
            if (!nodes[k].Edges.empty() && rng() % 2) {
                const TEdge& e = nodes[k].Edges[rng() % nodes[k].Edges.size()];
                // At least 1, since the entry just drawn is itself such a link; the remainder
                // below is then a valid occurrence.
                const int32_t count = nodes.linkCount(k, e.Target);
                removedLinks.push_back(nodes.unlink(k, e.Target, static_cast<int32_t>(rng() % count)));
                wasNode.push_back(false);
            } else {
                removedNodes.push_back(nodes.remove(k));
                wasNode.push_back(true);
            }
            ASSERT_EQ(broken(nodes), "") << "seed " << seed;
        }
        // Node removals shift indices, so the steps are undone last first: each record then meets
        // the same numbering it was taken from.
        while (!wasNode.empty()) {
            if (wasNode.back()) {
                nodes.insert(std::move(removedNodes.back()));
                removedNodes.pop_back();
            } else {
                nodes.relink(removedLinks.back());
                removedLinks.pop_back();
            }
            wasNode.pop_back();
            // Compared after every single step, so a failure points at the one undo that went
            // wrong.
            ASSERT_TRUE(stateOf(nodes) == before.back()) << "seed " << seed << ", " << before.size() << " steps left";
            before.pop_back();
        }
    }
}

TEST(NodesTakeAll, restoreAllPutsBackTheSameRecordsAndLinks)
{
    Nodes nodes;
    drawFour(nodes);
    const State before = stateOf(nodes);
    // The snapshot compares values only; this address shows that the same record comes back and
    // not an equal copy.
    const NodeRecord* first = &nodes[0];
    Nodes::Taken taken = nodes.takeAll();
    EXPECT_TRUE(nodes.empty());
    EXPECT_TRUE(nodes.links().empty());
    nodes.restoreAll(std::move(taken));
    EXPECT_EQ(&nodes[0], first);
    EXPECT_TRUE(stateOf(nodes) == before);
}

}  // namespace
