#pragma once
// What a DOT text will make, counted before libcgraph builds it. A few bytes of DOT can make
// millions of links ({a0 … a2999} -- {b0 … b2999} is 33 KB and nine million), and libcgraph
// takes seconds and gigabytes to build them before anyone could count them; the up-front
// check needs the figures first.

#include <QByteArray>

#include <cstdint>

namespace document {

// libcgraph records a node in every subgraph around it, each at its cost: a text that nests
// a million nodes a thousand deep costs it the product. Past this many records the count
// stops, and the text is refused; real files nest clusters a few levels deep.
constexpr uint64_t MaximumSubgraphMemberships = uint64_t{32} << 20;
// Deeper than this libcgraph's parser refuses the text itself (its stack holds about 2,500
// levels); the count stops there, without a scope for every brace.
constexpr size_t MaximumDotDepth = 4096;

struct DotCount {
    uint64_t nodes = 0;  // distinct names of nodes in the first graph
    uint64_t links = 0;  // edges the first graph's statements make, loops and repeats included
    // Memberships of nodes in subgraphs, as far as counted: past the maximum, the count stopped.
    uint64_t memberships = 0;
};

// The nodes and links of the text's first graph, as libcgraph makes them for a graph that is
// not strict (a strict one merges repeats: the figure is then an upper bound). A subgraph named
// again adds to the one made before, as in Graphviz (counted as if its members were new). Linear in the text, and in the
// memberships of nodes in nested subgraphs that libcgraph records as well.
DotCount countDot(const QByteArray& dot);

}  // namespace document
