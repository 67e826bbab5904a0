// The open list's sort (its shortcuts, bit-mask passes and plain passes) against the
// oracle's quicksort on node records, entry for entry.

#include "graph/opensort.h"
#include "tests/reference/directanalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

// The oracle's quicksort on records of the given F: the order of their indices.
std::vector<int32_t> directOrder(const std::vector<int32_t>& values)
{
    std::vector<graph::NodeRecord> records(values.size());
    std::vector<graph::NodeRecord*> direct;
    for (size_t i = 0; i < values.size(); ++i) {
        records[i].F = values[i];
        direct.push_back(&records[i]);
    }
    reference::SortOpenList(direct);
    std::vector<int32_t> order;
    for (const graph::NodeRecord* r : direct)
        order.push_back(static_cast<int32_t>(r - records.data()));
    return order;
}

// sortOpenEntries on entries of the given F: the order of their indices.
std::vector<int32_t> fastOrder(const std::vector<int32_t>& values)
{
    std::vector<graph::OpenEntry> entries;
    for (size_t i = 0; i < values.size(); ++i)
        entries.push_back({values[i], static_cast<int32_t>(i)});
    sortWithSlack(entries);
    std::vector<int32_t> order;
    for (const graph::OpenEntry& e : entries)
        order.push_back(e.node);
    return order;
}

// Equal entries are swapped, not passed over: the arrangements the route search relies on.
TEST(SortEquivalenceKnown, equalEntriesComeOutAsTheQuicksortLeavesThem)
{
    const std::vector<std::pair<std::vector<int32_t>, std::vector<int32_t>>> cases = {
        {{5, 5}, {1, 0}},
        {{5, 5, 5}, {2, 1, 0}},
        {{5, 5, 5, 5}, {2, 3, 0, 1}},
        {{1, 9, 4}, {1, 2, 0}},
    };
    for (const auto& [values, order] : cases)
        EXPECT_EQ(fastOrder(values), order) << values.size() << " entries";
}

// A run of equal F, alone or amid others, of every length up to well past the ranges that
// the bit-mask passes take.
TEST(SortEquivalenceKnown, everyRunOfEqualEntriesUpToTwoHundred)
{
    for (int g = 1; g <= 200; ++g)
        for (const int32_t around : {-1, 1}) {
            std::vector<int32_t> values(static_cast<size_t>(g), 50);
            if (around > 0) {
                values.insert(values.begin(), {90, 70});
                values.insert(values.end(), {30, 10});
            }
            ASSERT_EQ(fastOrder(values), directOrder(values))
                << "run of " << g << (around > 0 ? " amid others" : " alone");
        }
}

