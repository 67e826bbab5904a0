/*
 * Row numbers go from add() through a queue to the searching threads and come back as finished
 * rows through take(); both lists and the counters share one mutex. Separate condition variables
 * wake the searchers and the caller waiting in take(). The stop flag is handed to running
 * searches, which hold no lock, so it is atomic.
 */
#include "rowworkers.h"

RowWorkers::RowWorkers(const graph::Nodes& nodes, int threads) : search_(nodes, threads)
{
    for (int w = 0; w < search_.searchers(); ++w)
        threads_.emplace_back([this, w] { run(w); });
}

RowWorkers::~RowWorkers()
{
    // Clearing joins the threads, so they must be told to stop first; one waiting for work would
    // otherwise never end.
    stop();
    threads_.clear();
}

void RowWorkers::add(int32_t start, int32_t count)
{
    {
        const std::lock_guard lock(mutex_);
        for (int32_t k = start; k < start + count; ++k)
            waiting_.push_back(k);
        outstanding_ += count;
    }
    work_.notify_all();
}

int32_t RowWorkers::waiting() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int32_t>(waiting_.size());
}

int32_t RowWorkers::outstanding() const
{
    const std::lock_guard lock(mutex_);
    return outstanding_;
}

std::vector<RowWorkers::Row> RowWorkers::take(std::chrono::microseconds wait)
{
    std::unique_lock lock(mutex_);
    if (finished_.empty())
        done_.wait_for(lock, wait, [this] { return !finished_.empty(); });
    std::vector<Row> rows;
    rows.swap(finished_);
    // Rows queued, being searched or finished all count until here: after add(0, 5), taking two
    // rows leaves 3.
    outstanding_ -= static_cast<int32_t>(rows.size());
    return rows;
}

std::chrono::microseconds RowWorkers::meanRowTime() const
{
    const std::lock_guard lock(mutex_);
    return rowsTimed_ > 0 ? timeSpent_ / rowsTimed_ : std::chrono::microseconds{0};
}

void RowWorkers::stop()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, or a searcher between testing its condition and falling asleep
        // could miss the wake-up.
        stopped_.store(true);
    }
    work_.notify_all();
}

void RowWorkers::run(int searcher)
{
    const auto n = static_cast<size_t>(search_.count());
    for (;;) {
        int32_t start = 0;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return stopped_.load() || !waiting_.empty(); });
            if (stopped_.load())
                return;
            start = waiting_.front();
            waiting_.pop_front();
        }
        // Allocated and searched without the lock, so the other threads can fetch and deliver rows
        // meanwhile.
        Row row{start, std::vector<int32_t>(n)};
        const auto began = std::chrono::steady_clock::now();
        if (!search_.searchRow(searcher, start, row.hops, nullptr, &stopped_))
            return;
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
        {
            const std::lock_guard lock(mutex_);
            finished_.push_back(std::move(row));
            ++rowsTimed_;
            timeSpent_ += took;
        }
        done_.notify_all();
    }
}
