#include "analysis.h"

#include "rowsearch.h"
#include "rowthreads.h"
#include "searchcore.h"
#include "tablerows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <optional>
#include <vector>

namespace graph {

namespace {

// The routes of all ordered pairs, a row per start node: the hop counts to every target
// and the routes' entries one after another (0 hops where the plan skips the search). Rows are handed out one at a time; each
// thread has its own searcher, and a searcher's rows rise, so its last predecessor of a
// node is that of its latest row.
struct RowRoutes {
    std::vector<int32_t> hops;   // per target; 0 for the start itself
    std::vector<int32_t> nodes;  // the routes in target order, each from the target back
};

// Empty when cancelled.
std::optional<std::vector<RowRoutes>> searchAllPairs(RowSearch& search, const AnalysisOptions& options,
                                                     bool keepRoutes)
{
    const int32_t n = search.count();
    std::vector<RowRoutes> rows(static_cast<size_t>(n));
    const bool finished = searchRows(n, search.searchers(), options, [&](int searcher, int32_t k) {
        RowRoutes& row = rows[static_cast<size_t>(k)];
        row.hops.resize(static_cast<size_t>(n));
        return search.searchRow(searcher, k, row.hops, keepRoutes ? &row.nodes : nullptr, options.cancel);
    });
    if (!finished)
        return std::nullopt;
    return rows;
}

// Predecessor as the sequential run leaves it: set by the latest row that set it at all;
// a node no search reached keeps the one it had.
void takePredecessors(Nodes& nodes, const std::deque<SearchCore>& cores)
{
    for (int32_t v = 0; v < nodes.count(); ++v) {
        int32_t latestRow = -1, predecessor = -1;
        for (const SearchCore& core : cores) {
            const SearchCore::NodeState& s = core.state(v);
            if (s.predecessor >= 0 && s.predecessorTag > latestRow) {
                latestRow = s.predecessorTag;
                predecessor = s.predecessor;
            }
        }
        if (predecessor >= 0)
            nodes[v].Predecessor = &nodes[predecessor];
    }
}

}  // namespace

bool runAnalysis(Nodes& nodes, PathSearch& search, ResultTable& table,
                 const std::string& decimalSeparator, const AnalysisHooks& hooks)
{
    return runAnalysis(nodes, search, table, decimalSeparator, hooks, AnalysisOptions{});
}

bool runAnalysis(Nodes& nodes, PathSearch& search, ResultTable& table,
                 const std::string& decimalSeparator, const AnalysisHooks& hooks,
                 const AnalysisOptions& options)
{
    if (raised(options.cancel))
        return false;
    const int32_t n = nodes.count();

    // The searches only read the network, so all of them may run first and side by side;
    // nothing is written before they are all done, so a cancel leaves everything as it was.
    std::vector<RowRoutes> routes;
    if (n >= 2) {
        RowSearch rowSearch(nodes, workerCount(options, n));
        std::optional<std::vector<RowRoutes>> searched = searchAllPairs(rowSearch, options, static_cast<bool>(hooks.afterSearch));
        if (!searched)
            return false;
        routes = std::move(*searched);
        takePredecessors(nodes, rowSearch.cores());
    }

    table.clear();
    TableRows rows(n, decimalSeparator);
    table.Columns = rows.columns();
    search.PathFound = false;
    if (n < 2)
        return true;

    // The last pair once more on the records: its search fields and lists are what stays.
    search.StartNode = &nodes[n - 1];
    search.TargetNode = &nodes[n - 2];
    search.FindPath();
    const NodeRefList lastPath = search.PathList;
    NodeRecord* const lastStart = search.StartNode;
    NodeRecord* const lastTarget = search.TargetNode;
    const bool lastFound = search.PathFound;

    // The rows and the display steps, in the order a search at a time would give them.
    for (int32_t k = 0; k < n; ++k) {
        NodeRecord& start = nodes[k];
        const RowRoutes& found = routes[static_cast<size_t>(k)];
        auto routeNode = found.nodes.begin();
        table.Rows.push_back(rows.row(k, found.hops));
        start.Results.assign(static_cast<size_t>(n) + 1, 0);
        for (int32_t j = 0; j < n; ++j) {
            if (j == k)
                continue;
            const int32_t hops = found.hops[static_cast<size_t>(j)];
            search.StartNode = &start;
            search.TargetNode = &nodes[j];
            search.PathFound = hops > 0;
            if (hooks.afterSearch) {
                search.PathList.clear();
                for (int32_t h = 0; h < hops; ++h)
                    search.PathList.push_back(&nodes[*routeNode++]);
                hooks.afterSearch();
            }
            start.Results[static_cast<size_t>(j)] = hops;
            start.Results[static_cast<size_t>(n)] += hops;
        }
        if (hooks.afterRow)
            hooks.afterRow(start);
        // The row's routes are handed over: free them before the table grows further.
        routes[static_cast<size_t>(k)] = RowRoutes{};
    }
    search.PathList = lastPath;
    search.StartNode = lastStart;
    search.TargetNode = lastTarget;
    search.PathFound = lastFound;

    table.Rows.push_back(rows.totals());
    return true;
}

}  // namespace graph