// Lists nearly in order whose F differ but for one pair that is not side by side: an entry
// appended, or lowered in place, to the F of one elsewhere. A range without neighbouring
// equal F may still hold a tie, and then has more than one order; without the tie it has one.
TEST(SortEquivalenceKnown, aTieBetweenEntriesApartAsTheDirectQuicksortLeavesIt)
{
    std::mt19937 rng(99);
    auto draw = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int trial = 0; trial < 4000; ++trial) {
        const int size = draw(2, 80);
        std::vector<int32_t> values;
        for (int32_t f = 10 * size; static_cast<int>(values.size()) < size; f -= draw(1, 3) * 10)
            values.push_back(f);
        const size_t twin = static_cast<size_t>(draw(0, size - 1));
        switch (trial % 3) {
        case 0:  // appended with the F of another entry
            values.push_back(values[twin]);
            break;
        case 1:  // lowered to the F of an entry further on
            values[static_cast<size_t>(draw(0, static_cast<int>(twin)))] = values[twin];
            break;
        default:  // appended without a twin: one order only
            values.push_back(values[twin] + 5);
        }
        ASSERT_EQ(fastOrder(values), directOrder(values)) << "trial " << trial << ", " << size << " entries";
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

namespace equivalence {
namespace {

// The sort of a list that a search changed since its last sort, against the oracle's
// quicksort, the way the route search uses it: a chain of lists, each the previous one as
// sorted, with its last entry (or one near the end) removed, a few entries re-scored to a
// lower F and a few appended. Runs of equal F therefore carry their arrangement from sort to
// sort, as in a search; sortOpenEntries, which needs no mask, gets the same lists. The rise
// mask has its bits where F rise, and now and then a few more where they do not: a bit only
// says the list may rise there.
struct ChainCase {
    const char* name;
    int maxF;       // F of appended entries drawn near the list's low end, within this spread
    int maxLength;  // the chain grows and shrinks up to this many entries
    int lists;      // sorts per run of the test
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ChangedSortEquivalence : public ::testing::TestWithParam<ChainCase> {};

#if defined(__SANITIZE_ADDRESS__)
constexpr int chainScale = 8;  // the sanitizer build runs an eighth of the lists
#else
constexpr int chainScale = 1;
#endif

// SORT_CHAINS_SCALE=k runs k times as many lists, for a long run by hand.
int listsToRun(int lists)
{
    const char* scale = std::getenv("SORT_CHAINS_SCALE");
    const int factor = scale ? std::max(1, std::atoi(scale)) : 1;
    return lists * factor / chainScale;
}

TEST_P(ChangedSortEquivalence, sameArrangementAsTheDirectQuicksort)
{
    const ChainCase& c = GetParam();
    std::mt19937 rng(1234);
    auto draw = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<graph::NodeRecord> records;
    std::vector<graph::NodeRecord*> direct;  // the oracle's list, as its quicksort left it
    std::vector<graph::NodeRecord*> free;    // records in no list
    std::vector<graph::OpenEntry> entries;
    std::vector<uint64_t> rises;
    const int lists = listsToRun(c.lists);
    for (int list = 0; list < lists; ++list) {
        // A fresh chain now and then, as every search starts with one entry; its F start low.
        if (list % c.maxLength == 0) {
            records.assign(static_cast<size_t>(c.maxLength), graph::NodeRecord{});
            direct.clear();
            free.clear();
            for (graph::NodeRecord& r : records)
                free.push_back(&r);
        }
        const int32_t floorF = direct.empty() ? 0 : direct.back()->F;
        // The expanded entry goes: the last, or now and then one a little before it.
        if (!direct.empty()) {
            const int back = std::min(static_cast<int>(direct.size()) - 1, draw(0, 9) == 0 ? draw(0, 3) : 0);
            free.push_back(*(direct.end() - 1 - back));
            direct.erase(direct.end() - 1 - back);
        }
        // Lowered entries, mostly by a little, so that they land among equal F.
        const int lowered = direct.empty() ? 0 : draw(0, 3);
        for (int k = 0; k < lowered; ++k) {
            const size_t at = static_cast<size_t>(draw(0, static_cast<int>(direct.size()) - 1));
            direct[at]->F -= std::min(direct[at]->F, draw(0, 1) ? draw(0, 3) : draw(0, c.maxF));
        }
        // Appended entries: free records, F around the list's low end.
        const int room = c.maxLength - static_cast<int>(direct.size());
        const int appended = room <= 0 ? 0 : std::min(room, draw(0, 5));
        for (int k = 0; k < appended; ++k) {
            graph::NodeRecord* r = free.back();
            free.pop_back();
            r->F = std::max(0, floorF + draw(-c.maxF / 4, c.maxF));
            direct.push_back(r);
        }
        const int size = static_cast<int>(direct.size());
        entries.assign(static_cast<size_t>(size) + graph::openListSlack, {-1, -1});
        rises.assign(static_cast<size_t>(graph::riseMaskWords(size)), 0);
        for (int i = 0; i < size; ++i)
            entries[static_cast<size_t>(i)] = {direct[static_cast<size_t>(i)]->F,
                                               static_cast<int32_t>(direct[static_cast<size_t>(i)] - records.data())};
        for (int i = 0; i + 1 < size; ++i)
            graph::setRise(rises.data(), i,
                           entries[static_cast<size_t>(i)].F < entries[static_cast<size_t>(i) + 1].F);
        if (size > 1 && draw(0, 3) == 0)
            for (int extra = draw(1, 3); extra > 0; --extra)
                graph::setRise(rises.data(), draw(0, size - 2), true);
        // The search sorts lists of up to 64 entries without the mask, by sortOpenEntries.
        std::vector<graph::OpenEntry> whole = entries;
        reference::SortOpenList(direct);
        graph::sortChangedOpenEntries(entries.data(), size, rises.data());
        graph::sortOpenEntries(whole.data(), size);
        for (int i = 0; i < size; ++i) {
            ASSERT_EQ(entries[static_cast<size_t>(i)].node, direct[static_cast<size_t>(i)] - records.data())
                << "list " << list << ", position " << i << " of " << size;
            ASSERT_EQ(entries[static_cast<size_t>(i)].F, direct[static_cast<size_t>(i)]->F);
            ASSERT_EQ(whole[static_cast<size_t>(i)], entries[static_cast<size_t>(i)])
                << "whole sort, list " << list << ", position " << i << " of " << size;
        }
        ASSERT_TRUE(std::all_of(rises.begin(), rises.end(), [](uint64_t w) { return w == 0; }))
            << "rise bits left after list " << list;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ChangedSortEquivalence,
    ::testing::Values(ChainCase{"shortListsManyTies", 3, 40, 60000},
                      ChainCase{"searchSizedListsManyTies", 6, 120, 60000},
                      ChainCase{"searchSizedListsFewTies", 80, 120, 40000},
                      ChainCase{"searchSizedListsRareTies", 5000, 120, 40000},
                      ChainCase{"longListsManyTies", 8, 700, 20000},
                      ChainCase{"longListsFewTies", 400, 700, 20000},
                      ChainCase{"thousandsOfEntries", 12, 3000, 4000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace equivalence
