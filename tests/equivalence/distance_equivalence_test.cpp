// The search's distance between near centres against Distance, its plain form: the same
// value for every pair, at the origin, at the edge of the near plane and between.

#include "graph/nodegraph.h"
#include "graph/searchcore.h"

#include <gtest/gtest.h>

#include <random>

namespace equivalence {
namespace {

using Point = graph::SearchNetwork::Point;

void expectSameDistance(Point a, Point b)
{
    ASSERT_EQ(graph::SearchNetwork::nearDistance(a, b), graph::Distance(a.x, a.y, b.x, b.y))
        << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
}

TEST(DistanceEquivalence, nearCentresAsDistanceMeasuresThem)
{
    constexpr int32_t edge = graph::SearchNetwork::nearLimit - 1;
    std::mt19937 rng(99);
    // Panel-sized drawings, coordinates across the whole near plane, and corners of it.
    const int32_t spreads[] = {600, 70000, edge};
    for (const int32_t spread : spreads) {
        std::uniform_int_distribution<int32_t> c(-spread, spread);
        for (int k = 0; k < 700000; ++k)
            expectSameDistance({c(rng), c(rng)}, {c(rng), c(rng)});
    }
    std::uniform_int_distribution<int32_t> step(0, 3);
    for (int k = 0; k < 100000; ++k)
        expectSameDistance({edge - step(rng), -edge + step(rng)}, {-edge + step(rng), edge - step(rng)});
    // Every short link, the ones drawings have most: roots close to a half among them.
    for (int32_t dx = -400; dx <= 400; ++dx)
        for (int32_t dy = 0; dy <= 400; ++dy)
            expectSameDistance({7, -3}, {7 + dx, -3 + dy});
}

// A network with one centre outside the near plane measures every distance the plain way.
TEST(DistanceEquivalence, aFarCentreTakesThePlainForm)
{
    graph::Nodes nodes;
    const Point centres[] = {{5, 0}, {-2'000'000'000, 2'000'000'000}, {0, graph::SearchNetwork::nearLimit}};
    for (const Point c : centres) {
        graph::NodeRecord& node = nodes.add(0, 0);
        node.CenterX = c.x;
        node.CenterY = c.y;
    }
    const graph::SearchNetwork network(nodes);
    for (int32_t a = 0; a < 3; ++a)
        for (int32_t b = 0; b < 3; ++b)
            EXPECT_EQ(network.distance(a, b),
                      graph::Distance(nodes[a].CenterX, nodes[a].CenterY, nodes[b].CenterX, nodes[b].CenterY));
}

}  // namespace
}  // namespace equivalence
