#include "figures.h"

#include "average.h"
#include "shortestroute.h"

#include <algorithm>
#include <numeric>

namespace graph {

namespace {

void count(std::vector<int64_t>& histogram, int32_t hops)
{
    if (static_cast<size_t>(hops) >= histogram.size())
        histogram.resize(static_cast<size_t>(hops) + 1, 0);
    ++histogram[static_cast<size_t>(hops)];
}

// Connected parts, whichever way a link was stored.
int32_t partsOf(const Nodes& nodes)
{
    std::vector<int32_t> root(static_cast<size_t>(nodes.count()));
    std::iota(root.begin(), root.end(), 0);
    auto find = [&root](int32_t v) {
        while (root[static_cast<size_t>(v)] != v)
            v = root[static_cast<size_t>(v)] = root[static_cast<size_t>(root[static_cast<size_t>(v)])];
        return v;
    };
    int32_t parts = nodes.count();
    for (int32_t v = 0; v < nodes.count(); ++v)
        for (const TEdge& e : nodes[v].Edges) {
            const int32_t a = find(v), b = find(e.Target);
            if (a != b) {
                root[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
                --parts;
            }
        }
    return parts;
}

}  // namespace

Figures computeFigures(const Nodes& nodes)
{
    Figures f;
    const int32_t n = nodes.count();
    f.nodes = n;
    f.links = static_cast<int64_t>(nodes.links().size());
    f.parts = partsOf(nodes);
    f.perNode.resize(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k)
        f.perNode[static_cast<size_t>(k)].node = k;
    if (n < 2)
        return f;

    f.pairs = static_cast<int64_t>(n) * (n - 1);
    int64_t sumFound = 0, sumShortest = 0, reachedShortest = 0;
    BreadthFirst search;
    for (int32_t k = 0; k < n; ++k) {
        const std::vector<int32_t>& found = nodes[k].Results;
        NodeFigures& node = f.perNode[static_cast<size_t>(k)];
        int64_t rowShortest = 0, rowReached = 0;
        search.run(nodes, k);
        for (int32_t j = 0; j < n; ++j) {
            if (j == k)
                continue;
            const int32_t hopsFound = static_cast<size_t>(j) < found.size() ? found[static_cast<size_t>(j)] : 0;
            if (hopsFound > 0) {
                ++f.reachedPairs;
                sumFound += hopsFound;
                f.longestRouteFound = std::max(f.longestRouteFound, hopsFound);
                count(f.hopCountsFound, hopsFound);
            }
            const int32_t hops = search.hops(j);
            if (hops == BreadthFirst::Unreached)
                continue;
            ++rowReached;
            rowShortest += hops;
            node.eccentricity = std::max(node.eccentricity, hops);
            count(f.hopCountsShortest, hops);
            if (hopsFound > hops) {
                ++node.detours;
                f.largestDetour = std::max(f.largestDetour, hopsFound - hops);
            }
        }
        node.averageHopsShortest = average(rowShortest, rowReached);
        sumShortest += rowShortest;
        reachedShortest += rowReached;
        f.detourPairs += node.detours;
        f.diameter = std::max(f.diameter, node.eccentricity);
        if (node.eccentricity > 0 && (f.radius == 0 || node.eccentricity < f.radius))
            f.radius = node.eccentricity;
    }
    f.unreachablePairs = f.pairs - f.reachedPairs;
    f.averageHopsFound = average(sumFound, f.reachedPairs);
    f.averageHopsShortest = average(sumShortest, reachedShortest);
    return f;
}

}  // namespace graph
