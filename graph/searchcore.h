#pragma once
// The route search's working core. It expands exactly the candidates the step-by-step
// form of PathSearch expands, in the same order, but keeps its state in compact per-node
// arrays: a search stamp replaces ResetSearch, a per-node state replaces the scan of the
// open list, and link lengths and distances to the target are measured once.
// Internal to graph/: the window uses PathSearch and runAnalysis.

#include "nodegraph.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace graph {

// 32-bit sums wrap instead of overflowing, as the node fields are 32-bit.
inline int32_t add32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The open list's quicksort, largest F first, on any entry type. Comparisons are made as
// (entry, pivot) on F alone, and the pivot's F is read once per pass: the pivot keeps its F
// while swaps move it. Sorts list[l..r].
template <class Entry, class FOf>
void quickSortFDescending(Entry* list, int l, int r, FOf fOf)
{
    int i;
    do {
        i = l;
        int j = r;
        const int32_t p = fOf(list[(l + r) >> 1]);
        do {
            while (fOf(list[i]) > p)
                ++i;
            while (fOf(list[j]) < p)
                --j;
            if (i <= j) {
                std::swap(list[i], list[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j)
            quickSortFDescending(list, l, j, fOf);
        l = i;
    } while (i < r);
}

// One candidate: its F at the time of the sort and its index in Nodes.
struct OpenEntry {
    int32_t F = 0;
    int32_t node = 0;
    bool operator==(const OpenEntry&) const = default;
};

// Leaves `list` exactly as quickSortFDescending leaves it. When all F differ, that is the
// one descending order, reached by insertion since the list arrives nearly sorted; at the
// first tie the quicksort runs on the original arrangement, which `scratch` keeps.
void sortOpenEntries(std::vector<OpenEntry>& list, std::vector<OpenEntry>& scratch);

// The network as the searches see it, fixed for their duration: centres, and each node's
// links in Edges order with the distance between the two centres (not TEdge.Length).
class SearchNetwork {
public:
    // `distanceTable`: measure every node's distance to every other once (N*N entries),
    // for many searches; otherwise distances to the target are measured when needed.
    SearchNetwork(const Nodes& nodes, bool distanceTable);

    int32_t count() const { return count_; }
    int32_t firstEdge(int32_t v) const { return firstEdge_[static_cast<size_t>(v)]; }
    int32_t edgeTarget(int32_t e) const { return edgeTarget_[static_cast<size_t>(e)]; }
    int32_t edgeCost(int32_t e) const { return edgeCost_[static_cast<size_t>(e)]; }
    // Distance(target centre, v centre), the search's H.
    int32_t distance(int32_t target, int32_t v) const;

private:
    int32_t count_ = 0;
    std::vector<int32_t> centerX_, centerY_;
    std::vector<int32_t> firstEdge_;  // links of v: [firstEdge_[v], firstEdge_[v + 1])
    std::vector<int32_t> edgeTarget_, edgeCost_;
    std::vector<int32_t> table_;  // table_[target * count_ + v], or empty
};

// One searcher over a SearchNetwork. Not shared between threads; one per thread.
class SearchCore {
public:
    // A node's search fields; valid for the current search only when `stamp` matches,
    // otherwise the node holds what ResetSearch leaves (zeros, not closed).
    struct NodeState {
        uint32_t stamp = 0;
        int32_t F = 0, G = 0, H = 0;
        bool closed = false;
        int32_t predecessor = -1;   // like Predecessor, kept across searches; -1: never set
        int32_t predecessorTag = -1;  // the tag of the search that set it
    };

    explicit SearchCore(const SearchNetwork& network);

    // FindPath from start to target; `tag` marks the predecessors this search sets.
    void findPath(int32_t start, int32_t target, int32_t tag = 0);

    bool pathFound() const { return pathFound_; }
    // Appends the entries of PathList, the walk from the target back to the node next to
    // the start, and returns their number, the hop count (0 when no route was found).
    int32_t appendRoute(std::vector<int32_t>& out) const;
    // The candidates left, in the order the step-by-step search leaves OpenList.
    const std::vector<OpenEntry>& openList() const { return open_; }
    bool touched(int32_t v) const { return state_[static_cast<size_t>(v)].stamp == stamp_; }
    const NodeState& state(int32_t v) const { return state_[static_cast<size_t>(v)]; }

private:
    void expand(int32_t cur);

    const SearchNetwork& net_;
    std::vector<NodeState> state_;
    std::vector<OpenEntry> open_, scratch_;
    uint32_t stamp_ = 0;
    int32_t start_ = 0, target_ = 0, tag_ = 0;
    bool pathFound_ = false;
};

}  // namespace graph
