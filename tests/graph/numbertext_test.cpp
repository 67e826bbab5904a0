#include "graph/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

using namespace graph;

namespace {

struct RoundCase {
    std::string name;
    double value;
    double expected;
    std::string text;  // as shown with a point
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class RoundTo2Test : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundTo2Test, roundsTheExtendedQuotientByTheDoubleNearestOneHundredth)
{
    const RoundCase& c = GetParam();
    const double r = RoundTo2(c.value);
    EXPECT_DOUBLE_EQ(r, c.expected);
    EXPECT_EQ(fractionText(r, "."), c.text);
}

// The factor exceeds 0.01 a little, so a third decimal 5 whose double is exact or lies
// below the decimal value gives a quotient just below the half and rounds down.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTo2Test,
    testing::Values(RoundCase{"exact_1_375_rounds_down", 1.375, 1.37, "1.37"},
                    RoundCase{"exact_1_875_rounds_down", 1.875, 1.87, "1.87"},
                    RoundCase{"exact_1_625_rounds_down", 1.625, 1.62, "1.62"},
                    RoundCase{"double_below_1_075_rounds_down", 1.075, 1.07, "1.07"},
                    RoundCase{"double_above_1_175_rounds_up", 1.175, 1.18, "1.18"},
                    RoundCase{"four_thirds", 4.0 / 3.0, 1.33, "1.33"},
                    RoundCase{"five_thirds", 5.0 / 3.0, 1.67, "1.67"},
                    RoundCase{"two_and_a_half_stays", 2.5, 2.5, "2.5"},
                    RoundCase{"whole_value_stays", 3.0, 3.0, "3"},
                    RoundCase{"zero_stays", 0.0, 0.0, "0"}),
    [](const testing::TestParamInfo<RoundCase>& info) { return info.param.name; });

// The result is the whole quotient times the double nearest 0.01, not a division by 100:
// 35 times that factor lies one step above the double nearest 0.35.
TEST(RoundTo2, resultIsTheQuotientTimesTheDoubleNearestOneHundredth)
{
    EXPECT_EQ(RoundTo2(0.35), std::nextafter(0.35, 1.0));
    EXPECT_EQ(RoundTo2(0.41), std::nextafter(0.41, 1.0));
    EXPECT_EQ(RoundTo2(0.01), 0.01);
    EXPECT_EQ(fractionText(RoundTo2(0.35), "."), "0.35");
}

TEST(RoundTo2, needsTheExtendedSignificand)
{
    EXPECT_EQ(std::numeric_limits<long double>::digits, 64);
}

struct TextCase {
    std::string name;
    double value;
    std::string separator;
    std::string expected;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class FractionTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(FractionTextTest, showsAtMost15SignificantDigitsWithTheLocaleSeparator)
{
    EXPECT_EQ(fractionText(GetParam().value, GetParam().separator), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FractionTextTest,
    testing::Values(TextCase{"half_with_comma", 1.5, ",", "1,5"},
                    TextCase{"half_with_point", 1.5, ".", "1.5"},
                    TextCase{"whole_value_without_separator", 2.0, ",", "2"},
                    TextCase{"zero", 0.0, ",", "0"},
                    TextCase{"negative_zero_is_zero", -0.0, ",", "0"},
                    TextCase{"two_decimals", 1.33, ",", "1,33"},
                    // 0.1 + 0.2 is 0.30000000000000004 in full; 15 digits hide that.
                    TextCase{"representation_error_hidden", 0.1 + 0.2, ",", "0,3"},
                    TextCase{"rounded_average_hidden_error", 1.3700000000000001, ",", "1,37"},
                    TextCase{"no_group_separator_no_exponent", 1234567.25, ",", "1234567,25"},
                    TextCase{"fifteen_digits_kept", 123456.789012345, ".", "123456.789012345"},
                    TextCase{"sixteenth_digit_rounded", 1.0000000000000022, ".", "1"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(IntegerText, plainDecimalDigits)
{
    EXPECT_EQ(integerText(0), "0");
    EXPECT_EQ(integerText(42), "42");
    EXPECT_EQ(integerText(1234567), "1234567");
    EXPECT_EQ(integerText(-7), "-7");
    EXPECT_EQ(integerText(std::numeric_limits<int32_t>::max()), "2147483647");
}

}  // namespace
