#pragma once
// Shortest routes in hops: a breadth-first search that follows each node's links in their
// stored order, so that of several shortest routes it always finds the same one.

#include "nodegraph.h"

#include <cstdint>
#include <vector>

namespace graph {

// The hops from one start to every node and the node each was first reached from.
// Reused from start to start, so that a search per node allocates nothing.
class BreadthFirst {
public:
    static constexpr int32_t Unreached = -1;

    // Searches from `start`; afterwards hops(v) is Unreached where v cannot be reached.
    void run(const Nodes& nodes, int32_t start);

    int32_t hops(int32_t v) const { return hops_[static_cast<size_t>(v)]; }
    int32_t parent(int32_t v) const { return parent_[static_cast<size_t>(v)]; }
    // The nodes in the order the search reached them, the start first.
    const std::vector<int32_t>& reached() const { return queue_; }

private:
    std::vector<int32_t> hops_;
    std::vector<int32_t> parent_;
    std::vector<int32_t> queue_;
};

// The shortest hops between pairs asked for one at a time, as a view paints its cells: the
// search of a start runs once and its row is kept while its pairs are asked for (the rows
// asked for last are kept, a screenful and more).
class ShortestRows {
public:
    explicit ShortestRows(const Nodes& nodes) : nodes_(nodes) {}
    // BreadthFirst::Unreached when `target` cannot be reached from `start`.
    int32_t hops(int32_t start, int32_t target);
    // Forgets every row: the network changed.
    void clear() { rows_.clear(); }

private:
    static constexpr size_t KeptRows = 64;
    struct Row {
        int32_t start;
        std::vector<int32_t> hops;
    };
    const Nodes& nodes_;
    std::vector<Row> rows_;  // the row asked for last at the back
    BreadthFirst search_;
};

// The shortest route from `start` to `target` (different nodes of `nodes`) as the
// breadth-first search finds it: the nodes from start to target, empty when there is none.
std::vector<int32_t> shortestRoute(const Nodes& nodes, int32_t start, int32_t target);

}  // namespace graph
