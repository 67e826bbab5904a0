// The fit into the panel and the test whether a drawing fits, on drawings as other tools'
// files give them.

#include "document/panelfit.h"
#include "document/pixelnetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <random>
#include <set>

using document::Drawing;

namespace {

Drawing drawing(const std::vector<std::array<double, 3>>& nodes)
{
    Drawing d;
    for (const auto& [x, y, size] : nodes)
        d.nodes.push_back({QString::number(d.nodes.size()), x, y, size, true, 0, {}});
    return d;
}

struct FitsCase {
    const char* name;
    Drawing drawing;
    bool fits;
};

void PrintTo(const FitsCase& c, std::ostream* out) { *out << c.name; }

class Fits : public ::testing::TestWithParam<FitsCase> {};

TEST_P(Fits, TellsWhetherTheDrawingShowsAsItIs)
{
    EXPECT_EQ(document::fitsPanel(GetParam().drawing), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, Fits,
    ::testing::Values(
        FitsCase{"drawn_in_the_panel", drawing({{10, 10, 20}, {486, 386, 20}, {248, 198, 200}}), true},
        FitsCase{"at_the_edge_sticking_out_as_drawn_there", drawing({{-9, 5, 20}, {500, 400, 20}}), true},
        FitsCase{"one_disc_wholly_left_of_the_panel", drawing({{10, 10, 20}, {-10, 100, 20}}), false},
        FitsCase{"one_disc_wholly_below_the_panel", drawing({{10, 10, 20}, {100, 406, 20}}), false},
        FitsCase{"same_position_twice_is_one_pixel_on_purpose", drawing({{50, 50, 20}, {50, 50, 20}}), true},
        FitsCase{"distinct_positions_on_one_pixel", drawing({{50.2, 50, 20}, {49.8, 50.4, 20}}), false},
        FitsCase{"degrees_of_a_street_network", drawing({{13.405, 52.52, 20}, {13.406, 52.5203, 20}}), false},
        FitsCase{"beyond_the_coordinate_limit", drawing({{1e9, 0, 20}}), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every disc inside, whatever its size; one scale for both axes; centred.
void expectFitted(const Drawing& before, const document::PanelSize panel = {})
{
    const document::FitTransform t = document::fitTransform(before, panel);
    const Drawing after = document::transformed(before, t);
    ASSERT_EQ(after.nodes.size(), before.nodes.size());
    const document::PixelResult pixels = document::atPixels(after);
    ASSERT_TRUE(pixels.ok);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (size_t i = 0; i < after.nodes.size(); ++i) {
        const document::Network::Node& n = pixels.network.nodes[i];
        const int32_t left = n.x - graph::halfOf(n.size), top = n.y - graph::halfOf(n.size);
        EXPECT_TRUE(left >= 0 && top >= 0 && left + n.size <= panel.width && top + n.size <= panel.height)
            << "node " << i << " at " << n.x << ", " << n.y << " size " << n.size;
        EXPECT_NEAR(after.nodes[i].x, double(t.targetX + t.scale * (before.nodes[i].x - t.originX)), 1e-9);
        const long double dy = t.flipY ? t.originY - before.nodes[i].y : before.nodes[i].y - t.originY;
        EXPECT_NEAR(after.nodes[i].y, double(t.targetY + t.scale * dy), 1e-9);
        minX = std::min(minX, after.nodes[i].x);
        maxX = std::max(maxX, after.nodes[i].x);
        minY = std::min(minY, after.nodes[i].y);
        maxY = std::max(maxY, after.nodes[i].y);
    }
    // The drawing fills the panel along one axis at least, and is centred along both.
    // The room the largest disc leaves, at the sizes the fit gave.
    int32_t before_ = 0, after_ = 0;
    for (const Drawing::Node& n : after.nodes) {
        before_ = std::max(before_, graph::halfOf(document::pixelSize(n.size)));
        after_ = std::max(after_, document::pixelSize(n.size) - graph::halfOf(document::pixelSize(n.size)));
    }
    const double roomX = panel.width - before_ - after_, roomY = panel.height - before_ - after_;
    if (maxX > minX || maxY > minY) {
        EXPECT_TRUE(std::abs(maxX - minX - roomX) < 1e-6 || std::abs(maxY - minY - roomY) < 1e-6);
    }
    EXPECT_NEAR((minX + maxX) / 2, before_ + roomX / 2, 1e-6);
    EXPECT_NEAR((minY + maxY) / 2, before_ + roomY / 2, 1e-6);
}

TEST(Fit, YedThousandsBelowZero)
{
    expectFitted(drawing({{-1500, -800, 30}, {2500, -800, 30}, {500.5, 1200, 81}, {-1500, 1200, 200}}));
}

TEST(Fit, DegreesOfAStreetNetworkSpreadOverThePanel)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> lon(13.40, 13.43), lat(52.51, 52.53);
    std::vector<std::array<double, 3>> nodes;
    for (int i = 0; i < 600; ++i)
        nodes.push_back({lon(rng), lat(rng), 4.0 + i % 10});
    const Drawing street = drawing(nodes);
    expectFitted(street);
    // Spread, not on two pixels: most positions keep a pixel of their own.
    const document::PixelResult pixels = document::atPixels(document::fitted(street));
    std::set<std::pair<int32_t, int32_t>> distinct;
    for (const auto& n : pixels.network.nodes)
        distinct.insert({n.x, n.y});
    EXPECT_GT(distinct.size(), 500u);
}

TEST(Fit, ProportionsKept)
{
    const Drawing d = drawing({{0, 0, 20}, {1000, 0, 20}, {1000, 250, 20}, {0.5, 250, 20}});
    const Drawing f = document::fitted(d);
    for (size_t i = 1; i < d.nodes.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const double before = std::hypot(d.nodes[i].x - d.nodes[j].x, d.nodes[i].y - d.nodes[j].y);
            const double after = std::hypot(f.nodes[i].x - f.nodes[j].x, f.nodes[i].y - f.nodes[j].y);
            EXPECT_NEAR(after / before, f.nodes[1].x - f.nodes[0].x == 0 ? 0 : (f.nodes[1].x - f.nodes[0].x) / 1000,
                        1e-12);
        }
}

TEST(Fit, OneNodeOrAllOnOnePlaceGoToTheMiddle)
{
    for (const Drawing& d : {drawing({{-5000, 7000, 20}}), drawing({{3, 3, 20}, {3, 3, 40}})}) {
        const Drawing f = document::fitted(d);
        for (const Drawing::Node& n : f.nodes) {
            EXPECT_NEAR(n.x, 248, 10);
            EXPECT_NEAR(n.y, 198, 10);
        }
        expectFitted(d);
    }
}

TEST(Fit, ALineAlongOneAxis)
{
    expectFitted(drawing({{0, 5, 20}, {10, 5, 20}, {30, 5, 199}}));
    expectFitted(drawing({{5, -1e6, 15}, {5, 1e6, 15}}));
}

TEST(Fit, TheExtremesOfDoubleStayFinite)
{
    expectFitted(drawing({{-1.7e308, 1.7e308, 20}, {1.7e308, -1.7e308, 20}, {0, 0, 20}}));
    expectFitted(drawing({{1e-300, 0, 20}, {2e-300, 1e-300, 20}}));
}

TEST(PixelSize, NearestHalvesToEvenThenIntoRange)
{
    const std::pair<double, int32_t> cases[] = {{20, 20}, {20.5, 20}, {21.5, 22}, {4, 15}, {14.5, 15}, {-3, 15},
                                                {200.4, 200}, {200.5, 200}, {1e300, 200}, {15.5, 16}};
    for (const auto& [size, pixels] : cases)
        EXPECT_EQ(document::pixelSize(size), pixels) << size;
}

}  // namespace

// Sizes shrink with the drawing, within the sizes a node may have and never past the file's.
TEST(FittedSize, ScaledWithinTheSmallestSizeAndTheFilesOwn)
{
    EXPECT_EQ(document::fittedSize(40, 0.5L), 20);
    EXPECT_EQ(document::fittedSize(40, 0.1L), document::MinimumSize);
    EXPECT_EQ(document::fittedSize(40, 3.0L), 40);
    EXPECT_EQ(document::fittedSize(4, 0.5L), document::MinimumSize);  // Gephi's 4 is 15 already
    EXPECT_EQ(document::fittedSize(500, 1.0L), document::MaximumSize);
}

// Other tools' drawings as they lie, with the discs on one another counted as the file
// shows them and after the fit.
struct OverlapCase {
    const char* name;
    Drawing drawing;
    int64_t asItIs;
    int64_t afterFit;
    bool asks;
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

// A yEd drawing: boxes of 30 on a grid 40 apart in thousands of units, so in the file no
// disc lies on another.
Drawing yedGrid(int columns, int rows)
{
    std::vector<std::array<double, 3>> nodes;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            nodes.push_back({-2000.0 + 40 * c, 100.0 + 40 * r, 30});
    return drawing(nodes);
}

// A drawing at the panel's scale whose discs lie on one another in clumps of four,
// the clumps far apart: the file's own sizes are the fault, a fit cannot part them.
Drawing clumps()
{
    std::vector<std::array<double, 3>> nodes;
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < 4; ++i)
            nodes.push_back({40.0 + 80 * k + i, 100.0 + i, 20});
    return drawing(nodes);
}

class Overlaps : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(Overlaps, CountedAsItIsAndAfterTheFit)
{
    const OverlapCase& c = GetParam();
    EXPECT_EQ(document::overlappingDiscs(c.drawing), c.asItIs);
    const Drawing fitted = document::fitted(c.drawing);
    EXPECT_EQ(document::overlappingDiscs(fitted), c.afterFit);
    EXPECT_EQ(document::asksToFit(c.drawing), c.asks);
    expectFitted(c.drawing);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, Overlaps,
    ::testing::Values(
        // 69 nodes, as the yEd model: with the sizes kept every disc of 30 lay on its
        // neighbours once the grid shrank to the panel.
        OverlapCase{"yed_grid_apart_in_the_file_apart_in_the_panel", yedGrid(23, 3), 0, 0, true},
        OverlapCase{"four_nodes_on_a_one_pixel_grid", drawing({{0, 0, 20}, {1, 0, 20}, {0, 1, 20}, {1, 1, 20}}), 4,
                    0, true},
        // One disc of 100 over the others as Les Misérables' Gephi file gives it: it
        // shrinks with the drawing.
        OverlapCase{"one_large_disc_among_small_ones",
                    drawing({{0, 0, 100}, {60, 0, 10}, {0, 60, 10}, {-60, 0, 10}, {0, -60, 10}, {120, 120, 10}}), 0, 0,
                    true},
        OverlapCase{"a_readable_drawing_in_the_panel", drawing({{40, 40, 20}, {200, 40, 20}, {120, 300, 30}}), 0, 0,
                    false},
        OverlapCase{"clumps_a_fit_cannot_part", clumps(), 24, 24, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fit, SameArrangementAtAnyScaleGivesTheSameSizesUpToTheFilesOwn)
{
    // A chain of discs a few pixels apart in the file: shrunk with the drawing, they stay
    // apart in the panel.
    const Drawing chain = drawing({{0, 0, 100}, {104, 0, 100}, {208, 0, 100}, {312, 0, 100}, {416, 0, 100},
                                   {520, 0, 100}, {624, 0, 100}});
    const Drawing f = document::fitted(chain);
    EXPECT_EQ(document::overlappingDiscs(f), 0);
    for (const Drawing::Node& n : f.nodes) {
        EXPECT_LT(n.size, 100);
        EXPECT_GE(n.size, document::MinimumSize);
    }
}

TEST(Fit, YUpwardsIsFittedUpright)
{
    Drawing dot = drawing({{0, 0, 20}, {100, 300, 20}});
    dot.yUp = true;
    EXPECT_TRUE(document::asksToFit(dot));
    const Drawing f = document::fitted(dot);
    EXPECT_FALSE(f.yUp);
    // The upper node in the file is the upper one in the panel.
    EXPECT_LT(f.nodes[1].y, f.nodes[0].y);
    EXPECT_LT(f.nodes[0].x, f.nodes[1].x);
    expectFitted(dot);
    dot.yUp = false;
    EXPECT_GT(document::fitted(dot).nodes[1].y, document::fitted(dot).nodes[0].y);
}

TEST(AsksToFit, AFileOfOurOwnThatFitsNeverAsks)
{
    Drawing own = drawing({{0, 0, 20}, {1, 0, 20}, {0, 1, 20}, {1, 1, 20}});
    own.ownFile = true;
    EXPECT_FALSE(document::asksToFit(own));
    own.nodes.push_back({QStringLiteral("far"), 5000, 5000, 20, true, 0, {}});
    EXPECT_TRUE(document::asksToFit(own));
}

TEST(Overlaps, CountedInTimeForAManyNodesOnOnePlace)
{
    std::vector<std::array<double, 3>> nodes(40000, {10, 10, 20});
    EXPECT_EQ(document::overlappingDiscs(drawing(nodes)), 40000);
}
