#pragma once
// Best-first route search between two nodes, guided by straight-line distances.
// It stops at the first touch of the target, so routes are neither cost- nor hop-optimal,
// and which of several equal-F candidates is expanded next is decided by the open list's
// sort (opensort.h). The search itself runs in SearchCore (searchcore.h); this class hands
// it the node list and writes its results back into the records and lists.

#include "nodegraph.h"

#include <vector>

namespace graph {

using NodeRefList = std::vector<NodeRecord*>;

class PathSearch {
public:
    explicit PathSearch(Nodes& nodes) : nodes_(nodes) {}

    // Searches from StartNode to TargetNode, both nodes of the list; does nothing without a
    // StartNode. Afterwards PathList holds the route from the target back to the node next
    // to the start (its size is the number of hops; empty and PathFound false when the
    // target cannot be reached), OpenList the candidates left in their sorted order, and
    // every node its F, G, H and Closed of this search (zeros and false where it did not
    // reach). Predecessor is set where this search scored a node and kept elsewhere.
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
