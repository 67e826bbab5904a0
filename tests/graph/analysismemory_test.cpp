#include "graph/analysismemory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

uint64_t addressSpace()
{
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

TEST(UsableMemory, StaysWithinTheAddressSpaceLimit)
{
    const uint64_t unlimited = graph::usableMemory();
    EXPECT_GT(unlimited, uint64_t{64} << 20);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    // Room for 1 GiB more than the process has mapped now.
    const uint64_t room = uint64_t{1} << 30;
    rlimit limited = saved;
    limited.rlim_cur = addressSpace() + room;
    if (saved.rlim_cur != RLIM_INFINITY && limited.rlim_cur > saved.rlim_cur)
        GTEST_SKIP() << "the address space is limited already";
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    const uint64_t usable = graph::usableMemory();
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_LE(usable, room);
    EXPECT_GT(usable, room / 2);
}

TEST(AnalysisMemory, GrowsWithTheTableNodesSquared)
{
    EXPECT_LT(graph::analysisMemory(0), graph::analysisMemory(2));
    for (int32_t n : {20000, 300000}) {
        SCOPED_TRACE(n);
        const double pairs = static_cast<double>(n) * n;
        const double perPair = static_cast<double>(graph::analysisMemory(n)) / pairs;
        // At least the table's text and the row sums' entries per pair, and far from a
        // second table beside it.
        EXPECT_GE(perPair, static_cast<double>(sizeof(std::string) + sizeof(int32_t)));
        EXPECT_LT(perPair, 2.0 * static_cast<double>(sizeof(std::string)));
    }
}

}  // namespace
