#pragma once
// The reachability analysis: a route search for every ordered pair of nodes, the hop
// counts in a table with per-start sums and averages, and a totals row.

#include "nodegraph.h"
#include "pathsearch.h"
#include "resulttable.h"

#include <functional>
#include <string>

namespace graph {

// The only places where the analysis reaches into the window. Either may be left empty;
// the table and every node's Results come out the same.
struct AnalysisHooks {
    std::function<void()> afterSearch;                // after each search: redraw the links
    std::function<void(NodeRecord& start)> afterRow;  // after a start node's row: show its sum
};

// Replaces `table` with the analysis of `nodes`; leaves the last search's state in `search`
// and each start node's row sum in the last entry of its Results.
void runAnalysis(Nodes& nodes, PathSearch& search, ResultTable& table,
                 const std::string& decimalSeparator, const AnalysisHooks& hooks = {});

}  // namespace graph
