#include "analysis.h"

#include "average.h"
#include "numbertext.h"
#include "rowsearch.h"
#include "searchcore.h"
#include "searchplan.h"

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
std::optional<std::vector<RowRoutes>> searchAllPairs(const SearchNetwork& network,
                                                     std::deque<SearchCore>& cores,
                                                     const AnalysisOptions& options,
                                                     bool keepRoutes)
{
    const int32_t n = network.count();
    const SearchPlan plan(network);
    std::vector<RowRoutes> rows(static_cast<size_t>(n));
    const bool finished = searchRows(n, cores, options, [&](SearchCore& core, int32_t k) {
        // Without a hook to hand them to, the routes would take far more memory than the
        // table: only their lengths are kept.
        std::vector<int32_t> dropped;
        RowRoutes& row = rows[static_cast<size_t>(k)];
        row.hops.assign(static_cast<size_t>(n), 0);
        for (int32_t j = 0; j < n; ++j) {
            if (j == k || !plan.mustSearch(k, j))
                continue;
            // One search takes well under a millisecond even on thousands of nodes.
            if (raised(options.cancel))
                return false;
            core.FindPath(k, j, k, SearchCore::Leaves::routeOnly);
            std::vector<int32_t>& route = keepRoutes ? row.nodes : dropped;
            dropped.clear();
            row.hops[static_cast<size_t>(j)] = core.appendRoute(route);
        }
        return true;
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
        const SearchNetwork network(nodes);
        std::deque<SearchCore> cores;
        for (int w = workerCount(options, n); w > 0; --w)
            cores.emplace_back(network);
        std::optional<std::vector<RowRoutes>> searched = searchAllPairs(network, cores, options, static_cast<bool>(hooks.afterSearch));
        if (!searched)
            return false;
        routes = std::move(*searched);
        takePredecessors(nodes, cores);
    }

    table.clear();
    table.Columns.push_back({"von - nach ->", Alignment::Center, ResultColumn::SizeToHeader});
    search.PathFound = false;
    int64_t sumHops = 0;
    int64_t sumReach = 0;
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
        table.Columns.push_back({integerText(k), Alignment::Left, ResultColumn::SizeToHeader});
        ResultRow& row = table.Rows.emplace_back();
        row.Caption = integerText(k);
        row.SubItems.reserve(static_cast<size_t>(n) + 2);
        start.Results.assign(static_cast<size_t>(n) + 1, 0);
        int64_t reach = 0;
        for (int32_t j = 0; j < n; ++j) {
            int32_t hops = 0;
            if (j != k) {
                hops = found.hops[static_cast<size_t>(j)];
                search.StartNode = &start;
                search.TargetNode = &nodes[j];
                search.PathFound = hops > 0;
                if (hooks.afterSearch) {
                    search.PathList.clear();
                    for (int32_t h = 0; h < hops; ++h)
                        search.PathList.push_back(&nodes[*routeNode++]);
                    hooks.afterSearch();
                }
                if (hops > 0)
                    ++reach;
            }
            row.SubItems.push_back(integerText(hops));
            start.Results[static_cast<size_t>(j)] = hops;
            start.Results[static_cast<size_t>(n)] += hops;
        }
        const int32_t rowSum = start.Results[static_cast<size_t>(n)];
        row.SubItems.push_back(integerText(rowSum));
        sumHops += rowSum;
        const double avg = reach >= 1 ? average(rowSum, reach) : 0.0;
        sumReach += reach;
        row.SubItems.push_back(fractionText(RoundTo2(avg), decimalSeparator));
        if (hooks.afterRow)
            hooks.afterRow(start);
        // The row's routes are handed over: free them before the table grows further.
        routes[static_cast<size_t>(k)] = RowRoutes{};
    }
    search.PathList = lastPath;
    search.StartNode = lastStart;
    search.TargetNode = lastTarget;
    search.PathFound = lastFound;

    table.Columns.push_back({"Summe", Alignment::Center, ResultColumn::SizeToHeader});
    table.Columns.push_back({"dLänge", Alignment::Center, ResultColumn::SizeToHeader});

    ResultRow& totals = table.Rows.emplace_back();
    totals.SubItems.assign(static_cast<size_t>(n), "-");
    totals.SubItems.push_back(integerText(sumHops));
    const double overall = sumReach >= 1 ? average(sumHops, sumReach) : 0.0;
    totals.SubItems.push_back(fractionText(RoundTo2(overall), decimalSeparator));
    return true;
}

}  // namespace graph
