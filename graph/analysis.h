#pragma once
// The reachability analysis: a route search for every ordered pair of nodes, the hop
// counts in a table with per-start sums and averages, and a totals row.

#include "nodegraph.h"
#include "pathsearch.h"
#include "resulttable.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace graph {

// The only places where the analysis reaches into the window. Either may be left empty;
// the table and every node's Results come out the same.
// Without afterSearch the routes are not kept for it, which for thousands of nodes saves
// most of the analysis's memory.
struct AnalysisHooks {
    std::function<void()> afterSearch;                // after each search: redraw the links
    std::function<void(NodeRecord& start)> afterRow;  // after a start node's row: show its sum
};

// How many threads search. The searches of one analysis are independent, so rows may be
// searched side by side; the results, the nodes' state and the hook calls stay the same.
//
// With `progress`, every search runs on other threads and the calling thread only waits,
// calling progress every few hundredths of a second with the rows searched so far out of N
// (first with 0, last with N once all are searched), so that a window can keep painting in
// it. `cancel`, once true, stops the searches within one search each (well under a tenth of
// a second on networks of thousands of nodes); it may be raised by any thread or a signal
// handler, and is looked at last right after the final progress call.
struct AnalysisOptions {
    int workers = 0;  // searching threads (with progress: besides the calling one); 0: per core
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(int32_t rowsDone, int32_t rows)> progress;
    // How often progress is reported while the searches run: often enough for a window to
    // paint smoothly, rarely enough to cost nothing.
    std::chrono::milliseconds progressInterval{25};
};

// Replaces `table` with the analysis of `nodes`; leaves the last search's state in `search`
// and each start node's row sum in the last entry of its Results. The hooks run on the
// calling thread, in the order of the searches and rows; when afterSearch runs, StartNode,
// TargetNode and PathFound are those of the search just counted, and when afterRow runs the
// row's Results are set. The nodes' search fields and the lists are final on return.
// Returns false when cancelled: then nothing was changed, no hook ran, and table, nodes and
// search are exactly as before the call. Once the searches are done it can no longer be
// cancelled; the rest takes a small part of the time.
bool runAnalysis(Nodes& nodes, PathSearch& search, ResultTable& table,
                 const std::string& decimalSeparator, const AnalysisHooks& hooks = {});
bool runAnalysis(Nodes& nodes, PathSearch& search, ResultTable& table,
                 const std::string& decimalSeparator, const AnalysisHooks& hooks,
                 const AnalysisOptions& options);

}  // namespace graph
