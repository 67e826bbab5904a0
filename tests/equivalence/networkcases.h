/*
 * Builds test graphs from a NetworkCase and an index, and every random choice made here is seeded
 * from that index, so two calls with equal arguments on separate Nodes objects are meant to give
 * matching copies. The shape helpers fill the table in networkCases, whose rows become test
 * parameters. buildNetwork then draws a size, makes the nodes and links, adds one-way entries and
 * presets Predecessor, in that order, since the last two steps index nodes that must already
 * exist.
 */
#pragma once
// Named families of seeded networks, each built the same way on as many copies as needed.

#include "graph/nodegraph.h"
#include "tests/support/randomnetwork.h"

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

namespace equivalence {

// Rows set these fields by position, so reordering them changes the table's meaning: {..., 30, 0,
// 2, 3} is 30 networks, no one-way links and 2 to 3 nodes.
struct NetworkCase {
    std::string name;
    testsupport::NetworkShape shape;  // `nodes` is drawn per network
    int networks = 0;
    int oneWayLinks = 0;  // extra entries without their reverse, as a hand edit could make
    int minNodes = 2, maxNodes = 60;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NetworkCase.
inline void PrintTo(const NetworkCase& c, std::ostream* os) { *os << c.name; }

// Network `index` of a family: its size, its seed and, if asked, the one-way entries.
// Every node's Predecessor is preset, so that nodes no search reaches show what they keep.
inline void buildNetwork(graph::Nodes& nodes, const NetworkCase& c, int index)
{
    // Index 0 gives 17 and index 1 gives 7936; unsigned arithmetic wraps instead of overflowing.
    const uint32_t seed = 7919u * static_cast<uint32_t>(index) + 17u;
    std::mt19937 rng(seed);
    testsupport::NetworkShape shape = c.shape;
    shape.nodes = std::uniform_int_distribution<int>(c.minNodes, c.maxNodes)(rng);
    testsupport::makeNetwork(nodes, shape, seed);
    // The range needs at least one node, or its upper bound would fall below 0.
    std::uniform_int_distribution<int32_t> pick(0, nodes.count() - 1);
    for (int i = 0; i < c.oneWayLinks; ++i) {
        // Separate declarators fix the order of the two draws; as arguments of one call their
        // order would be unspecified and copies could differ between compilers. A pair with a == b
        // is skipped without a redraw, so oneWayLinks is an upper limit.
        const int32_t a = pick(rng), b = pick(rng);
        if (a != b)
            nodes[a].Edges.push_back({b, 0, 0.0});
    }
    // The pointers lead into the same Nodes object, so each copy refers to its own records. With 2
    // nodes, 0 gets 1 and 1 gets 0; with 3 nodes, node 0 gets itself.
    for (int32_t i = 0; i < nodes.count(); ++i)
        nodes[i].Predecessor = &nodes[(i * 7 + 3) % nodes.count()];
}

inline testsupport::NetworkShape shapeOf(int neighbours, bool lattice, double duplicates,
                                         double isolated, bool randomSizes)
{
    testsupport::NetworkShape s;
    s.neighbours = neighbours;
    s.lattice = lattice;
    s.duplicateShare = duplicates;
    s.isolatedShare = isolated;
    s.randomSizes = randomSizes;
    return s;
}

inline testsupport::NetworkShape joined(testsupport::NetworkShape s)
{
    s.connected = true;
    return s;
}

inline testsupport::NetworkShape drawnLikeAUser(bool lattice)
{
    testsupport::NetworkShape s;
    s.neighbours = 0;
    s.lattice = lattice;
    s.userLinksPerNode = 2.25;
    return s;
}

inline testsupport::NetworkShape linkedAtRandom(bool lattice)
{
    testsupport::NetworkShape s;
    s.neighbours = 0;
    s.lattice = lattice;
    s.randomLinksPerNode = 1.5;
    return s;
}

inline const std::vector<NetworkCase>& networkCases()
{
    // Names in this table become test names, so they must be unique and free of spaces. Rows that
    // stop early keep the defaults of 2 to 60 nodes.
    static const std::vector<NetworkCase> cases = {
        {"scatteredCentres", shapeOf(2, false, 0.0, 0.0, false), 60},
        {"latticeCentresManyEqualF", shapeOf(2, true, 0.0, 0.0, false), 50},
        {"denseLatticeManyTies", shapeOf(6, true, 0.3, 0.0, false), 30},
        {"duplicateLinks", shapeOf(3, false, 0.5, 0.0, false), 30},
        {"isolatedNodesAndUnreachableParts", shapeOf(1, false, 0.1, 0.3, false), 40},
        {"latticeWithIsolatedNodes", shapeOf(2, true, 0.2, 0.2, false), 30},
        {"randomSizes", shapeOf(3, false, 0.1, 0.05, true), 30},
        {"oneWayLinksAddedByHand", shapeOf(2, true, 0.0, 0.1, false), 30, 6},
        {"wellLinked", shapeOf(5, false, 0.0, 0.0, false), 20},
        {"drawnLikeAUser", drawnLikeAUser(false), 20},
        {"latticeDrawnLikeAUser", drawnLikeAUser(true), 20},
        {"partsJoinedIntoOne", joined(shapeOf(2, false, 0.125, 0.0, false)), 20},
        {"latticePartsJoinedIntoOne", joined(shapeOf(1, true, 0.2, 0.0, false)), 20},
        {"linksIgnoringTheDrawing", linkedAtRandom(false), 20},
        {"latticeLinksIgnoringTheDrawing", linkedAtRandom(true), 20},
        {"linksIgnoringTheDrawingLongLists", linkedAtRandom(false), 1, 0, 100, 100},
        {"twoAndThreeNodes", shapeOf(1, true, 0.5, 0.2, false), 30, 0, 2, 3},
    };
    return cases;
}

}  // namespace equivalence
