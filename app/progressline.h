#pragma once
// "rows done / N" on a terminal's standard error, rewritten in place while the analysis runs.

#include <cstdint>

class ProgressLine {
public:
    // Shows nothing unless standard error is a terminal.
    ProgressLine();
    bool onTerminal() const { return terminal_; }
    void show(int32_t rowsDone, int32_t rows);
    // The last count stays on its line; whatever follows starts on the next.
    void finish();

private:
    bool terminal_ = false;
    bool written_ = false;
};
