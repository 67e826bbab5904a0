#pragma once
// The test oracle: the route search and the analysis in their direct, step-by-step form on
// the node records. The open list is scanned for membership and re-sorted with the list's
// quicksort after every expansion. It shares no measuring, rounding or number-text code
// with graph/ (only the node records and the table types), so that a fault in graph/'s
// Distance, rounding or texts shows as a difference instead of hiding in both.

#include "graph/analysis.h"
#include "graph/nodegraph.h"
#include "graph/resulttable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace reference {

// round(sqrt((x1 - x2)^2 + (y1 - y2)^2)), exact in integers; INT32_MAX beyond.
int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// To the nearest integer, halves to the even neighbour.
long double roundHalfEven(long double v);
// v / f in extended precision, f the double nearest 0.01, rounded half to even, times f.
double RoundTo2(double v);
std::string integerText(int64_t v);
// 15 significant digits, no trailing zeros, `decimalSeparator` for the point.
std::string fractionText(double v, const std::string& decimalSeparator);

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
