#include "pathsearch.h"

#include "searchcore.h"

namespace graph {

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

    const SearchNetwork network(nodes_);
    SearchCore core(network);
    core.FindPath(start, target);

    // The records and lists as the search left them: the nodes it did not reach
    // zeroed and open, as the reset leaves them.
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
