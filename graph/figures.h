#pragma once
// The figures beside the analysis table: what the routes the search found add up to, and
// the shortest routes (fewest links, one breadth-first search per start node) they can be
// compared with. Counted over the ordered pairs of different nodes, as the table is.

#include "nodegraph.h"

#include <cstdint>
#include <vector>

namespace graph {

struct NodeFigures {
    int32_t node = 0;
    int32_t eccentricity = 0;         // the most hops of a shortest route to a node it reaches
    double averageHopsShortest = 0.0; // over the nodes it reaches; 0 when it reaches none
    int64_t detours = 0;              // targets whose route found is longer than the shortest
    bool operator==(const NodeFigures&) const = default;
};

struct Figures {
    int32_t nodes = 0;
    int64_t links = 0;  // duplicates counted
    int32_t parts = 0;  // connected parts; a lone node is one
    int64_t pairs = 0;
    int64_t reachedPairs = 0;
    int64_t unreachablePairs = 0;
    double averageHopsFound = 0.0;     // the totals row's average before rounding
    double averageHopsShortest = 0.0;
    int32_t longestRouteFound = 0;
    int32_t diameter = 0;  // the most hops of a shortest route between reached pairs
    int32_t radius = 0;    // the least eccentricity of a node that reaches another
    int64_t detourPairs = 0;
    int32_t largestDetour = 0;  // hops the route found has more than the shortest, at most
    // Entry h: reached pairs with h hops. Entry 0 is 0; the list ends at the most hops.
    std::vector<int64_t> hopCountsFound{0};
    std::vector<int64_t> hopCountsShortest{0};
    std::vector<NodeFigures> perNode;  // in node order
    bool operator==(const Figures&) const = default;
};

// The figures of `nodes` as the analysis left them: the hops found are read from each
// node's Results, so it must run on the network the last analysis was made for. Fewer than
// two nodes have no pairs: every pair figure is 0. O(N·(N + links)).
Figures computeFigures(const Nodes& nodes);

}  // namespace graph
