#pragma once
// The reachability analysis kept up to date across edits: after an edit only the searches
// the edit can reach run again; every other hop count is carried over.
//
// Why that is exact: a search reads nothing but the centres (CenterX, CenterY) of the
// nodes it expands, of their neighbours and of its target, and the links of the nodes it
// expands, in Edges order. Its sort compares F alone, so node indices play no part, and a
// search whose nodes all look the same after an edit takes the same course, renumbered.
// For every search of the last analysis the nodes it expanded are kept (their neighbours
// follow from the kept copy of the network), and update() compares the new network with
// that copy node by node: a node whose centre or links differ makes every search that
// expanded it, scored it or searched for it run again.
//
// Without being told what the edit was, any network may be handed over, a whole new one
// included. Nodes are matched by index, or through a Renumbering after deletions, so that
// the searches of the unchanged nodes can be kept; a wrong match only costs searches, never
// exactness. Told what changed (a Change, as the network's document announces it), update()
// compares nothing: the Change must then name every node whose centre or links changed.
//
// What update() leaves (the table, every node's Results, the nodes' search fields, the
// search's StartNode, TargetNode, PathFound, OpenList and PathList) is exactly what
// runAnalysis leaves on the same network; the figures (figures.h) follow from Results.

#include "analysis.h"
#include "nodegraph.h"
#include "pathsearch.h"
#include "resulttable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace graph {

// Where the nodes of the network of the last update are now: newIndex[old] is the node's
// index in the network handed to update(), or -1 when it was deleted; nodes no entry
// points at are new. Without one, node i stays node i (nodes appended, none deleted).
// An update overtaken by a newer edit may never finish: the renumbering handed over must
// then lead from the last finished update's nodes, the edits in between composed.
struct Renumbering {
    std::vector<int32_t> newIndex;

    // Nodes::remove(k) on `count` nodes.
    static Renumbering removal(int32_t count, int32_t k);
    // Nodes::insert of a node at k among `count` nodes.
    static Renumbering insertion(int32_t count, int32_t k);
    // This one, then `next` (which starts from this one's nodes).
    Renumbering then(const Renumbering& next) const;
};

class IncrementalAnalysis {
public:
    // What changed since the last update, in the indices of the network handed to update():
    // the nodes whose centre changed (moved or resized) and those whose links (in Edges
    // order) changed. Deleted nodes follow from the Renumbering, and new nodes need no
    // entry, though the nodes linked to them do.
    struct Change {
        std::vector<int32_t> moved;
        std::vector<int32_t> relinked;
    };

    // What is kept per search is the nodes it expanded: two bytes each, or a bit per node
    // where that is less (8 MiB at 400 nodes, 116 MiB at 1,000 as users draw them).
    // Above this many bytes nothing is kept and every update is a full analysis. While an
    // update runs, the rows it makes anew live beside the kept ones: up to twice as much.
    static constexpr uint64_t DefaultMemoryBound = uint64_t{512} << 20;

    explicit IncrementalAnalysis(uint64_t memoryBound = DefaultMemoryBound);
    ~IncrementalAnalysis();
    IncrementalAnalysis(const IncrementalAnalysis&) = delete;
    IncrementalAnalysis& operator=(const IncrementalAnalysis&) = delete;

    // A cell of the table whose text differs from the last update's: `row` is the start
    // node (N: the totals row), `column` the sub-item (0..N-1 the targets, N the row sum,
    // N + 1 the average). `before` is the text it had, empty where it had no counterpart.
    struct ChangedCell {
        int32_t row = 0;
        int32_t column = 0;
        std::string before;
        bool operator==(const ChangedCell&) const = default;
    };

    struct Outcome {
        bool finished = false;  // false: cancelled, and nothing was changed
        bool full = false;      // every search the table needs ran: nothing could be carried over
        int64_t searches = 0;     // searches the table needs: the pairs that can reach each other
        int64_t searchesRun = 0;  // of those, run by this update
        int64_t predecessorSearches = 0;  // run again for the Predecessor fields the last ones leave
        // Against the last finished update's table; empty on the first (or after forget()).
        std::vector<ChangedCell> changed;
    };

    // Analyses `nodes` as runAnalysis does, running only the searches the changes since
    // the last update can reach, and keeps what the next update needs. `renumbering` maps
    // the last update's nodes to these (see above). The afterRow hook runs as runAnalysis
    // runs it; with an afterSearch hook, which needs every route, the full analysis runs.
    // Cancelling (options.cancel) leaves nodes, search, table and what is kept as they were.
    // Re-runs are spread over options.workers threads, with progress in rows. As with
    // runAnalysis, nothing may change the nodes while it runs. With `change`, the nodes it
    // names are taken for all that changed, instead of comparing the network with the last.
    Outcome update(Nodes& nodes, PathSearch& search, ResultTable& table,
                   const std::string& decimalSeparator, const Renumbering* renumbering = nullptr,
                   const AnalysisHooks& hooks = {}, const AnalysisOptions& options = {},
                   const Change* change = nullptr);
    // What comparing `nodes` with the last update's network finds changed, in the terms of
    // a Change (for checking that a Change announced names everything); empty without one.
    Change compare(const Nodes& nodes, const Renumbering* renumbering = nullptr) const;

    // Drops everything kept: the next update is a full analysis.
    void forget();
    // Bytes kept for the next update.
    uint64_t memoryBytes() const;
    // Whether the searches are kept (false after an analysis above the memory bound).
    bool keepsSearches() const;

private:
    struct Kept;
    struct Changed;
    Changed changedNodes(const Nodes& nodes, const std::vector<int32_t>& oldOf, const std::vector<int32_t>& newOf,
                         const Change* change) const;
    uint64_t memoryBound_;
    std::unique_ptr<Kept> kept_;
};

}  // namespace graph
