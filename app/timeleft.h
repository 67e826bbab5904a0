#pragma once
// The time an analysis still needs, from the rows done so far at their mean pace, and how the
// progress line says it: "noch etwa 40 s", "noch etwa 3 min", "noch etwa 2 h 5 min".

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class TimeLeft {
public:
    // Before a second has gone, the first rows' pace says little about the rest.
    static constexpr std::chrono::milliseconds ShownFrom{1000};

    // The time the rows not done yet take at the pace of those done in `elapsed`, in whole
    // milliseconds; nothing before ShownFrom, before the first row, and once all are done.
    static std::optional<std::chrono::milliseconds> estimate(int32_t done, int32_t rows,
                                                             std::chrono::milliseconds elapsed);
    // Rounded to nearest, halves to even: seconds below a minute (at least 1 s), minutes
    // below an hour, hours and minutes below ten hours, hours beyond.
    static std::string text(std::chrono::milliseconds left);
};
