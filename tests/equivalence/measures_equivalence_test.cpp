// The oracle's own distance, rounding and number texts: on the documented values, and
// against graph/'s on many values, so that the two are known to agree where the search and
// analysis comparisons rely on them.

#include "graph/nodegraph.h"
#include "graph/numbertext.h"
#include "tests/reference/directanalysis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace equivalence {
namespace {

struct DistanceCase {
    const char* name;
    int32_t x1, y1, x2, y2, expected;
};

void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

class OracleDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(OracleDistance, roundsTheEuclideanDistance)
{
    const DistanceCase& c = GetParam();
    EXPECT_EQ(reference::Distance(c.x1, c.y1, c.x2, c.y2), c.expected);
    EXPECT_EQ(graph::Distance(c.x1, c.y1, c.x2, c.y2), c.expected);
}

constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
constexpr int32_t highest = std::numeric_limits<int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, OracleDistance,
    ::testing::Values(DistanceCase{"three_four_five", 0, 0, 3, 4, 5},
                      DistanceCase{"diagonal_one", 0, 0, 1, 1, 1},
                      DistanceCase{"root_five_rounds_down", 0, 0, 1, 2, 2},
                      DistanceCase{"root_thirteen_rounds_up", 0, 0, 2, 3, 4},
                      DistanceCase{"root_two_hundred", 0, 0, 10, 10, 14},
                      DistanceCase{"same_point", 7, 9, 7, 9, 0},
                      // Squares of 32-bit differences overflow 32 and 64 bits.
                      DistanceCase{"across_the_whole_x_range", lowest, 0, highest, 0, highest},
                      DistanceCase{"sixty_thousand_square", 0, 0, 60000, 60000, 84853}),
    [](const auto& info) { return std::string(info.param.name); });

// Panel-sized centres, where every network of the search comparisons lies.
TEST(OracleMeasures, distanceAgreesWithGraphOnPanelCoordinates)
{
    std::mt19937 rng(31);
    std::uniform_int_distribution<int32_t> coordinate(-2000, 6000);
    for (int i = 0; i < 200000; ++i) {
        const int32_t x1 = coordinate(rng), y1 = coordinate(rng), x2 = coordinate(rng),
                      y2 = coordinate(rng);
        ASSERT_EQ(reference::Distance(x1, y1, x2, y2), graph::Distance(x1, y1, x2, y2))
            << "(" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    }
}

struct RoundCase {
    const char* name;
    double value;
    std::string text;  // the rounded value as a number text with a point
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class OracleRoundTo2 : public ::testing::TestWithParam<RoundCase> {};

TEST_P(OracleRoundTo2, roundsAsTheAnalysisShowsIt)
{
    const RoundCase& c = GetParam();
    EXPECT_EQ(reference::fractionText(reference::RoundTo2(c.value), "."), c.text);
    EXPECT_EQ(graph::fractionText(graph::RoundTo2(c.value), "."), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OracleRoundTo2,
    ::testing::Values(RoundCase{"eleven_over_eight_rounds_down", 11.0 / 8, "1.37"},
                      RoundCase{"fifteen_over_eight_rounds_down", 15.0 / 8, "1.87"},
                      RoundCase{"one_six_two_five_rounds_down", 1.625, "1.62"},
                      RoundCase{"one_zero_seven_five_rounds_down", 1.075, "1.07"},
                      RoundCase{"one_one_seven_five_rounds_up", 1.175, "1.18"},
                      RoundCase{"four_thirds", 4.0 / 3, "1.33"},
                      RoundCase{"five_thirds", 5.0 / 3, "1.67"},
                      RoundCase{"two_and_a_half_stays", 2.5, "2.5"},
                      RoundCase{"whole_value_without_point", 2.0, "2"},
                      RoundCase{"zero", 0.0, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OracleMeasures, halvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(reference::roundHalfEven(2.5L), 2.0L);
    EXPECT_EQ(reference::roundHalfEven(7.5L), 8.0L);
    EXPECT_EQ(reference::roundHalfEven(-2.5L), -2.0L);
    EXPECT_EQ(reference::roundHalfEven(2.4999L), 2.0L);
    EXPECT_EQ(reference::roundHalfEven(2.5001L), 3.0L);
}

// Averages as the analysis forms them: every hop sum of 1 to 8 hops a target over a reach
// count up to 200, among them those whose third decimal is a 5 (11/8, 43/40, 47/40, ...).
TEST(OracleMeasures, averagesAndTheirTextsAgreeWithGraph)
{
    for (int64_t reach = 1; reach <= 200; ++reach)
        for (int64_t sum = reach; sum <= 8 * reach; ++sum) {
            const double avg = static_cast<double>(static_cast<long double>(sum) /
                                                   static_cast<long double>(reach));
            ASSERT_EQ(reference::fractionText(reference::RoundTo2(avg), ","),
                      graph::fractionText(graph::RoundTo2(avg), ","))
                << sum << " / " << reach;
        }
}

TEST(OracleMeasures, integerTextsAgreeWithGraph)
{
    for (const int64_t v : {int64_t{0}, int64_t{7}, int64_t{-7}, int64_t{1234567890123},
                            std::numeric_limits<int64_t>::min(),
                            std::numeric_limits<int64_t>::max()})
        EXPECT_EQ(reference::integerText(v), graph::integerText(v)) << v;
}

}  // namespace
}  // namespace equivalence
