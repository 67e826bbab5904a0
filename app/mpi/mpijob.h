#pragma once
// `--analyse` as one MPI job: the first rank reads the network and hands it to the others,
// hands the rows out in blocks as ranks ask for them, searches rows itself, and writes the
// table in row order as the rows come in (or counts them into the figures for --summary),
// so that no rank ever holds the whole table. The output is byte for byte that of
// `erreichbarkeitsanalyse --analyse`, for any number of ranks and threads.
//
// A rank that falls silent (killed, its machine gone, its link cut) ends the job within
// seconds: the first rank names it in one line on standard error, leaves the output as it
// was and ends every rank with status 1. A rank on the first rank's own machine that is
// killed is named at once, from its process, even when mpirun ends the job first. SIGINT or SIGTERM on any rank ends every rank with
// status 130 and nothing written.

#include <QString>

#include <chrono>

class MpiJob {
public:
    struct Settings {
        QString file;
        QString output;  // empty: standard output
        bool fit = false;
        bool summary = false;
        bool progress = false;  // the progress line on the first rank's standard error, whatever it is
    };

    // MPI must be initialised; `rank` and `ranks` are those of MPI_COMM_WORLD.
    MpiJob(int rank, int ranks);
    // Returns the rank's exit status; every rank returns the same one.
    int run(const Settings& settings);

    // A rank is taken for gone when nothing came from it for this long; every rank says it
    // is alive four times a second, whatever its threads are searching.
    static constexpr std::chrono::milliseconds SilenceLimit{3000};
    static constexpr std::chrono::milliseconds AliveEvery{250};

private:
    int rank_;
    int ranks_;
};
