#include "rowsearch.h"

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
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, 16);
}

bool searchRows(int32_t rows, std::deque<SearchCore>& cores, const AnalysisOptions& options,
                const std::function<bool(SearchCore& core, int32_t row)>& searchRow)
{
    std::atomic<int32_t> nextRow{0};
    std::atomic<int32_t> rowsDone{0};
    auto work = [&](SearchCore& core) {
        for (int32_t k = nextRow++; k < rows; k = nextRow++) {
            if (!searchRow(core, k))
                return;
            rowsDone.fetch_add(1, std::memory_order_relaxed);
        }
    };
    if (!options.progress) {
        std::vector<std::jthread> helpers;
        for (size_t w = 1; w < cores.size(); ++w)
            helpers.emplace_back([&work, &core = cores[w]] { work(core); });
        work(cores.front());
    } else {
        // The caller only waits and reports; a window keeps painting in the callback.
        options.progress(0, rows);
        std::mutex mutex;
        std::condition_variable finished;
        size_t running = cores.size();
        std::vector<std::jthread> helpers;
        for (SearchCore& core : cores)
            helpers.emplace_back([&, &core = core] {
                work(core);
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

}  // namespace graph
