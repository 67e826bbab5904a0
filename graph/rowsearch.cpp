#include "rowsearch.h"

#include <algorithm>

namespace graph {

RowSearch::RowSearch(const Nodes& nodes, int searchers) : network_(nodes), plan_(network_)
{
    for (int w = std::max(searchers, 1); w > 0; --w)
        cores_.emplace_back(network_);
}

bool RowSearch::searchRow(int searcher, int32_t start, std::span<int32_t> hops,
                          std::vector<int32_t>* routes, const std::atomic<bool>* cancel)
{
    SearchCore& core = cores_[static_cast<size_t>(searcher)];
    const int32_t n = count();
    std::fill(hops.begin(), hops.end(), 0);
    // Without anyone to hand them to, the routes would take far more memory than the
    // table: only their lengths are kept.
    thread_local std::vector<int32_t> dropped;
    for (int32_t j = 0; j < n; ++j) {
        if (j == start || !plan_.mustSearch(start, j))
            continue;
        // One search takes well under a millisecond even on thousands of nodes.
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        core.FindPath(start, j, start, SearchCore::Leaves::routeOnly);
        std::vector<int32_t>& route = routes ? *routes : dropped;
        dropped.clear();
        hops[static_cast<size_t>(j)] = core.appendRoute(route);
    }
    return true;
}

}  // namespace graph
