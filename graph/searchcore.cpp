#include "searchcore.h"

#include <algorithm>

namespace graph {

SearchNetwork::SearchNetwork(const Nodes& nodes) : count_(nodes.count())
{
    const size_t n = static_cast<size_t>(count_);
    centre_.resize(n);
    firstEdge_.resize(n + 1);
    size_t edges = 0;
    const auto near = [](int32_t c) { return c > -nearLimit && c < nearLimit; };
    for (int32_t v = 0; v < count_; ++v) {
        centre_[static_cast<size_t>(v)] = {nodes[v].CenterX, nodes[v].CenterY};
        nearCentres_ = nearCentres_ && near(nodes[v].CenterX) && near(nodes[v].CenterY);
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
}

SearchCore::SearchCore(const SearchNetwork& network)
    : net_(network), state_(static_cast<size_t>(network.count())),
      open_(static_cast<size_t>(std::max(network.count(), 1) + openListSlack)),
      rises_(static_cast<size_t>(riseMaskWords(std::max(network.count(), 1))))
{
}

void SearchCore::ResetSearch()
{
    mark_ += 2;
    // On wrap-around the old marks must go, and 0 stays the mark of no search.
    if (mark_ < 2) {
        for (NodeState& s : state_)
            s.mark = 0;
        mark_ = 2;
    }
}

void SearchCore::FindPath(int32_t start, int32_t target, int32_t tag, Leaves leaves,
                          std::vector<int32_t>* expanded)
{
    ResetSearch();
    start_ = start;
    target_ = target;
    tag_ = tag;
    pathFound_ = false;

    // The start enters the list with the zeros of the reset.
    NodeState& s = state_[static_cast<size_t>(start)];
    s.mark = mark_;
    s.F = s.G = s.H = 0;
    OpenEntry* const open = open_.data();
    open[0] = {0, start};
    int32_t count = 1;
    while (count > 0 && !pathFound_) {
        const int32_t cur = open[count - 1].node;
        state_[static_cast<size_t>(cur)].mark = mark_ + 1;  // closed
        if (expanded)
            expanded->push_back(cur);
        const int32_t before = count;
        count = ExpandNode(cur, count);
        if (!pathFound_ || leaves == Leaves::everything)
            SortOpenList(count, before);
        else
            std::fill(rises_.begin(), rises_.end(), uint64_t{0});
        // cur is in the list once, and the sort leaves it at or near the end: only
        // entries of lower F than its own, rarely any, come after it.
        int32_t at = count - 1;
        while (open[at].node != cur)
            --at;
        --count;
        for (; at < count; ++at)
            open[at] = open[at + 1];
    }
    openCount_ = count;
}

void SearchCore::SortOpenList(int32_t count, int32_t appended)
{
    // Short lists fit the bit-mask passes, which look at every entry anyway.
    if (count <= 64) {
        sortOpenEntries(open_.data(), count);
        rises_[0] = 0;
        return;
    }
    const OpenEntry* const open = open_.data();
    // A list that was short at the expansion's start had its rises left unmarked.
    for (int32_t q = appended <= 64 ? 1 : appended; q < count; ++q)
        setRise(rises_.data(), q - 1, open[q - 1].F < open[q].F);
    sortChangedOpenEntries(open_.data(), count, rises_.data());
}

int32_t SearchCore::ExpandNode(int32_t cur, int32_t openCount)
{
    NodeState* const state = state_.data();
    OpenEntry* const open = open_.data();
    const uint32_t candidate = mark_, closed = mark_ + 1;
    const int32_t curG = state[cur].G;
    // Read once: stores to the nodes' state could otherwise alias the network's arrays.
    const int32_t* const targets = net_.edgeTargets();
    const int32_t* const costs = net_.edgeCosts();
    const int32_t end = net_.firstEdge(cur + 1);
    for (int32_t e = net_.firstEdge(cur); e < end; ++e) {
        const int32_t nb = targets[e];
        NodeState& s = state[nb];
        if (s.mark == closed)
            continue;
        const int32_t newG = add32(costs[e], curG);
        if (s.mark != candidate) {
            // Untouched by this search: neither closed nor a candidate.
            s.mark = candidate;
            ScoreNode(s, nb, newG);
            s.predecessor = cur;
            s.predecessorTag = tag_;
            open[openCount++] = {s.F, nb};
            if (nb == target_)
                pathFound_ = true;
        } else {
            // A candidate already: the cheaper route stays, an equal one is handed over.
            if (s.G < newG)
                continue;
            if (newG != s.G) {
                // What ScoreNode would give: H stays, as the centres and the target do.
                s.G = newG;
                s.F = add32(newG, s.H);
                OpenEntry* o = open;
                while (o->node != nb)
                    ++o;
                o->F = s.F;
                if (openCount > 64)
                    noteNewF(open, openCount, rises_.data(), static_cast<int>(o - open));
            }
            s.predecessor = cur;
            s.predecessorTag = tag_;
        }
    }
    return openCount;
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
