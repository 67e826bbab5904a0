#pragma once
// Seeded networks like the ones a user draws, for tests and benchmarks.

#include "graph/nodegraph.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace testsupport {

struct NetworkShape {
    int nodes = 50;
    int neighbours = 2;          // links made from each node to its nearest others
    bool lattice = false;        // centres on a 20-pixel lattice: many equal F values
    double duplicateShare = 0.0; // share of links made twice
    double isolatedShare = 0.0;  // share of nodes left without links
    bool randomSizes = false;    // sizes 15..200 instead of 20
    bool connected = false;      // afterwards link the parts, nearest pair first, until one remains
    // Instead of `neighbours`: one part of short links, as users draw it: the shortest links
    // that join all nodes, then the shortest pairs among each node's 6 nearest, until there
    // are this many distinct links per node. 0: off.
    double userLinksPerNode = 0.0;
    // Instead of `neighbours`: links that ignore the drawing, as in networks other tools
    // write (social, citation, web): a random tree over all nodes (each node to one made
    // before it), then this many links per node between random pairs. 0: off.
    double randomLinksPerNode = 0.0;
};

// Links the part that holds node 0 to its nearest other node until every node is reached,
// so that every search finds its target.
inline void connectParts(graph::Nodes& nodes)
{
    const int n = nodes.count();
    std::vector<bool> reached(static_cast<size_t>(n), false);
    auto spread = [&](int from) {
        std::vector<int> stack{from};
        reached[static_cast<size_t>(from)] = true;
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            for (const graph::TEdge& e : nodes[v].Edges)
                if (!reached[static_cast<size_t>(e.Target)]) {
                    reached[static_cast<size_t>(e.Target)] = true;
                    stack.push_back(e.Target);
                }
        }
    };
    if (n > 0)
        spread(0);
    for (;;) {
        int64_t best = -1;
        int from = -1, to = -1;
        for (int a = 0; a < n; ++a) {
            if (!reached[static_cast<size_t>(a)])
                continue;
            for (int b = 0; b < n; ++b) {
                if (reached[static_cast<size_t>(b)])
                    continue;
                const int64_t dx = nodes[a].CenterX - nodes[b].CenterX;
                const int64_t dy = nodes[a].CenterY - nodes[b].CenterY;
                if (best < 0 || dx * dx + dy * dy < best) {
                    best = dx * dx + dy * dy;
                    from = a;
                    to = b;
                }
            }
        }
        if (to < 0)
            return;
        nodes.Connect(from, to);
        spread(to);
    }
}

// The links of NetworkShape::userLinksPerNode.
inline void linkLikeAUser(graph::Nodes& nodes, double linksPerNode)
{
    const int n = nodes.count();
    const size_t wanted = static_cast<size_t>(linksPerNode * n + 0.5);
    std::vector<std::pair<int, int>> linked;
    auto link = [&](int a, int b) {
        const std::pair<int, int> key(std::min(a, b), std::max(a, b));
        if (linked.size() >= wanted || std::find(linked.begin(), linked.end(), key) != linked.end())
            return;
        linked.push_back(key);
        nodes.Connect(a, b);
    };
    auto squared = [&](int a, int b) {
        const int64_t dx = nodes[a].CenterX - nodes[b].CenterX;
        const int64_t dy = nodes[a].CenterY - nodes[b].CenterY;
        return dx * dx + dy * dy;
    };
    // Prim's tree: one part of short links.
    std::vector<bool> inTree(static_cast<size_t>(n), false);
    std::vector<int64_t> best(static_cast<size_t>(n), INT64_MAX);
    std::vector<int> from(static_cast<size_t>(n), -1);
    if (n > 0)
        best[0] = 0;
    for (int step = 0; step < n; ++step) {
        int v = -1;
        for (int i = 0; i < n; ++i)
            if (!inTree[static_cast<size_t>(i)] &&
                (v < 0 || best[static_cast<size_t>(i)] < best[static_cast<size_t>(v)]))
                v = i;
        inTree[static_cast<size_t>(v)] = true;
        if (from[static_cast<size_t>(v)] >= 0)
            link(from[static_cast<size_t>(v)], v);
        for (int i = 0; i < n; ++i)
            if (!inTree[static_cast<size_t>(i)] && squared(v, i) < best[static_cast<size_t>(i)]) {
                best[static_cast<size_t>(i)] = squared(v, i);
                from[static_cast<size_t>(i)] = v;
            }
    }
    std::vector<std::tuple<int64_t, int, int>> candidates;
    for (int i = 0; i < n; ++i) {
        std::vector<std::pair<int64_t, int>> byDistance;
        for (int j = 0; j < n; ++j)
            if (j != i)
                byDistance.emplace_back(squared(i, j), j);
        std::sort(byDistance.begin(), byDistance.end());
        for (size_t k = 0; k < std::min<size_t>(6, byDistance.size()); ++k)
            candidates.emplace_back(byDistance[k].first, i, byDistance[k].second);
    }
    std::sort(candidates.begin(), candidates.end());
    for (const auto& [d, a, b] : candidates)
        link(a, b);
}

