/*
 * Builds the figures in three stages over one shared Figures record. The constructor fills in what
 * the network alone decides, addRow sets a start node's found hops beside a fresh breadth-first
 * search and updates sums, maxima and histograms, and figures() derives the overall averages from
 * the sums. Until the last row is in, unreachablePairs also includes the pairs not yet counted.
 */
#include "figurestally.h"

#include "average.h"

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
        // Each step points v at its grandparent, which shortens the chain for later lookups.
        while (root[static_cast<size_t>(v)] != v)
            v = root[static_cast<size_t>(v)] = root[static_cast<size_t>(root[static_cast<size_t>(v)])];
        return v;
    };
    int32_t parts = nodes.count();
    for (int32_t v = 0; v < nodes.count(); ++v)
        for (const TEdge& e : nodes[v].Edges) {
            const int32_t a = find(v), b = find(e.Target);
            // Only a link between two separate parts lowers the count, so duplicates and links
            // stored both ways change nothing.
            if (a != b) {
                root[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
                --parts;
            }
        }
    return parts;
}

}  // namespace

FiguresTally::FiguresTally(const Nodes& nodes) : nodes_(nodes)
{
    const int32_t n = nodes.count();
    f_.nodes = n;
    f_.links = static_cast<int64_t>(nodes.links().size());
    f_.parts = partsOf(nodes);
    f_.perNode.resize(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k)
        f_.perNode[static_cast<size_t>(k)].node = k;
    // Widened before multiplying: 50000 nodes give 2499950000 pairs, too many for 32 bits.
    if (n >= 2)
        f_.pairs = static_cast<int64_t>(n) * (n - 1);
}

void FiguresTally::addRow(int32_t k, std::span<const int32_t> found)
{
    const int32_t n = nodes_.count();
    NodeFigures& node = f_.perNode[static_cast<size_t>(k)];
    int64_t rowShortest = 0, rowReached = 0;
    search_.run(nodes_, k);
    for (int32_t j = 0; j < n; ++j) {
        if (j == k)
            continue;
        // Stopping at n also leaves out the row sum that Results holds in its last entry.
        const int32_t hopsFound = static_cast<size_t>(j) < found.size() ? found[static_cast<size_t>(j)] : 0;
        if (hopsFound > 0) {
            ++f_.reachedPairs;
            sumFound_ += hopsFound;
            f_.longestRouteFound = std::max(f_.longestRouteFound, hopsFound);
            count(f_.hopCountsFound, hopsFound);
        }
        const int32_t hops = search_.hops(j);
        if (hops == BreadthFirst::Unreached)
            continue;
        ++rowReached;
        rowShortest += hops;
        node.eccentricity = std::max(node.eccentricity, hops);
        count(f_.hopCountsShortest, hops);
        // A pair with no route found has 0 hops and is never a detour; 5 found against 3 adds one
        // detour of 2.
        if (hopsFound > hops) {
            ++node.detours;
            f_.largestDetour = std::max(f_.largestDetour, hopsFound - hops);
        }
    }
    node.averageHopsShortest = average(rowShortest, rowReached);
    sumShortest_ += rowShortest;
    reachedShortest_ += rowReached;
    f_.detourPairs += node.detours;
    f_.diameter = std::max(f_.diameter, node.eccentricity);
    // Radius 0 means none yet; eccentricities 0, 3 and 2 give radius 2.
    if (node.eccentricity > 0 && (f_.radius == 0 || node.eccentricity < f_.radius))
        f_.radius = node.eccentricity;
}

Figures FiguresTally::figures() const
{
    // Works on a copy, so the tally itself stays unchanged.
    Figures f = f_;
    if (f.nodes < 2)
        return f;
    f.unreachablePairs = f.pairs - f.reachedPairs;
    f.averageHopsFound = average(sumFound_, f.reachedPairs);
    f.averageHopsShortest = average(sumShortest_, reachedShortest_);
    return f;
}

}  // namespace graph
