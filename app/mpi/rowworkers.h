#pragma once
// The searching threads of one rank: rows handed in as blocks, searched side by side on all
// of the rank's cores, each row handed back with its hops as soon as it is done.

#include "graph/rowsearch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class RowWorkers {
public:
    struct Row {
        int32_t start = 0;
        std::vector<int32_t> hops;  // per target, as RowSearch::searchRow gives them
    };

    // Starts `threads` threads over `nodes`; they search until stop() or destruction.
    RowWorkers(const graph::Nodes& nodes, int threads);
    ~RowWorkers();

    int threads() const { return search_.searchers(); }
    // Rows start .. start + count - 1, searched in that order as threads come free.
    void add(int32_t start, int32_t count);
    // Rows handed in but no thread has taken yet.
    int32_t waiting() const;
    // Rows handed in but not yet taken back with take().
    int32_t outstanding() const;
    // The rows done since the last call, waiting up to `wait` for one when there is none.
    std::vector<Row> take(std::chrono::microseconds wait);
    // The mean time a row took so far; zero before the first.
    std::chrono::microseconds meanRowTime() const;
    // Ends the searches within one search each; rows not done are dropped.
    void stop();

private:
    void run(int searcher);

    graph::RowSearch search_;
    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::deque<int32_t> waiting_;
    std::vector<Row> finished_;
    int32_t outstanding_ = 0;
    int64_t rowsTimed_ = 0;
    std::chrono::microseconds timeSpent_{0};
    std::atomic<bool> stopped_{false};
    std::vector<std::jthread> threads_;
};
