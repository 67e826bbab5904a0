#include "searchcore.h"

#include <algorithm>

namespace graph {

void sortOpenEntries(std::vector<OpenEntry>& list, std::vector<OpenEntry>& scratch)
{
    const size_t n = list.size();
    if (n < 2)
        return;
    // Insertion into `scratch`, so that `list` keeps the arrangement the quicksort needs.
    scratch.resize(n);
    OpenEntry* const sorted = scratch.data();
    for (size_t i = 0; i < n; ++i) {
        const OpenEntry x = list[i];
        size_t k = i;
        while (k > 0 && sorted[k - 1].F < x.F) {
            sorted[k] = sorted[k - 1];
            --k;
        }
        // Equal F: the quicksort's arrangement of the tie depends on the whole input.
        if (k > 0 && sorted[k - 1].F == x.F) {
            quickSortFDescending(list.data(), 0, static_cast<int>(n) - 1,
                                 [](const OpenEntry& e) { return e.F; });
            return;
        }
        sorted[k] = x;
    }
    list.swap(scratch);
}

SearchNetwork::SearchNetwork(const Nodes& nodes, bool distanceTable) : count_(nodes.count())
{
    const size_t n = static_cast<size_t>(count_);
    centerX_.resize(n);
    centerY_.resize(n);
    firstEdge_.resize(n + 1);
    size_t edges = 0;
    for (int32_t v = 0; v < count_; ++v) {
        centerX_[static_cast<size_t>(v)] = nodes[v].CenterX;
        centerY_[static_cast<size_t>(v)] = nodes[v].CenterY;
        firstEdge_[static_cast<size_t>(v)] = static_cast<int32_t>(edges);
        edges += nodes[v].Edges.size();
    }
    firstEdge_[n] = static_cast<int32_t>(edges);
    edgeTarget_.reserve(edges);
    edgeCost_.reserve(edges);
    for (int32_t v = 0; v < count_; ++v) {
        const NodeRecord& node = nodes[v];
        for (const TEdge& e : node.Edges) {
            const NodeRecord& nb = nodes[e.Target];
            edgeTarget_.push_back(e.Target);
            edgeCost_.push_back(Distance(node.CenterX, node.CenterY, nb.CenterX, nb.CenterY));
        }
    }
    if (distanceTable) {
        table_.resize(n * n);
        for (size_t t = 0; t < n; ++t)
            for (size_t v = 0; v < n; ++v)
                table_[t * n + v] = Distance(centerX_[t], centerY_[t], centerX_[v], centerY_[v]);
    }
}

int32_t SearchNetwork::distance(int32_t target, int32_t v) const
{
    const size_t t = static_cast<size_t>(target), u = static_cast<size_t>(v);
    if (!table_.empty())
        return table_[t * static_cast<size_t>(count_) + u];
    return Distance(centerX_[t], centerY_[t], centerX_[u], centerY_[u]);
}

SearchCore::SearchCore(const SearchNetwork& network)
    : net_(network), state_(static_cast<size_t>(network.count()))
{
}

void SearchCore::findPath(int32_t start, int32_t target, int32_t tag)
{
    // A new stamp stands for ResetSearch; on wrap-around the old stamps must go.
    if (++stamp_ == 0) {
        for (NodeState& s : state_)
            s.stamp = 0;
        stamp_ = 1;
    }
    start_ = start;
    target_ = target;
    tag_ = tag;
    pathFound_ = false;
    open_.clear();

    NodeState& s = state_[static_cast<size_t>(start)];
    s.stamp = stamp_;
    s.F = s.G = s.H = 0;
    s.closed = false;
    open_.push_back({0, start});
    while (!open_.empty() && !pathFound_) {
        const int32_t cur = open_.back().node;
        state_[static_cast<size_t>(cur)].closed = true;
        expand(cur);
        sortOpenEntries(open_, scratch_);
        // cur is in the list once; scanning from the back finds it soonest.
        auto it = std::find_if(open_.rbegin(), open_.rend(),
                               [cur](const OpenEntry& e) { return e.node == cur; });
        open_.erase(std::next(it).base());
    }
}

void SearchCore::expand(int32_t cur)
{
    const int32_t curG = state_[static_cast<size_t>(cur)].G;
    const int32_t end = net_.firstEdge(cur + 1);
    for (int32_t e = net_.firstEdge(cur); e < end; ++e) {
        const int32_t nb = net_.edgeTarget(e);
        NodeState& s = state_[static_cast<size_t>(nb)];
        const int32_t newG = add32(net_.edgeCost(e), curG);
        if (s.stamp != stamp_) {
            // Untouched by this search: neither closed nor a candidate.
            s.stamp = stamp_;
            s.closed = false;
            s.G = newG;
            s.H = net_.distance(target_, nb);
            s.F = add32(newG, s.H);
            s.predecessor = cur;
            s.predecessorTag = tag_;
            open_.push_back({s.F, nb});
            if (nb == target_)
                pathFound_ = true;
        } else if (!s.closed) {
            // A candidate already: the cheaper route stays, an equal one is handed over.
            if (s.G < newG)
                continue;
            if (newG != s.G) {
                s.G = newG;
                s.F = add32(newG, s.H);
                for (OpenEntry& o : open_)
                    if (o.node == nb) {
                        o.F = s.F;
                        break;
                    }
            }
            s.predecessor = cur;
            s.predecessorTag = tag_;
        }
    }
}

int32_t SearchCore::appendRoute(std::vector<int32_t>& out) const
{
    const size_t before = out.size();
    if (pathFound_)
        for (int32_t v = target_; v != start_; v = state_[static_cast<size_t>(v)].predecessor)
            out.push_back(v);
    return static_cast<int32_t>(out.size() - before);
}

}  // namespace graph
