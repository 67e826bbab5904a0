#pragma once
// The route search and the analysis in their direct form: the open list is scanned for
// membership and re-sorted with the list's quicksort after every expansion. Kept as the
// reference that the fast core in graph/ must match result for result.

#include "graph/analysis.h"
#include "graph/nodegraph.h"
#include "graph/resulttable.h"

#include <string>
#include <vector>

namespace reference {

using NodeRefList = std::vector<graph::NodeRecord*>;

int CompareFDescending(const graph::NodeRecord* a, const graph::NodeRecord* b);
void SortOpenList(NodeRefList& list);

class PathSearch {
public:
    explicit PathSearch(graph::Nodes& nodes) : nodes_(nodes) {}

    void ResetSearch();
    void ScoreNode(graph::NodeRecord& cur, graph::NodeRecord& nb);
    void ExpandNode(graph::NodeRecord& cur);
    void FindPath();
    void clear();

    NodeRefList OpenList;
    NodeRefList PathList;
    graph::NodeRecord* StartNode = nullptr;
    graph::NodeRecord* TargetNode = nullptr;
    bool PathFound = false;

private:
    graph::Nodes& nodes_;
};

void runAnalysis(graph::Nodes& nodes, PathSearch& search, graph::ResultTable& table,
                 const std::string& decimalSeparator, const graph::AnalysisHooks& hooks = {});

}  // namespace reference
