#pragma once
// "rows done / N" on a terminal's standard error, rewritten in place while the analysis runs,
// and before it the time Graphviz has taken to lay out a network without positions.

#include <chrono>
#include <cstdint>

class ProgressLine {
public:
    // Shows nothing unless standard error is a terminal.
    ProgressLine();
    bool onTerminal() const { return terminal_; }
    void show(int32_t rowsDone, int32_t rows);
    // "Anordnen des Netzes ohne Positionen: 12 s", once the layout has taken a second: neato
    // tells no share of its work, only the time shows. Always true: the layout goes on.
    bool showLayout(std::chrono::milliseconds elapsed);
    // The last count stays on its line; whatever follows starts on the next.
    void finish();

private:
    bool terminal_ = false;
    bool written_ = false;
    long long layoutSeconds_ = 0;
};
