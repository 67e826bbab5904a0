#pragma once
// Ctrl+C (SIGINT), and in a batch job the scheduler's cancel (SIGTERM), stop the analysis
// and leave no partial table anywhere: the signal only raises a flag that the searches and
// the writing look at.

#include <atomic>

class Interruption {
public:
    // Exit status of a run ended so, as shells report one ended by Ctrl+C.
    static constexpr int Status = 130;

    // Catches SIGINT, and with `terminate` SIGTERM too.
    static void catchSignals(bool terminate = false);
    static const std::atomic<bool>* flag();
    static bool raised();
};
