#pragma once
// Seeded networks like the ones a user draws, for tests and benchmarks.

#include "graph/nodegraph.h"

#include <algorithm>
#include <cstdint>
#include <random>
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
    if (shape.connected)
        connectParts(nodes);
}

}  // namespace testsupport
