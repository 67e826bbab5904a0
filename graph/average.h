#pragma once
// The averages of the analysis and of the figures beside it: the quotient in extended
// precision, stored as a double, so that both give the same value for the same counts.

#include <cstdint>
#include <limits>

namespace graph {

static_assert(std::numeric_limits<long double>::digits == 64, "the averages need the 64-bit significand");

// sum / count; 0 when count is below 1.
inline double average(int64_t sum, int64_t count)
{
    if (count < 1)
        return 0.0;
    return static_cast<double>(static_cast<long double>(sum) / static_cast<long double>(count));
}

}  // namespace graph
