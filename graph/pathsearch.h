#pragma once
// Best-first route search between two nodes, guided by straight-line distances.
// It stops at the first touch of the target, so routes are neither cost- nor hop-optimal,
// and which of several equal-F candidates is expanded next is decided by SortOpenList.

#include "nodegraph.h"

#include <vector>

namespace graph {

using NodeRefList = std::vector<NodeRecord*>;

// 1 when b.F > a.F, 0 when equal, -1 when b.F < a.F: largest F first, smallest last.
int CompareFDescending(const NodeRecord* a, const NodeRecord* b);

// The list's quicksort with CompareFDescending. Not stable; the order it leaves equal-F
// entries in decides the routes reported, so no other sort may take its place.
void SortOpenList(NodeRefList& list);

class PathSearch {
public:
    explicit PathSearch(Nodes& nodes) : nodes_(nodes) {}

    // The search's steps, on the node records themselves. FindPath does not call them: it
    // runs the same steps on compact arrays and leaves the same state behind.
    // Empties both lists and zeroes F, G, H and Closed of every node (Predecessor stays).
    void ResetSearch();
    void ScoreNode(NodeRecord& cur, NodeRecord& nb);
    void ExpandNode(NodeRecord& cur);
    // Searches from StartNode to TargetNode, both nodes of the list; afterwards PathList
    // holds the route from the target back to the node next to the start (its size is the
    // number of hops), and nodes, OpenList and PathFound are as the steps above leave them.
    void FindPath();
    // Drops every node reference, for when the nodes are destroyed.
    void clear();

    NodeRefList OpenList;
    NodeRefList PathList;
    NodeRecord* StartNode = nullptr;
    NodeRecord* TargetNode = nullptr;
    bool PathFound = false;

private:
    Nodes& nodes_;
};

}  // namespace graph
