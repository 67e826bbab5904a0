// How much the rows of one analysis differ in cost, which decides how the MPI program sizes
// its blocks: every row searched alone on one thread, its time noted, the spread printed.
//
//     rowcost_bench [NODES]

#include "graph/rowsearch.h"
#include "tests/support/randomnetwork.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void spread(const char* name, const testsupport::NetworkShape& shape)
{
    graph::Nodes nodes;
    testsupport::makeNetwork(nodes, shape, 500);
    graph::RowSearch search(nodes, 1);
    std::vector<int32_t> hops(static_cast<size_t>(nodes.count()));
    std::vector<double> ms;
    for (int32_t k = 0; k < nodes.count(); ++k) {
        const auto began = std::chrono::steady_clock::now();
        search.searchRow(0, k, hops, nullptr, nullptr);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&ms](double q) { return ms[static_cast<size_t>(q * static_cast<double>(ms.size() - 1))]; };
    std::printf("%-34s rows in ms: min %.1f, median %.1f, 90%% %.1f, max %.1f (max/median %.2f)\n", name, at(0),
                at(0.5), at(0.9), at(1), at(1) / at(0.5));
}

}  // namespace

int main(int argc, char* argv[])
{
    const int nodes = argc > 1 ? std::atoi(argv[1]) : 300;
    testsupport::NetworkShape random;
    random.nodes = nodes;
    random.randomLinksPerNode = 1.5;
    spread("links that ignore the drawing", random);
    testsupport::NetworkShape drawn;
    drawn.nodes = nodes;
    drawn.userLinksPerNode = 2.0;
    spread("short links, as users draw", drawn);
    testsupport::NetworkShape parts;
    parts.nodes = nodes;
    parts.neighbours = 2;
    parts.isolatedShare = 0.2;
    spread("nearest neighbours, many parts", parts);
    return 0;
}
