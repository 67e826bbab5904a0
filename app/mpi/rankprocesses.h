#pragma once
// The processes of the ranks that the first rank can watch itself: those on its own machine
// and in its own process and network namespaces. When one of them is killed, mpirun learns of it from the
// kernel at once and ends the job with its own report before any rank falls silent for
// long; looking at the process tells the first rank which rank it was, so that the job
// still ends with the first rank's one line.

#include <array>
#include <cstdint>
#include <vector>

class RankProcesses {
public:
    // Where a process runs and which one it is: the machine's boot id, the process and
    // network namespaces, the process id and its start time (clock ticks since boot), so
    // that a process id taken over by another process never counts as the rank's.
    using Identity = std::array<uint64_t, 7>;

    // The calling process; all zero where /proc does not tell.
    static Identity own();
    // Collective over MPI_COMM_WORLD: every rank tells every other who it is.
    static RankProcesses gather(int rank, int ranks);

    // `identities[r]` is rank r's; the watcher is rank `self`.
    RankProcesses(std::vector<Identity> identities, int self);
    // Whether rank `r` runs where the watcher can see its process.
    bool watched(int r) const;
    // Whether rank `r`'s process is known to have ended (gone, or a zombie not yet reaped).
    // False for a rank not watched or whose process cannot be looked at.
    bool ended(int r) const;
    // Ends rank `r`'s process with SIGKILL, SIGCONT first should it be stopped; false for a
    // rank not watched or whose process is not the rank's any more.
    bool kill(int r) const;

private:
    std::vector<Identity> identities_;
    int self_ = 0;
};
