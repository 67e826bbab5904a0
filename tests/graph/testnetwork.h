#pragma once
// Small hand-drawn networks for the core tests: nodes given by their centres, links in order.

#include "graph/nodegraph.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace testnetwork {

struct Point {
    int32_t x;
    int32_t y;
};

using Links = std::vector<std::pair<int32_t, int32_t>>;

// Size-20 nodes, so the top-left corner is 10 pixels up and left of the centre.
inline void build(graph::Nodes& nodes, const std::vector<Point>& centres, const Links& links)
{
    nodes.clear();
    for (const Point& c : centres)
        nodes.add(c.x - 10, c.y - 10);
    for (const auto& [a, b] : links)
        nodes.Connect(a, b);
}

// Node indices of a list of node references, for readable comparisons.
template <typename List>
std::vector<int32_t> indicesOf(const graph::Nodes& nodes, const List& list)
{
    std::vector<int32_t> out;
    for (const graph::NodeRecord* n : list)
        out.push_back(nodes.indexOf(n));
    return out;
}

}  // namespace testnetwork
