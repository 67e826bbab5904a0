#pragma once
// The searches of the analysis a row at a time: from one start node to every target, as
// many rows side by side as there are searchers. Internal to graph/ and to programs that
// hand rows out themselves (the MPI program); the window uses runAnalysis.

#include "nodegraph.h"
#include "searchcore.h"
#include "searchplan.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace graph {

class RowSearch {
public:
    // The network is copied into the search's own arrays: `nodes` may change afterwards.
    RowSearch(const Nodes& nodes, int searchers);
    RowSearch(const RowSearch&) = delete;
    RowSearch& operator=(const RowSearch&) = delete;

    int32_t count() const { return network_.count(); }
    int searchers() const { return static_cast<int>(cores_.size()); }

    // Searches row `start` with searcher `searcher`, which one thread at a time may use:
    // hops[j] := the hops of the route from start to j (0 for start itself and where there
    // is none), hops.size() == count(). With `routes`, each route found is appended to it
    // from the target back. Returns false, hops unfinished, when `cancel` was raised; it is
    // looked at before every search. A searcher's rows should rise: its last Predecessor of
    // a node is then that of its latest row, tagged with the row's start.
    bool searchRow(int searcher, int32_t start, std::span<int32_t> hops,
                   std::vector<int32_t>* routes, const std::atomic<bool>* cancel);

    const std::deque<SearchCore>& cores() const { return cores_; }

private:
    const SearchNetwork network_;
    const SearchPlan plan_;
    std::deque<SearchCore> cores_;  // SearchCore holds on to network_: never moved
};

}  // namespace graph
