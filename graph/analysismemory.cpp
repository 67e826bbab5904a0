#include "analysismemory.h"

#include "nodegraph.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace graph {

namespace {

// Per pair of nodes: the table's text (short enough to live inside its std::string), the
// entry in Results, the hop count, and the CSV's few characters in UTF-16 and in UTF-8.
constexpr uint64_t BytesPerPair = sizeof(std::string) + sizeof(int32_t) + sizeof(int32_t) + 12;
// Per node: search state in up to 16 threads, its row and column, its widget in the window.
constexpr uint64_t BytesPerNode = 16 * 64 + 4096;
// Per link: a TEdge in each of its nodes, the link in Nodes, in the drawing and in the network,
// the vectors' spare room beside them.
constexpr uint64_t BytesPerLink = 2 * sizeof(TEdge) + 3 * 2 * sizeof(int32_t) + 24;
// The program itself with Qt, before any network.
constexpr uint64_t BaseBytes = uint64_t{64} << 20;

// The process's address space now, from /proc/self/statm.
uint64_t addressSpace()
{
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

uint64_t belowLimit(uint64_t usable, int resource, uint64_t used)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return usable;
    const uint64_t cap = static_cast<uint64_t>(limit.rlim_cur);
    return std::min(usable, cap > used ? cap - used : 0);
}

}  // namespace

uint64_t analysisMemory(int32_t nodes, uint64_t links)
{
    const uint64_t n = static_cast<uint64_t>(std::max(nodes, 0));
    return n * n * BytesPerPair + n * BytesPerNode + links * BytesPerLink + BaseBytes;
}

uint64_t usableMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    uint64_t usable = pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize)
                                                : UINT64_MAX;
    const uint64_t used = addressSpace();
    usable = belowLimit(usable, RLIMIT_AS, used);
    usable = belowLimit(usable, RLIMIT_DATA, 0);
    // cgroup v2: a number of bytes, or "max".
    std::ifstream group("/sys/fs/cgroup/memory.max");
    uint64_t cap = 0;
    if (group >> cap && cap > 0)
        usable = std::min(usable, cap);
    return usable;
}

}  // namespace graph
