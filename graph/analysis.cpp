#include "analysis.h"

#include "rowsearch.h"
#include "searchcore.h"
#include "tablerows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace graph {

namespace {

// Below this many nodes a whole analysis takes well under a millisecond: no thread pays.
constexpr int32_t parallelFrom = 32;

int workerCount(const AnalysisOptions& options, int32_t n)
{
    if (options.workers > 0)
        return std::min(options.workers, static_cast<int>(n));
    if (n < parallelFrom)
        return 1;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, 16);
}

// The routes of all ordered pairs, a row per start node: the hop counts to every target
// and the routes' entries one after another (0 hops where the plan skips the search). Rows are handed out one at a time; each
// thread has its own searcher, and a searcher's rows rise, so its last predecessor of a
// node is that of its latest row.
struct RowRoutes {
    std::vector<int32_t> hops;   // per target; 0 for the start itself
    std::vector<int32_t> nodes;  // the routes in target order, each from the target back
};

bool raised(const std::atomic<bool>* cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Empty when cancelled.
std::optional<std::vector<RowRoutes>> searchAllPairs(RowSearch& search, const AnalysisOptions& options,
                                                     bool keepRoutes)
{
    const int32_t n = search.count();
    std::vector<RowRoutes> rows(static_cast<size_t>(n));
    std::atomic<int32_t> nextRow{0};
    std::atomic<int32_t> rowsDone{0};
    auto searchRows = [&](int searcher) {
        for (int32_t k = nextRow++; k < n; k = nextRow++) {
            RowRoutes& row = rows[static_cast<size_t>(k)];
            row.hops.resize(static_cast<size_t>(n));
            if (!search.searchRow(searcher, k, row.hops, keepRoutes ? &row.nodes : nullptr, options.cancel))
                return;
            rowsDone.fetch_add(1, std::memory_order_relaxed);
        }
    };
    if (!options.progress) {
        std::vector<std::jthread> helpers;
        for (int w = 1; w < search.searchers(); ++w)
            helpers.emplace_back([&searchRows, w] { searchRows(w); });
        searchRows(0);
    } else {
        // The caller only waits and reports; a window keeps painting in the callback.
        options.progress(0, n);
        std::mutex mutex;
        std::condition_variable finished;
        int running = search.searchers();
        std::vector<std::jthread> helpers;
        for (int w = 0; w < search.searchers(); ++w)
            helpers.emplace_back([&, w] {
                searchRows(w);
                const std::lock_guard lock(mutex);
                --running;
                finished.notify_all();
            });
        std::unique_lock lock(mutex);
        while (running > 0) {
            finished.wait_for(lock, options.progressInterval);
            if (running == 0)
                break;
            lock.unlock();
            options.progress(rowsDone.load(std::memory_order_relaxed), n);
            lock.lock();
        }
        lock.unlock();
        helpers.clear();
        if (!raised(options.cancel))
            options.progress(n, n);
    }
    if (raised(options.cancel))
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
