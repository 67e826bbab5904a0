/*
 * Checks the geometry and storage the graph rests on: rounded distances, node centres, and how
 * Nodes adds, finds and links its records. The two geometry functions are tested through tables of
 * cases, the container through short sequences of calls. The results build on each other, as the
 * length Connect stores is the distance between two centres worked out from the nodes' bounds.
 */
#include "graph/nodegraph.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

using namespace graph;

namespace {

// The range is lopsided: from kMin to 0 is 2147483648, one more than kMax, so that distance has to
// saturate, while kMin + 1 to 0 is exactly kMax.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct DistanceCase {
    std::string name;
    int32_t x1, y1, x2, y2;
    int32_t expected;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

class DistanceTest : public testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceTest, roundsTheEuclideanDistance)
{
    const DistanceCase& c = GetParam();
    EXPECT_EQ(Distance(c.x1, c.y1, c.x2, c.y2), c.expected);
    // Every caller may pass the two centres in either order.
    EXPECT_EQ(Distance(c.x2, c.y2, c.x1, c.y1), c.expected);
}

// Results go to the nearest integer: the root of 5 is about 2.24 and gives 2, the root of 13 about
// 3.61 and gives 4. Cutting off the fraction would turn that 4 into 3 and 56569 into 56568.
INSTANTIATE_TEST_SUITE_P(
    Cases, DistanceTest,
    testing::Values(
        DistanceCase{"three_four_five", 0, 0, 3, 4, 5},
        DistanceCase{"one_one_rounds_down", 0, 0, 1, 1, 1},
        DistanceCase{"one_two_rounds_up", 0, 0, 1, 2, 2},
        DistanceCase{"two_three_rounds_up", 0, 0, 2, 3, 4},
        DistanceCase{"ten_ten", 0, 0, 10, 10, 14},
        DistanceCase{"point_to_itself", 7, -3, 7, -3, 0},
        DistanceCase{"negative_coordinates", -3, -4, 0, 0, 5},
        // 46341 squared no longer fits 32 bits.
        DistanceCase{"square_beyond_32_bits", 0, 0, 46341, 0, 46341},
        DistanceCase{"sum_of_squares_beyond_32_bits", 0, 0, 40000, 40000, 56569},
        DistanceCase{"sum_beyond_53_bits", 0, 0, 1073741824, 1073741824, 1518500250},
        DistanceCase{"largest_representable", kMin + 1, 0, 0, 0, kMax},
        DistanceCase{"one_past_int32_max_saturates", kMin, 0, 0, 0, kMax},
        DistanceCase{"full_range_on_one_axis_saturates", kMin, 0, kMax, 0, kMax},
        DistanceCase{"opposite_corners_saturate", kMin, kMin, kMax, kMax, kMax},
        DistanceCase{"extreme_corner_to_origin_saturates", kMax, kMax, 0, 0, kMax}),
    [](const testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

// The expected centres hold for a node at Left 100 and Top 40, which the test body sets.
struct CenterCase {
    int32_t size;
    int32_t centerX, centerY;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const CenterCase& c, std::ostream* os) { *os << "size " << c.size; }

class UpdateCenterTest : public testing::TestWithParam<CenterCase> {};

// A record outside any Nodes will do, since the centre follows from its own bounds: size 17 at
// Left 100 gives 100 + 8 = 108.
TEST_P(UpdateCenterTest, halfTheSizeRoundedHalfToEven)
{
    NodeRecord node;
    node.Left = 100;
    node.Top = 40;
    node.Size = GetParam().size;
    UpdateCenter(node);
    EXPECT_EQ(node.CenterX, GetParam().centerX);
    EXPECT_EQ(node.CenterY, GetParam().centerY);
}

// 7.5 rounds up to 8 and 8.5 down to 8; 9.5 up to 10 and 10.5 down to 10.
INSTANTIATE_TEST_SUITE_P(Sizes, UpdateCenterTest,
                         testing::Values(CenterCase{15, 108, 48}, CenterCase{17, 108, 48},
                                         CenterCase{19, 110, 50}, CenterCase{20, 110, 50},
                                         CenterCase{21, 110, 50}, CenterCase{200, 200, 140}),
                         [](const testing::TestParamInfo<CenterCase>& info) {
                             // Test names within a suite must be unique, so each size may appear
                             // in the table only once.
                             return "size" + std::to_string(info.param.size);
                         });

TEST(NodesAdd, placesTheNodeWithSize20AndItsCentre)
{
    Nodes nodes;
    const NodeRecord& n = nodes.add(100, 40);
    EXPECT_EQ(n.Size, 20);
    EXPECT_EQ(n.Left, 100);
    EXPECT_EQ(n.Top, 40);
    EXPECT_EQ(n.CenterX, 110);
    EXPECT_EQ(n.CenterY, 50);
    EXPECT_TRUE(n.Edges.empty());
    EXPECT_TRUE(n.Results.empty());
}

// Numbers count from 0 and match the position; clear starts the count afresh rather than
// continuing at 3.
TEST(NodesAdd, numberIsTheIndexAndStartsAgainAfterClear)
{
    Nodes nodes;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nodes.add(i * 30, 0).Number, i);
    EXPECT_EQ(nodes[2].Number, 2);
    nodes.clear();
    EXPECT_TRUE(nodes.empty());
    EXPECT_EQ(nodes.add(0, 0).Number, 0);
    EXPECT_EQ(nodes.count(), 1);
}

// The widgets and the search hold node addresses while the user keeps adding nodes.
TEST(NodesAdd, addressesStayValidWhileNodesAreAppended)
{
    Nodes nodes;
    NodeRecord* first = &nodes.add(0, 0);
    NodeRecord* second = &nodes.add(30, 0);
    // Storage that moves its elements as it grows would have done so within this many additions.
    for (int i = 0; i < 1000; ++i)
        nodes.add(i, i);
    EXPECT_EQ(&nodes[0], first);
    EXPECT_EQ(&nodes[1], second);
    EXPECT_EQ(nodes.indexOf(second), 1);
}

// A node is found by its address, so a record that is not stored here gives -1, and so does a null
// pointer.
TEST(NodesIndexOf, foreignNodeIsNotFound)
{
    Nodes nodes;
    nodes.add(0, 0);
    NodeRecord stranger;
    EXPECT_EQ(nodes.indexOf(&stranger), -1);
    EXPECT_EQ(nodes.indexOf(nullptr), -1);
}

// A link is stored as two entries, one at each end naming the other. The centres lie 30 and 40
// apart, hence the length 50.
TEST(Connect, bothEntriesGetTheCentreDistanceAndNoStrength)
{
    Nodes nodes;
    nodes.add(100, 40);  // centre (110, 50)
    nodes.add(130, 80);  // centre (140, 90)
    nodes.Connect(0, 1);
    ASSERT_EQ(nodes[0].Edges.size(), 1u);
    ASSERT_EQ(nodes[1].Edges.size(), 1u);
    EXPECT_EQ(nodes[0].Edges[0].Target, 1);
    EXPECT_EQ(nodes[1].Edges[0].Target, 0);
    EXPECT_EQ(nodes[0].Edges[0].Length, 50);
    EXPECT_EQ(nodes[1].Edges[0].Length, 50);
    EXPECT_EQ(nodes[0].Edges[0].Strength, 0.0);
    EXPECT_EQ(nodes[1].Edges[0].Strength, 0.0);
}

// Connect reads the bounds, not CenterX/CenterY, and the odd size rounds half to even.
TEST(Connect, measuresFromTheCurrentBoundsNotTheStoredCentre)
{
    Nodes nodes;
    NodeRecord& a = nodes.add(0, 0);  // stored centre (10, 10)
    NodeRecord& b = nodes.add(0, 0);
    a.Left = 10;  // bounds centre (20, 10)
    b.Left = 92;  // bounds centre (100, 8) with size 17
    b.Size = 17;
    // From (20, 10) to (100, 8) is about 80.02, so 80. The stored centres coincide and would give
    // 0, and rounding 8.5 up to 9 would give 81.
    nodes.Connect(0, 1);
    EXPECT_EQ(a.Edges[0].Length, 80);
    // Linking leaves the stored centre as it was, although the bounds have moved on.
    EXPECT_EQ(b.CenterX, 10);
}

TEST(Connect, lengthKeepsTheDistanceMeasuredWhenLinked)
{
    Nodes nodes;
    nodes.add(0, 0);
    nodes.add(30, 40);
    nodes.Connect(0, 1);
    // The centres are now 300 and 40 apart, about 303, yet both entries keep 50: a move does not
    // measure existing links again.
    nodes[1].Left = 300;
    UpdateCenter(nodes[1]);
    EXPECT_EQ(nodes[0].Edges[0].Length, 50);
    EXPECT_EQ(nodes[1].Edges[0].Length, 50);
}

TEST(Connect, duplicateLinksAppendASecondPairInOrder)
{
    Nodes nodes;
    nodes.add(0, 0);
    nodes.add(30, 0);
    nodes.add(60, 0);
    nodes.Connect(0, 1);
    nodes.Connect(0, 2);
    // The same pair linked from the other end is neither merged nor refused; each end gets another
    // entry behind those it has. Node 0 therefore lists 1, 2, 1 and node 1 lists 0 twice.
    nodes.Connect(1, 0);
    ASSERT_EQ(nodes[0].Edges.size(), 3u);
    EXPECT_EQ(nodes[0].Edges[0].Target, 1);
    EXPECT_EQ(nodes[0].Edges[1].Target, 2);
    EXPECT_EQ(nodes[0].Edges[2].Target, 1);
    ASSERT_EQ(nodes[1].Edges.size(), 2u);
    EXPECT_EQ(nodes[1].Edges[0].Target, 0);
    EXPECT_EQ(nodes[1].Edges[1].Target, 0);
    EXPECT_EQ(nodes[1].Edges[1].Length, 30);
}

}  // namespace
