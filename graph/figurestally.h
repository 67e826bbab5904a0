#pragma once
// The figures beside the analysis counted a row at a time: each start node's hops found,
// beside the breadth-first search from it. Rows may come in any order and be forgotten once
// counted, so a table streamed row by row needs no second pass over it; the sums are of
// whole numbers, so the figures are exactly computeFigures' whatever the order.

#include "figures.h"
#include "nodegraph.h"
#include "shortestroute.h"

#include <cstdint>
#include <span>

namespace graph {

class FiguresTally {
public:
    // `nodes` must stay as they are while rows are counted.
    explicit FiguresTally(const Nodes& nodes);

    // Row `start`: found[j] the hops of the route found to j (0 where none; entries past
    // the end count 0). Each row once; only for two nodes or more.
    void addRow(int32_t start, std::span<const int32_t> found);
    // The figures once every row is counted.
    Figures figures() const;

private:
    const Nodes& nodes_;
    Figures f_;
    int64_t sumFound_ = 0;
    int64_t sumShortest_ = 0;
    int64_t reachedShortest_ = 0;
    BreadthFirst search_;
};

}  // namespace graph
