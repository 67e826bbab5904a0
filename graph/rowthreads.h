#pragma once
// The rows of an analysis handed out to searching threads one at a time, with the progress
// reports and the cancel flag of AnalysisOptions. Internal to graph/.

#include "analysis.h"
#include "searchcore.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>

namespace graph {

// Threads to search the rows of an analysis of n nodes with.
int workerCount(const AnalysisOptions& options, int32_t n);

inline bool raised(const std::atomic<bool>* cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Calls searchRow(worker, row) once for every row in [0, rows) on `workers` threads, worker
// numbering them from 0; a worker's rows rise, so what it keeps across searches is that of
// its latest row. searchRow returns false when it saw the cancel flag. Progress as
// AnalysisOptions says, in rows done out of `rows`. Returns false when cancelled.
bool searchRows(int32_t rows, int workers, const AnalysisOptions& options,
                const std::function<bool(int worker, int32_t row)>& searchRow);

// The same with a core of its own for each thread, one per element of `cores`.
bool searchRows(int32_t rows, std::deque<SearchCore>& cores, const AnalysisOptions& options,
                const std::function<bool(SearchCore& core, int32_t row)>& searchRow);

}  // namespace graph
