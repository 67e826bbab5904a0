#pragma once
// What a DOT text will make, counted before libcgraph builds it. A few bytes of DOT can make
// millions of links ({a0 … a2999} -- {b0 … b2999} is 33 KB and nine million), and libcgraph
// takes seconds and gigabytes to build them before anyone could count them; the up-front
// check needs the figures first.

#include <QByteArray>

#include <cstdint>

namespace document {

// libcgraph records a node, and a link, in every subgraph around it, each at its cost: a text
// that nests a million nodes a thousand deep costs it the product (90,000 links 400 deep, 4 KB
// of text, cost it 3 minutes and 4.5 GB). Past this many records of nodes the count stops, and a
// text with more records of either is refused; real files nest clusters a few levels deep.
constexpr uint64_t MaximumSubgraphMemberships = uint64_t{32} << 20;
// Deeper than this libcgraph's parser refuses the text itself (its stack holds about 2,500
// levels); the count stops there, without a scope for every brace.
constexpr size_t MaximumDotDepth = 4096;

struct DotCount {
    uint64_t nodes = 0;  // distinct names of nodes, over every graph in the text
    uint64_t links = 0;  // edges the statements make, loops and repeats included
    // Memberships of nodes in subgraphs, as far as counted: past the maximum, the count stopped.
    uint64_t memberships = 0;
    // Memberships of links in subgraphs: each link made in one is in every one around it.
    uint64_t subgraphLinks = 0;
    // A second graph after the first, in the shape libcgraph reads as one, and its name (empty
    // without one): refused before libcgraph builds it.
    bool secondGraph = false;
    QByteArray secondGraphName;
};

// The nodes and links of the text, at least as many as libcgraph makes for it: exactly as many
// for a graph that is not strict (a strict one merges repeats), gives no edge a key (which
// merges them too) and names no subgraph twice. An
// edge statement makes its edges when it ends, from each operand (a node, a list of them, a
// subgraph by its members then) to the next. A subgraph named again adds to the one made before,
// as in Graphviz, its members counted as if they were new. Linear in the text, and in the
// memberships of nodes in nested subgraphs that libcgraph records as well.
DotCount countDot(const QByteArray& dot);

}  // namespace document
