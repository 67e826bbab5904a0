#pragma once
// Ctrl+C (SIGINT), and in a batch job the scheduler's cancel (SIGTERM), stop the analysis
// and leave no partial table anywhere: the signal raises a flag that the searches and the
// writing look at, or, where the program asks for it, ends the program inside the handler.

#include <atomic>

class Interruption {
public:
    // Exit status of a run ended so, as shells report one ended by Ctrl+C.
    static constexpr int Status = 130;

    // Catches SIGINT, and with `terminate` SIGTERM too.
    static void catchSignals(bool terminate = false);
    static const std::atomic<bool>* flag();
    static bool raised();
    // While on, a signal ends the program at once with Status: reading, the layout and a
    // blocked read or write cannot look at a flag. Off (the start) it only raises the flag,
    // as while a table goes into a temporary file that must be removed.
    static void endAtOnce(bool on);
    // A progress count stands on the terminal's line: ending at once closes that line first.
    static void lineOpen(bool open);
    // What SIGINT does, for a handler of another signal that stands for it.
    static void interrupt();
};
