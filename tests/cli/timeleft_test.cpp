// The time left on the progress line: the estimate from the rows done and the time they
// took, its words, and the line that carries them.

#include "app/progressline.h"
#include "app/timeleft.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using std::chrono::milliseconds;
using namespace std::chrono_literals;

namespace {

struct EstimateCase {
    // Becomes the last part of the test's name through the lambda below, so it must be unique in
    // its list and hold only letters, digits and underscores.
    const char* name;
    int32_t done;
    int32_t rows;
    milliseconds elapsed;
    // nullopt where no estimate may be given; it does not compare equal to 0ms.
    std::optional<milliseconds> left;
};

class Estimate : public testing::TestWithParam<EstimateCase> {};

TEST_P(Estimate, FromThePaceOfTheRowsDone)
{
    const EstimateCase& c = GetParam();
    EXPECT_EQ(TimeLeft::estimate(c.done, c.rows, c.elapsed), c.left);
}

// The expected value is elapsed * (rows - done) / done: 100 of 500 rows in 1000 ms leave 1000 *
// 400 / 100 = 4000 ms. The fractions pin the rounding: 1001 / 3 = 333.67 gives 334, and the tie
// 1001 / 2 = 500.5 goes to the even 500. There is no estimate with no row done, with all done or
// before a full second, where 999 ms and 1000 ms mark the border. The last case needs more than 32
// bits for its milliseconds.
INSTANTIATE_TEST_SUITE_P(
    TimeLeft, Estimate,
    testing::Values(EstimateCase{"no_row_done_yet", 0, 500, 5000ms, std::nullopt},
                    EstimateCase{"under_a_second_gone", 50, 500, 999ms, std::nullopt},
                    EstimateCase{"a_second_gone", 100, 500, 1000ms, 4000ms},
                    EstimateCase{"all_rows_done", 500, 500, 60000ms, std::nullopt},
                    EstimateCase{"one_row_of_two_done", 1, 2, 1500ms, 1500ms},
                    EstimateCase{"a_fifth_done_in_45_s", 100, 500, 45000ms, 180000ms},
                    EstimateCase{"a_third_of_a_millisecond_to_nearest", 3, 4, 1001ms, 334ms},
                    EstimateCase{"a_half_to_even", 2, 3, 1001ms, 500ms},
                    EstimateCase{"one_row_of_10000_in_a_day", 1, 10000, 86400000ms, 863913600000ms}),
    [](const testing::TestParamInfo<EstimateCase>& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    milliseconds left;
    const char* text;
};

class Text : public testing::TestWithParam<TextCase> {};

TEST_P(Text, RoundedToTheUnitThatFits)
{
    EXPECT_EQ(TimeLeft::text(GetParam().left), GetParam().text);
}

// Rounding comes before the choice of unit: 59500 ms is 59.5 s, rounds to 60 and so reads 1 min,
// and 3570000 ms is 59.5 min and reads 1 h. Ties go to even, so 1.5 min and 2.5 min both read 2
// min. Below ten hours the minutes are kept, 7500000 ms being 125 min or 2 h 5 min; 38400000 ms,
// about 10.67 h, reads 11 h. Nothing shorter than 1 s is shown.
INSTANTIATE_TEST_SUITE_P(
    TimeLeft, Text,
    testing::Values(TextCase{"nothing_left_says_a_second", 0ms, "noch etwa 1 s"},
                    TextCase{"under_half_a_second", 400ms, "noch etwa 1 s"},
                    TextCase{"seconds", 42000ms, "noch etwa 42 s"},
                    TextCase{"a_half_second_to_even", 2500ms, "noch etwa 2 s"},
                    TextCase{"just_under_a_minute", 59400ms, "noch etwa 59 s"},
                    TextCase{"rounded_up_to_a_minute", 59500ms, "noch etwa 1 min"},
                    TextCase{"a_half_minute_to_even_up", 90000ms, "noch etwa 2 min"},
                    TextCase{"a_half_minute_to_even_down", 150000ms, "noch etwa 2 min"},
                    TextCase{"minutes", 209000ms, "noch etwa 3 min"},
                    TextCase{"rounded_up_to_an_hour", 3570000ms, "noch etwa 1 h"},
                    TextCase{"hours_and_minutes", 7500000ms, "noch etwa 2 h 5 min"},
                    TextCase{"whole_hours", 10800000ms, "noch etwa 3 h"},
                    TextCase{"ten_hours_and_more_in_hours", 38400000ms, "noch etwa 11 h"},
                    TextCase{"days_in_hours", 259200000ms, "noch etwa 72 h"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    int32_t done;
    int32_t rows;
    milliseconds elapsed;
    const char* text;
};

class Line : public testing::TestWithParam<LineCase> {};

TEST_P(Line, TheCountAsEverThenTheTimeLeft)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(ProgressLine::rowsText(c.done, c.rows, c.elapsed), c.text);
}

// Estimate and wording joined: 100 of 500 rows in 45000 ms leave 180000 ms, which reads 3 min.
// Where there is no estimate the line is the bare count, without the word for rows.
INSTANTIATE_TEST_SUITE_P(
    ProgressLine, Line,
    testing::Values(LineCase{"at_the_start", 0, 900, 0ms, "0 / 900"},
                    LineCase{"within_the_first_second", 30, 900, 800ms, "30 / 900"},
                    LineCase{"with_the_time_left", 100, 500, 45000ms, "100 / 500 Zeilen, noch etwa 3 min"},
                    LineCase{"all_done", 900, 900, 70000ms, "900 / 900"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
