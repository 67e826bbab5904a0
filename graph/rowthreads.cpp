/*
 * Lets threads draw row numbers from one atomic counter until it reaches `rows`, so a thread with
 * quick rows simply takes more of them. Without a progress callback the calling thread searches
 * too, as worker 0; with one it waits on a condition variable and reports between waits. Either
 * way the helpers are joined before the result is read from the cancel flag.
 */
#include "rowthreads.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace graph {

namespace {

// Below this many nodes a whole analysis takes well under a millisecond: no thread pays.
constexpr int32_t parallelFrom = 32;

}  // namespace

int workerCount(const AnalysisOptions& options, int32_t n)
{
    if (options.workers > 0)
        return std::min(options.workers, static_cast<int>(n));
    if (n < parallelFrom)
        return 1;
    // hardware_concurrency may return 0 when it cannot tell; the clamp turns that into one thread.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, 16);
}

bool searchRows(int32_t rows, int workers, const AnalysisOptions& options,
                const std::function<bool(int worker, int32_t row)>& searchRow)
{
    workers = std::max(workers, 1);
    std::atomic<int32_t> nextRow{0};
    std::atomic<int32_t> rowsDone{0};
    auto work = [&](int worker) {
        // The atomic increment gives a row to one worker only. A false from searchRow ends just
        // this worker; the others go on until their own call returns false.
        for (int32_t k = nextRow++; k < rows; k = nextRow++) {
            if (!searchRow(worker, k))
                return;
            rowsDone.fetch_add(1, std::memory_order_relaxed);
        }
    };
    if (!options.progress) {
        std::vector<std::jthread> helpers;
        for (int w = 1; w < workers; ++w)
            helpers.emplace_back([&work, w] { work(w); });
        work(0);
    } else {
        // The caller only waits and reports; a window keeps painting in the callback.
        options.progress(0, rows);
        // Declared before `helpers`, so that they outlive the threads using them, also when the
        // callback throws.
        std::mutex mutex;
        std::condition_variable finished;
        int running = workers;
        std::vector<std::jthread> helpers;
        for (int w = 0; w < workers; ++w)
            helpers.emplace_back([&, w] {
                work(w);
                const std::lock_guard lock(mutex);
                --running;
                finished.notify_all();
            });
        std::unique_lock lock(mutex);
        while (running > 0) {
            finished.wait_for(lock, options.progressInterval);
            if (running == 0)
                break;
            // Released for the callback, or a finishing worker would block on the mutex until it
            // returns.
            lock.unlock();
            options.progress(rowsDone.load(std::memory_order_relaxed), rows);
            lock.lock();
        }
        lock.unlock();
        helpers.clear();
        if (!raised(options.cancel))
            options.progress(rows, rows);
    }
    return !raised(options.cancel);
}

bool searchRows(int32_t rows, std::deque<SearchCore>& cores, const AnalysisOptions& options,
                const std::function<bool(SearchCore& core, int32_t row)>& searchRow)
{
    return searchRows(rows, static_cast<int>(cores.size()), options, [&](int worker, int32_t row) {
        return searchRow(cores[static_cast<size_t>(worker)], row);
    });
}

}  // namespace graph
