/*
 * Projects the mean time per finished row onto the remaining ones, then words the result in units
 * that grow coarser with its length.
 */
#include "timeleft.h"

#include <cmath>

std::optional<std::chrono::milliseconds> TimeLeft::estimate(int32_t done, int32_t rows,
                                                            std::chrono::milliseconds elapsed)
{
    // Also keeps zero out of the division below.
    if (done <= 0 || done >= rows || elapsed < ShownFrom)
        return std::nullopt;
    // Exact in long double: milliseconds of days times rows of thousands stay far below 2^64.
    const long double left = static_cast<long double>(elapsed.count()) * (rows - done) / done;
    // 120 of 500 rows in 60000 ms leave 60000 * 380 / 120 = 190000 ms.
    return std::chrono::milliseconds(static_cast<int64_t>(std::nearbyint(left)));
}

std::string TimeLeft::text(std::chrono::milliseconds left)
{
    const auto rounded = [](long double value) { return static_cast<int64_t>(std::nearbyint(value)); };
    const int64_t seconds = rounded(left.count() / 1000.0L);
    if (seconds < 60)
        return "noch etwa " + std::to_string(seconds < 1 ? 1 : seconds) + " s";
    // Built on the rounded seconds, so 59600 ms becomes 60 s and reads 1 min.
    const int64_t minutes = rounded(seconds / 60.0L);
    if (minutes < 60)
        return "noch etwa " + std::to_string(minutes) + " min";
    if (minutes < 600) {
        // 125 minutes read "2 h 5 min", 120 just "2 h".
        const int64_t hours = minutes / 60, rest = minutes % 60;
        return "noch etwa " + std::to_string(hours) + " h" + (rest > 0 ? " " + std::to_string(rest) + " min" : "");
    }
    return "noch etwa " + std::to_string(rounded(minutes / 60.0L)) + " h";
}
