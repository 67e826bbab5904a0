#pragma once
// The analysis table's texts a row at a time, from the hop counts of each start node's
// searches: the window's analysis keeps every row, a streamed table writes each and
// forgets it. Fewer than two nodes give the first column only and no rows.

#include "resulttable.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace graph {

class TableRows {
public:
    TableRows(int32_t nodes, std::string decimalSeparator);

    // "von - nach ->", a column per node, "Summe", "dLänge".
    std::vector<ResultColumn> columns() const;
    // Row `start`: hops[j] per target (0 for start itself and unreached ones), their sum and
    // the average over the reached ones; counted into the totals.
    ResultRow row(int32_t start, std::span<const int32_t> hops);
    // The totals row of the rows given so far; only for two nodes or more.
    ResultRow totals() const;

private:
    int32_t nodes_ = 0;
    std::string separator_;
    int64_t sumHops_ = 0;
    int64_t sumReach_ = 0;
};

}  // namespace graph
