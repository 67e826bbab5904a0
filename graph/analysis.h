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

// How many threads search. The searches of one analysis are independent, so rows may be
// searched side by side; the results, the nodes' state and the hook calls stay the same.
struct AnalysisOptions {
    int workers = 0;  // threads, the calling one included; 0: one per core for large networks
};

// Replaces `table` with the analysis of `nodes`; leaves the last search's state in `search`
// and each start node's row sum in the last entry of its Results. The hooks run on the
// calling thread, in the order of the searches and rows; when afterSearch runs, StartNode,
// TargetNode and PathFound are those of the search just counted, and when afterRow runs the
// row's Results are set. The nodes' search fields and the lists are final on return.
void runAnalysis(Nodes& nodes, PathSearch& search, ResultTable& table,
                 const std::string& decimalSeparator, const AnalysisHooks& hooks = {});
void runAnalysis(Nodes& nodes, PathSearch& search, ResultTable& table,
                 const std::string& decimalSeparator, const AnalysisHooks& hooks,
                 const AnalysisOptions& options);

}  // namespace graph
