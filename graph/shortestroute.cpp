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

std::vector<int32_t> shortestRoute(const Nodes& nodes, int32_t start, int32_t target)
{
    BreadthFirst search;
    search.run(nodes, start);
    std::vector<int32_t> route;
    if (search.hops(target) == BreadthFirst::Unreached)
        return route;
    for (int32_t v = target; v != start; v = search.parent(v))
        route.push_back(v);
    route.push_back(start);
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace graph
