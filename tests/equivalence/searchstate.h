/*
 * Turns the state of a network and its search into values that can be compared across copies,
 * where equal results still have different addresses. capture replaces node pointers by indices
 * and copies the lists, so a snapshot stays as it was when later searches run. firstDifference
 * then walks two snapshots, nodes before search fields, and describes the first mismatch.
 */
#pragma once
// Everything a search or an analysis leaves behind, as node indices, so that the fast core
// and the direct form can be compared on two separately built copies of a network.

#include "graph/nodegraph.h"
#include "graph/pathsearch.h"
#include "tests/reference/directanalysis.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace equivalence {

// Keeps the order of the list, so the same nodes in another order count as a difference. Entries
// are not checked for null here, unlike the single pointers in capture.
inline std::vector<int32_t> indicesOf(const graph::Nodes& nodes,
                                      const std::vector<graph::NodeRecord*>& list)
{
    std::vector<int32_t> out;
    for (const graph::NodeRecord* n : list)
        out.push_back(nodes.indexOf(n));
    return out;
}

inline std::string listText(const std::vector<int32_t>& list)
{
    std::ostringstream s;
    s << '[';
    // Nodes 3 and 5 give "[3 5]", an empty list "[]".
    for (size_t i = 0; i < list.size(); ++i)
        s << (i ? " " : "") << list[i];
    s << ']';
    return s.str();
}

// capture fills this by position, and F, G and H share a type, so swapping them here would compile
// and mislabel the values.
struct NodeState {
    int32_t F, G, H;
    bool Closed;
    int32_t Predecessor;  // index, -1 for none
    std::vector<int32_t> Results;
    // A new member is compared automatically, but firstDifference must also print it, or a
    // mismatch would show two identical texts.
    bool operator==(const NodeState&) const = default;
};

// There is no operator== here: a field added to this struct goes unnoticed until firstDifference
// compares it.
struct SearchState {
    std::vector<NodeState> nodes;
    int32_t StartNode = -1, TargetNode = -1;
    bool PathFound = false;
    std::vector<int32_t> OpenList, PathList;
};

// A template because the two PathSearch classes are separate types that share these member names.
template <class Search>
SearchState capture(const graph::Nodes& nodes, const Search& search)
{
    SearchState s;
    for (int32_t i = 0; i < nodes.count(); ++i) {
        const graph::NodeRecord& n = nodes[i];
        // -1 keeps a null Predecessor distinct from node 0.
        s.nodes.push_back({n.F, n.G, n.H, n.Closed,
                           n.Predecessor ? nodes.indexOf(n.Predecessor) : -1, n.Results});
    }
    s.StartNode = search.StartNode ? nodes.indexOf(search.StartNode) : -1;
    s.TargetNode = search.TargetNode ? nodes.indexOf(search.TargetNode) : -1;
    s.PathFound = search.PathFound;
    s.OpenList = indicesOf(nodes, search.OpenList);
    s.PathList = indicesOf(nodes, search.PathList);
    return s;
}

// The first difference between the direct form's state and the fast one, or "".
inline std::string firstDifference(const SearchState& direct, const SearchState& fast)
{
    std::ostringstream s;
    // Must come first, as the loop below indexes both vectors up to the size of direct.nodes.
    if (direct.nodes.size() != fast.nodes.size())
        return "node count differs";
    for (size_t i = 0; i < direct.nodes.size(); ++i) {
        const NodeState& d = direct.nodes[i];
        const NodeState& f = fast.nodes[i];
        if (d == f)
            continue;
        s << "node " << i << ": direct F/G/H/Closed/Predecessor " << d.F << '/' << d.G << '/'
          << d.H << '/' << d.Closed << '/' << d.Predecessor << " Results " << listText(d.Results)
          << ", fast " << f.F << '/' << f.G << '/' << f.H << '/' << f.Closed << '/'
          << f.Predecessor << " Results " << listText(f.Results);
        return s.str();
    }
    // Reached when all nodes match. The chain reports one mismatch at most, and if none is found
    // the stream stays empty, which gives the "" that callers test for.
    if (direct.StartNode != fast.StartNode || direct.TargetNode != fast.TargetNode)
        s << "StartNode/TargetNode direct " << direct.StartNode << '/' << direct.TargetNode
          << ", fast " << fast.StartNode << '/' << fast.TargetNode;
    else if (direct.PathFound != fast.PathFound)
        s << "PathFound direct " << direct.PathFound << ", fast " << fast.PathFound;
    else if (direct.PathList != fast.PathList)
        s << "PathList direct " << listText(direct.PathList) << ", fast "
          << listText(fast.PathList);
    else if (direct.OpenList != fast.OpenList)
        s << "OpenList direct " << listText(direct.OpenList) << ", fast "
          << listText(fast.OpenList);
    return s.str();
}

}  // namespace equivalence
