#pragma once
// The route search: FindPath, best-first by F = G + H from a start to a target, ending at
// the first touch of the target. Its state lives in compact per-node arrays: a pair of
// search marks stands for ResetSearch's zeroing of every node, a per-node mark replaces the
// scan of the open list for membership, and link lengths are measured once. Internal to
// graph/: the window uses PathSearch and runAnalysis.

#include "nodegraph.h"
#include "opensort.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace graph {

// 32-bit sums wrap instead of overflowing, as the node fields are 32-bit.
inline int32_t add32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The network as the searches see it, fixed for their duration: centres, and each node's
// links in Edges order with the distance between the two centres (not TEdge.Length).
class SearchNetwork {
public:
    // Distances to the target are measured when a node is scored, not kept in a table of
    // every pair: that would cost as much memory as the analysis table.
    explicit SearchNetwork(const Nodes& nodes);

    struct Point {
        int32_t x = 0, y = 0;
    };
    // Between centres this close to the origin (every drawing and every file the program
    // opens) the sum of squares stays below 2^53, where Distance takes the double root of
    // it: no wide arithmetic is needed.
    static constexpr int32_t nearLimit = int32_t{1} << 25;
    // Distance for two centres within ±nearLimit: the same root, rounded the same way
    // (to nearest, halves to even: adding and taking away 2^52 leaves a value below 2^52
    // rounded to a whole number in the current rounding mode, as nearbyint does).
    static int32_t nearDistance(Point a, Point b)
    {
        const int64_t dx = int64_t{a.x} - b.x, dy = int64_t{a.y} - b.y;
        const double root = std::sqrt(static_cast<double>(dx * dx + dy * dy));
#if FLT_EVAL_METHOD == 0
        constexpr double wholes = 4503599627370496.0;  // 2^52
        return static_cast<int32_t>((root + wholes) - wholes);
#else
        // Sums kept wider than double would not round at 2^52.
        return roundHalfEven(root);
#endif
    }

    int32_t count() const { return count_; }
    int32_t firstEdge(int32_t v) const { return firstEdge_[static_cast<size_t>(v)]; }
    int32_t edgeTarget(int32_t e) const { return edgeTarget_[static_cast<size_t>(e)]; }
    const int32_t* edgeTargets() const { return edgeTarget_.data(); }
    const int32_t* edgeCosts() const { return edgeCost_.data(); }
    // Distance(target centre, v centre), the search's H, inline: it is taken for every node
    // a search scores.
    int32_t distance(int32_t target, int32_t v) const
    {
        const Point& a = centre_[static_cast<size_t>(target)];
        const Point& b = centre_[static_cast<size_t>(v)];
        if (!nearCentres_)
            return Distance(a.x, a.y, b.x, b.y);
        return nearDistance(a, b);
    }

private:
    int32_t count_ = 0;
    std::vector<Point> centre_;
    bool nearCentres_ = true;
    std::vector<int32_t> firstEdge_;  // links of v: [firstEdge_[v], firstEdge_[v + 1])
    std::vector<int32_t> edgeTarget_, edgeCost_;
};

// One searcher over a SearchNetwork. Not shared between threads; one per thread.
// Aligned to a cache line: the analysis keeps one per thread side by side, and the
// fields written at every step must not share a line with another thread's.
class alignas(64) SearchCore {
public:
    // A node's search fields; valid for the current search only when `mark` is one of
    // its two marks, otherwise the node holds what ResetSearch leaves (zeros, not closed).
    // The candidates' F is also kept in their open-list entries, for the sort.
    struct NodeState {
        uint32_t mark = 0;  // the search's candidate mark, or one above it once closed
        int32_t F = 0, G = 0, H = 0;
        int32_t predecessor = -1;   // like Predecessor, kept across searches; -1: never set
        int32_t predecessorTag = -1;  // the tag of the search that set it
    };

    explicit SearchCore(const SearchNetwork& network);

    // What a search must leave besides its route and the predecessors it set.
    enum class Leaves { everything, routeOnly };

    // Searches from start to target (indices of different nodes): while candidates are left
    // and the target is not touched, expand the last candidate, sort the list and remove
    // the expanded node from it. `tag` marks the predecessors this search sets. With
    // Leaves::routeOnly the last sort, which changes nothing but the arrangement of the
    // candidates left over, is skipped: openList() then holds them unsorted. With
    // `expanded`, the nodes expanded are appended to it in their order, the start first:
    // what the search's course depends on (incrementalanalysis.h).
    void FindPath(int32_t start, int32_t target, int32_t tag = 0,
                  Leaves leaves = Leaves::everything, std::vector<int32_t>* expanded = nullptr);

    bool pathFound() const { return pathFound_; }
    // Appends the entries of PathList, the walk from the target back to the node next to
    // the start, and returns their number, the hop count (0 when no route was found).
    int32_t appendRoute(std::vector<int32_t>& out) const;
    // The candidates left, as OpenList holds them after the search.
    std::span<const OpenEntry> openList() const
    {
        return {open_.data(), static_cast<size_t>(openCount_)};
    }
    bool touched(int32_t v) const { return state_[static_cast<size_t>(v)].mark - mark_ <= 1; }
    bool closed(int32_t v) const { return state_[static_cast<size_t>(v)].mark == mark_ + 1; }
    const NodeState& state(int32_t v) const { return state_[static_cast<size_t>(v)]; }

private:
    // Forgets the previous search without visiting the nodes: a new pair of marks leaves
    // every node untouched, as zeroed F, G, H and Closed would; predecessors stay.
    void ResetSearch();
    // Goes through the links of cur, just closed, in Edges order: a closed neighbour is
    // passed over, a new one is scored and appended (touching the target ends the search,
    // but the remaining links are still scored), and a candidate keeps its cheaper route
    // or, at an equal or lower cost, is handed over to cur. Returns the list's new length.
    int32_t ExpandNode(int32_t cur, int32_t openCount);
    // nb's G := g, the cost of the route that reached it; H := the straight-line distance
    // from nb to the target; F := G + H.
    void ScoreNode(NodeState& s, int32_t nb, int32_t g) const
    {
        s.G = g;
        s.H = net_.distance(target_, nb);
        s.F = add32(g, s.H);
    }
    // The open list by CompareFDescending, largest F first: its last entry is expanded next.
    // Only the entries ExpandNode re-scored or appended (from `appended` on) break the order
    // the last sort left.
    void SortOpenList(int32_t count, int32_t appended);

    const SearchNetwork& net_;
    std::vector<NodeState> state_;
    // A node enters the list at most once per search, so N places always suffice and the
    // hot loop needs no size checks or growth.
    std::vector<OpenEntry> open_;
    // Where the open list's F rise from one entry to the next (a bit per pair of neighbours):
    // nowhere after a sort, and only next to entries ExpandNode re-scored or appended.
    std::vector<uint64_t> rises_;
    int32_t openCount_ = 0;
    // Two marks per search, so that one look tells closed, candidate and untouched apart:
    // a new pair stands for ResetSearch.
    uint32_t mark_ = 0;
    int32_t start_ = 0, target_ = 0, tag_ = 0;
    bool pathFound_ = false;
};

}  // namespace graph