// Fills `nodes` (cleared first) with a network over the 496 x 396 pixel panel.
inline void makeNetwork(graph::Nodes& nodes, const NetworkShape& shape, uint32_t seed)
{
    std::mt19937 rng(seed);
    nodes.clear();
    std::uniform_int_distribution<int> x(0, 495), y(0, 395);
    std::uniform_int_distribution<int> lx(0, 24), ly(0, 19);
    std::uniform_int_distribution<int> size(15, 200);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (int i = 0; i < shape.nodes; ++i) {
        const int cx = shape.lattice ? lx(rng) * 20 : x(rng);
        const int cy = shape.lattice ? ly(rng) * 20 : y(rng);
        graph::NodeRecord& n = nodes.add(cx - 10, cy - 10);
        if (shape.randomSizes) {
            n.Size = size(rng);
            graph::UpdateCenter(n);
        }
    }
    std::vector<bool> isolated(static_cast<size_t>(shape.nodes));
    for (int i = 0; i < shape.nodes; ++i)
        isolated[static_cast<size_t>(i)] = chance(rng) < shape.isolatedShare;
    for (int i = 0; i < shape.nodes; ++i) {
        if (isolated[static_cast<size_t>(i)])
            continue;
        if (shape.userLinksPerNode > 0.0 || shape.randomLinksPerNode > 0.0)
            break;
        std::vector<std::pair<int64_t, int>> byDistance;
        for (int j = 0; j < shape.nodes; ++j) {
            if (j == i || isolated[static_cast<size_t>(j)])
                continue;
            const int64_t dx = nodes[i].CenterX - nodes[j].CenterX;
            const int64_t dy = nodes[i].CenterY - nodes[j].CenterY;
            byDistance.emplace_back(dx * dx + dy * dy, j);
        }
        std::sort(byDistance.begin(), byDistance.end());
        const int links = std::min<int>(shape.neighbours, static_cast<int>(byDistance.size()));
        for (int k = 0; k < links; ++k) {
            nodes.Connect(i, byDistance[static_cast<size_t>(k)].second);
            if (chance(rng) < shape.duplicateShare)
                nodes.Connect(byDistance[static_cast<size_t>(k)].second, i);
        }
    }
    if (shape.userLinksPerNode > 0.0)
        linkLikeAUser(nodes, shape.userLinksPerNode);
    if (shape.randomLinksPerNode > 0.0 && shape.nodes > 1) {
        for (int i = 1; i < shape.nodes; ++i)
            nodes.Connect(i, std::uniform_int_distribution<int>(0, i - 1)(rng));
        std::uniform_int_distribution<int> pick(0, shape.nodes - 1);
        const int extra = static_cast<int>(shape.randomLinksPerNode * shape.nodes + 0.5);
        for (int made = 0; made < extra;) {
            const int a = pick(rng), b = pick(rng);
            if (a == b)
                continue;
            nodes.Connect(a, b);
            ++made;
        }
    }
    if (shape.connected)
        connectParts(nodes);
}

}  // namespace testsupport
