/*
 * Tells whether another rank's process still runs, and can end it, by way of /proc and signals.
 * Each rank describes its own process as seven numbers, and gather() exchanges them so that every
 * rank holds the full list. watched() compares two entries to decide whether a process id means
 * the same thing to both ranks; ended() and kill() ask it first, then read the process's current
 * state and start time.
 */
#include "rankprocesses.h"

#include <mpi.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Indices into Identity; the number of enumerators must match the array's size.
enum Field { BootHigh, BootLow, NamespaceDevice, NamespaceInode, NetworkInode, Pid, StartTime };

// The state letter and the start time from /proc/PID/stat; false if it cannot be read,
// with errno telling why.
bool processStat(long pid, char& state, uint64_t& startTime)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* file = std::fopen(path.c_str(), "re");
    if (!file)
        return false;
    char buffer[1024];
    const size_t length = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    buffer[length] = '\0';
    // The command name may hold spaces and parentheses: the fields start after the last ')'.
    const std::string text(buffer, length);
    // Searching from the end copes with a name such as "a) b": in "42 (a) b) S 1" the last ')' is
    // the one before S.
    const size_t end = text.rfind(')');
    if (end == std::string::npos) {
        // Text that cannot be parsed must not leave an old ENOENT in errno, which ended() would
        // take for a vanished process.
        errno = EINVAL;
        return false;
    }
    // The text after the ')' begins with field 3, hence the count starts there.
    std::istringstream fields(text.substr(end + 1));
    std::string field;
    // Field 3 is the state, field 22 the start time.
    for (int number = 3; number <= 22 && fields >> field; ++number) {
        if (number == 3)
            state = field.empty() ? '?' : field[0];
        if (number == 22) {
            startTime = std::strtoull(field.c_str(), nullptr, 10);
            return true;
        }
    }
    errno = EINVAL;
    return false;
}

// The 128 bits of the boot id "8-4-4-4-12" hex digits; zero if it cannot be read.
std::array<uint64_t, 2> bootId()
{
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string text;
    std::getline(file, text);
    std::string digits;
    for (char c : text)
        if (c != '-')
            digits += c;
    // The 36 characters less four hyphens leave 32, and each half of 16 hex digits fills 64 bits
    // exactly.
    if (digits.size() != 32)
        return {0, 0};
    char* end = nullptr;
    const uint64_t high = std::strtoull(digits.substr(0, 16).c_str(), &end, 16);
    const uint64_t low = std::strtoull(digits.substr(16).c_str(), &end, 16);
    return {high, low};
}

}  // namespace

RankProcesses::Identity RankProcesses::own()
{
    Identity identity{};
    const auto boot = bootId();
    struct stat space {};
    struct stat network {};
    char state = '?';
    uint64_t startTime = 0;
    // All or nothing: if one part cannot be read the identity stays zero, and its zero Pid makes
    // watched() refuse the rank.
    if ((boot[0] == 0 && boot[1] == 0) || ::stat("/proc/self/ns/pid", &space) != 0 ||
        ::stat("/proc/self/ns/net", &network) != 0 || !processStat(static_cast<long>(::getpid()), state, startTime))
        return identity;
    identity[BootHigh] = boot[0];
    identity[BootLow] = boot[1];
    identity[NamespaceDevice] = static_cast<uint64_t>(space.st_dev);
    identity[NamespaceInode] = static_cast<uint64_t>(space.st_ino);
    identity[NetworkInode] = static_cast<uint64_t>(network.st_ino);
    identity[Pid] = static_cast<uint64_t>(::getpid());
    identity[StartTime] = startTime;
    return identity;
}

RankProcesses RankProcesses::gather(int rank, int ranks)
{
    const Identity mine = own();
    std::vector<Identity> all(static_cast<size_t>(ranks));
    // Blocks until every rank has joined in; results arrive in rank order, so all[r] belongs to
    // rank r.
    MPI_Allgather(mine.data(), static_cast<int>(mine.size()), MPI_UINT64_T, all.data(), static_cast<int>(mine.size()),
                  MPI_UINT64_T, MPI_COMM_WORLD);
    return RankProcesses(std::move(all), rank);
}

RankProcesses::RankProcesses(std::vector<Identity> identities, int self)
    : identities_(std::move(identities)), self_(self)
{
}

bool RankProcesses::watched(int r) const
{
    // The test for a negative r must precede the cast, which would turn -1 into a huge index.
    if (r < 0 || r == self_ || static_cast<size_t>(r) >= identities_.size() ||
        static_cast<size_t>(self_) >= identities_.size())
        return false;
    const Identity& mine = identities_[static_cast<size_t>(self_)];
    const Identity& theirs = identities_[static_cast<size_t>(r)];
    // Two unknown identities are both all zero and would otherwise compare as the same machine.
    if (mine[Pid] == 0 || theirs[Pid] == 0)
        return false;
    // A rank behind another network stack is as good as on another machine: its link can be
    // cut, and then its process ends on its own after the silence, which names it already.
    for (const Field field : {BootHigh, BootLow, NamespaceDevice, NamespaceInode, NetworkInode})
        if (mine[field] != theirs[field])
            return false;
    // Pid and StartTime take no part in the comparison, since they tell processes apart rather
    // than places.
    return true;
}

bool RankProcesses::ended(int r) const
{
    if (!watched(r))
        return false;
    const Identity& theirs = identities_[static_cast<size_t>(r)];
    char state = '?';
    uint64_t startTime = 0;
    // Only errors that mean "no such process" count as an end; others, such as a refused
    // permission, leave the answer unknown and so false.
    if (!processStat(static_cast<long>(theirs[Pid]), state, startTime))
        return errno == ENOENT || errno == ESRCH;
    // A zombie keeps its /proc entry and start time, so only the state shows its end. A different
    // start time means the id was given to a new process, so the rank's own has gone.
    return state == 'Z' || state == 'X' || startTime != theirs[StartTime];
}

bool RankProcesses::kill(int r) const
{
    if (!watched(r))
        return false;
    const Identity& theirs = identities_[static_cast<size_t>(r)];
    char state = '?';
    uint64_t startTime = 0;
    // A differing start time means the id now belongs to another process, which must get no
    // signal.
    if (!processStat(static_cast<long>(theirs[Pid]), state, startTime) || startTime != theirs[StartTime])
        return false;
    const auto pid = static_cast<pid_t>(theirs[Pid]);
    ::kill(pid, SIGCONT);
    // True means the signal was accepted, not that the process has already gone; ended() answers
    // that.
    return ::kill(pid, SIGKILL) == 0;
}
