#pragma once
// "rows done / N" on standard error, rewritten in place while the analysis runs, from a
// second on with the time left ("120 / 500 Zeilen, noch etwa 3 min"), and before it the time
// Graphviz has taken to lay out a network without positions.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class ProgressLine {
public:
    // Shows nothing unless standard error is a terminal or `always` (--progress: under
    // mpirun the first rank's standard error is a pipe, whatever the user's is).
    explicit ProgressLine(bool always = false);
    bool shown() const { return shown_; }
    // The first call starts the clock of the time left.
    void show(int32_t rowsDone, int32_t rows);
    // "Anordnen des Netzes ohne Positionen: 12 s", once the layout has taken a second: neato
    // tells no share of its work, only the time shows. Always true: the layout goes on.
    bool showLayout(std::chrono::milliseconds elapsed);
    // The last count stays on its line; whatever follows starts on the next.
    void finish();

    // The line's text for `rowsDone` of `rows` after `elapsed` since the first row began.
    static std::string rowsText(int32_t rowsDone, int32_t rows, std::chrono::milliseconds elapsed);

private:
    void write(const std::string& text);

    bool shown_ = false;
    bool written_ = false;
    size_t lastLength_ = 0;
    long long layoutSeconds_ = 0;
    std::optional<std::chrono::steady_clock::time_point> rowsBegan_;
};
