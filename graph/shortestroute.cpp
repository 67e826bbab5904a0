/*
 * Computes hop counts breadth-first and serves them in two ways: ShortestRows copies the counts of
 * a start into a kept row, shortestRoute walks the parents back from the target. Both rely on a
 * node being given its hops and parent once, at its first touch.
 */
#include "shortestroute.h"

#include <algorithm>

namespace graph {

void BreadthFirst::run(const Nodes& nodes, int32_t start)
{
    const size_t n = static_cast<size_t>(nodes.count());
    hops_.assign(n, Unreached);
    parent_.assign(n, Unreached);
    queue_.clear();
    queue_.reserve(n);
    hops_[static_cast<size_t>(start)] = 0;
    queue_.push_back(start);
    // Entries are read by index and not removed, so the queue ends up as the list reached()
    // returns.
    for (size_t head = 0; head < queue_.size(); ++head) {
        const int32_t v = queue_[head];
        const int32_t next = hops_[static_cast<size_t>(v)] + 1;
        for (const TEdge& e : nodes[v].Edges) {
            int32_t& h = hops_[static_cast<size_t>(e.Target)];
            if (h != Unreached)
                continue;
            h = next;
            parent_[static_cast<size_t>(e.Target)] = v;
            queue_.push_back(e.Target);
        }
    }
}

int32_t ShortestRows::hops(int32_t start, int32_t target)
{
    auto row = std::find_if(rows_.rbegin(), rows_.rend(), [start](const Row& r) { return r.start == start; });
    if (row == rows_.rend()) {
        // A hit leaves its row in place, so the front is the row searched longest ago: with 64
        // rows kept, a 65th start drops it.
        if (rows_.size() >= KeptRows)
            rows_.erase(rows_.begin());
        search_.run(nodes_, start);
        Row fresh{start, std::vector<int32_t>(static_cast<size_t>(nodes_.count()))};
        for (int32_t v = 0; v < nodes_.count(); ++v)
            fresh.hops[static_cast<size_t>(v)] = search_.hops(v);
        rows_.push_back(std::move(fresh));
        return rows_.back().hops[static_cast<size_t>(target)];
    }
    return row->hops[static_cast<size_t>(target)];
}

std::vector<int32_t> shortestRoute(const Nodes& nodes, int32_t start, int32_t target)
{
    BreadthFirst search;
    search.run(nodes, start);
    std::vector<int32_t> route;
    if (search.hops(target) == BreadthFirst::Unreached)
        return route;
    // The start has no parent, so the walk must end there: for 0-1-2 it collects 2 and 1, then 0
    // is added and the order reversed.
    for (int32_t v = target; v != start; v = search.parent(v))
        route.push_back(v);
    route.push_back(start);
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace graph
