#include "pathsearch.h"

#include "searchcore.h"

#include <algorithm>
#include <utility>

namespace graph {

int CompareFDescending(const NodeRecord* a, const NodeRecord* b)
{
    if (b->F > a->F)
        return 1;
    if (b->F == a->F)
        return 0;
    return -1;
}

void SortOpenList(NodeRefList& list)
{
    if (!list.empty())
        quickSortFDescending(list.data(), 0, static_cast<int>(list.size()) - 1,
                             [](const NodeRecord* n) { return n->F; });
}

void PathSearch::ResetSearch()
{
    OpenList = NodeRefList();
    PathList = NodeRefList();
    for (int32_t i = 0; i < nodes_.count(); ++i) {
        NodeRecord& n = nodes_[i];
        n.F = 0;
        n.G = 0;
        n.H = 0;
        n.Closed = false;
    }
}

void PathSearch::ScoreNode(NodeRecord& cur, NodeRecord& nb)
{
    nb.G = add32(Distance(cur.CenterX, cur.CenterY, nb.CenterX, nb.CenterY), cur.G);
    nb.H = Distance(TargetNode->CenterX, TargetNode->CenterY, nb.CenterX, nb.CenterY);
    nb.F = add32(nb.G, nb.H);
}

void PathSearch::ExpandNode(NodeRecord& cur)
{
    const size_t count = cur.Edges.size();
    for (size_t e = 0; e < count; ++e) {
        NodeRecord& nb = nodes_[cur.Edges[e].Target];
        if (nb.Closed)
            continue;
        const bool open = std::find(OpenList.begin(), OpenList.end(), &nb) != OpenList.end();
        if (!open) {
            ScoreNode(cur, nb);
            nb.Predecessor = &cur;
            OpenList.push_back(&nb);
            if (&nb == TargetNode)
                PathFound = true;
        } else {
            const int32_t oldG = nb.G, oldH = nb.H, oldF = nb.F;
            ScoreNode(cur, nb);
            if (oldG < nb.G) {
                nb.G = oldG;
                nb.H = oldH;
                nb.F = oldF;
            } else {
                // An equal cost hands the node over to the node now expanded.
                nb.Predecessor = &cur;
            }
        }
    }
}

namespace {

// Index of a node of the list: its Number, unless the record says otherwise.
int32_t indexIn(const Nodes& nodes, const NodeRecord* node)
{
    if (node->Number >= 0 && node->Number < nodes.count() && &nodes[node->Number] == node)
        return node->Number;
    return nodes.indexOf(node);
}

}  // namespace

void PathSearch::FindPath()
{
    if (StartNode == nullptr)
        return;
    PathFound = false;
    const int32_t start = indexIn(nodes_, StartNode);
    const int32_t target = indexIn(nodes_, TargetNode);
    if (start < 0 || target < 0)
        return;

    const SearchNetwork network(nodes_, false);
    SearchCore core(network);
    core.findPath(start, target);

    // Leave the nodes and lists as ResetSearch and the expansions would have left them.
    OpenList = NodeRefList();
    PathList = NodeRefList();
    for (int32_t v = 0; v < nodes_.count(); ++v) {
        NodeRecord& n = nodes_[v];
        if (core.touched(v)) {
            const SearchCore::NodeState& s = core.state(v);
            n.F = s.F;
            n.G = s.G;
            n.H = s.H;
            n.Closed = core.closed(v);
            // Every touched node but the start was scored, which sets its Predecessor.
            if (v != start)
                n.Predecessor = &nodes_[s.predecessor];
        } else {
            n.F = 0;
            n.G = 0;
            n.H = 0;
            n.Closed = false;
        }
    }
    OpenList.reserve(core.openList().size());
    for (const OpenEntry& e : core.openList())
        OpenList.push_back(&nodes_[e.node]);
    PathFound = core.pathFound();
    std::vector<int32_t> route;
    core.appendRoute(route);
    PathList.reserve(route.size());
    for (int32_t v : route)
        PathList.push_back(&nodes_[v]);
}

void PathSearch::clear()
{
    OpenList = NodeRefList();
    PathList = NodeRefList();
    StartNode = nullptr;
    TargetNode = nullptr;
}

}  // namespace graph
