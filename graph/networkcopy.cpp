#include "networkcopy.h"

#include <cassert>

namespace graph {

namespace {

NodeRecord* sameIn(const Nodes& from, Nodes& to, const NodeRecord* node)
{
    if (!node)
        return nullptr;
    // Number is the index; the look-up only when a reference is not one of `from`'s.
    int32_t index = node->Number;
    if (index < 0 || index >= from.count() || &from[index] != node)
        index = from.indexOf(node);
    return index >= 0 && index < to.count() ? &to[index] : nullptr;
}

// Every field of the record but the links and references, which follow the node lists.
void copySearchFields(const NodeRecord& from, NodeRecord& to)
{
    to.F = from.F;
    to.G = from.G;
    to.H = from.H;
    to.Results = from.Results;
    to.Closed = from.Closed;
}

}  // namespace

void copyNetwork(const Nodes& from, Nodes& to)
{
    to.clear();
    for (int32_t i = 0; i < from.count(); ++i) {
        const NodeRecord& source = from[i];
        NodeRecord& node = to.add(source.Left, source.Top);
        node.Size = source.Size;
        // The centre as it is held, which a search reads, even where the bounds moved since.
        node.CenterX = source.CenterX;
        node.CenterY = source.CenterY;
        copySearchFields(source, node);
    }
    for (const Nodes::Link& link : from.links())
        to.Connect(link.a, link.b);
    // Lengths and strengths as the flow redraws left them.
    for (int32_t i = 0; i < from.count(); ++i) {
        assert(to[i].Edges.size() == from[i].Edges.size());
        to[i].Edges = from[i].Edges;
        to[i].Predecessor = sameIn(from, to, from[i].Predecessor);
    }
}

void copyAnalysisState(const Nodes& from, const PathSearch& fromSearch, Nodes& to, PathSearch& toSearch)
{
    assert(from.count() == to.count());
    for (int32_t i = 0; i < from.count(); ++i) {
        copySearchFields(from[i], to[i]);
        to[i].Predecessor = sameIn(from, to, from[i].Predecessor);
    }
    const auto mapped = [&](const NodeRefList& list) {
        NodeRefList out;
        out.reserve(list.size());
        for (const NodeRecord* node : list)
            out.push_back(sameIn(from, to, node));
        return out;
    };
    toSearch.OpenList = mapped(fromSearch.OpenList);
    toSearch.PathList = mapped(fromSearch.PathList);
    toSearch.StartNode = sameIn(from, to, fromSearch.StartNode);
    toSearch.TargetNode = sameIn(from, to, fromSearch.TargetNode);
    toSearch.PathFound = fromSearch.PathFound;
}

}  // namespace graph
