// The open list's sort (its shortcuts, bit-mask passes and plain passes) against the
// oracle's quicksort on node records, entry for entry.

#include "graph/opensort.h"
#include "tests/reference/directanalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace equivalence {
namespace {

struct SortCase {
    const char* name;
    int maxF;          // F drawn from 0..maxF: small ranges give many ties
    bool nearlySorted; // sorted descending, then a few lowered and a few appended, as a search leaves it
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortEquivalence : public ::testing::TestWithParam<SortCase> {};

// sortOpenEntries on the whole vector, with the readable entries it needs past the end.
void sortWithSlack(std::vector<graph::OpenEntry>& entries)
{
    const size_t size = entries.size();
    entries.resize(size + graph::openListSlack, {-1, -1});
    graph::sortOpenEntries(entries.data(), static_cast<int>(size));
    entries.resize(size);
}

std::vector<int32_t> drawF(std::mt19937& rng, const SortCase& c, int size)
{
    std::uniform_int_distribution<int32_t> f(0, c.maxF);
    std::vector<int32_t> values(static_cast<size_t>(size));
    for (int32_t& v : values)
        v = f(rng);
    if (c.nearlySorted && size > 0) {
        const int appended = std::uniform_int_distribution<int>(0, std::min(size, 5))(rng);
        std::sort(values.begin(), values.end() - appended, std::greater<>());
        std::uniform_int_distribution<int> at(0, size - 1);
        for (int lowered = std::uniform_int_distribution<int>(0, 2)(rng); lowered > 0; --lowered) {
            int32_t& v = values[static_cast<size_t>(at(rng))];
            v -= std::min(v, std::uniform_int_distribution<int32_t>(0, 3)(rng));
        }
    }
    return values;
}

TEST_P(SortEquivalence, sameArrangementAsTheDirectQuicksort)
{
    const SortCase& c = GetParam();
    std::mt19937 rng(4711);
    for (int trial = 0; trial < 3000; ++trial) {
        // Up to 64 entries a range is sorted on bit masks, longer ones pass by pass.
        const int size = std::uniform_int_distribution<int>(0, trial % 4 == 0 ? 150 : 40)(rng);
        const std::vector<int32_t> values = drawF(rng, c, size);
        std::vector<graph::NodeRecord> records(static_cast<size_t>(size));
        std::vector<graph::NodeRecord*> direct;
        std::vector<graph::OpenEntry> entries;
        for (int i = 0; i < size; ++i) {
            records[static_cast<size_t>(i)].F = values[static_cast<size_t>(i)];
            direct.push_back(&records[static_cast<size_t>(i)]);
            entries.push_back({values[static_cast<size_t>(i)], i});
        }
        reference::SortOpenList(direct);
        sortWithSlack(entries);
        for (int i = 0; i < size; ++i) {
            const auto expected = static_cast<int32_t>(direct[static_cast<size_t>(i)] - records.data());
            ASSERT_EQ(entries[static_cast<size_t>(i)].node, expected)
                << "trial " << trial << ", position " << i << " of " << size;
            ASSERT_EQ(entries[static_cast<size_t>(i)].F, values[static_cast<size_t>(expected)]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SortEquivalence,
    ::testing::Values(SortCase{"allEqual", 0, false}, SortCase{"twoValues", 1, false},
                      SortCase{"fewValuesManyTies", 4, false},
                      SortCase{"someTies", 30, false}, SortCase{"mostlyDistinct", 100000, false},
                      SortCase{"nearlySortedManyTies", 6, true},
                      SortCase{"nearlySortedFewTies", 60, true},
                      SortCase{"nearlySortedDistinct", 100000, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Equal entries are swapped, not passed over: the arrangements the route search relies on.
TEST(SortEquivalenceKnown, equalEntriesComeOutAsTheQuicksortLeavesThem)
{
    const std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>> cases = {
        {{5, 5}, {1, 0}},
        {{5, 5, 5}, {2, 1, 0}},
        {{5, 5, 5, 5}, {2, 3, 0, 1}},
        {{1, 9, 4}, {1, 2, 0}},
    };
    for (const auto& [values, order] : cases) {
        std::vector<graph::OpenEntry> entries;
        for (size_t i = 0; i < values.size(); ++i)
            entries.push_back({values[i], static_cast<int32_t>(i)});
        sortWithSlack(entries);
        std::vector<int32_t> got;
        for (const graph::OpenEntry& e : entries)
            got.push_back(e.node);
        EXPECT_EQ(got, order) << values.size() << " entries";
    }
}

}  // namespace
}  // namespace equivalence

namespace equivalence {
namespace {

// Every key sequence of up to six entries over as many values (so every pattern of ties and
// orders a list that short can have), in every arrangement: the shortcuts for two and three
// entries and for strictly falling ranges must match the quicksort on all of them.
TEST(SortEquivalenceExhaustive, everyShortListAsTheDirectQuicksortLeavesIt)
{
    for (int size = 1; size <= 6; ++size) {
        std::vector<int32_t> values(static_cast<size_t>(size), 0);
        for (;;) {
            std::vector<graph::NodeRecord> records(static_cast<size_t>(size));
            std::vector<graph::NodeRecord*> direct;
            std::vector<graph::OpenEntry> entries;
            for (int i = 0; i < size; ++i) {
                records[static_cast<size_t>(i)].F = values[static_cast<size_t>(i)];
                direct.push_back(&records[static_cast<size_t>(i)]);
                entries.push_back({values[static_cast<size_t>(i)], i});
            }
            reference::SortOpenList(direct);
            sortWithSlack(entries);
            for (int i = 0; i < size; ++i)
                ASSERT_EQ(entries[static_cast<size_t>(i)].node,
                          direct[static_cast<size_t>(i)] - records.data())
                    << "size " << size << ", position " << i;
            // Next sequence, counting in base `size`.
            int d = 0;
            while (d < size && ++values[static_cast<size_t>(d)] == size)
                values[static_cast<size_t>(d++)] = 0;
            if (d == size)
                break;
        }
    }
}

}  // namespace
}  // namespace equivalence
