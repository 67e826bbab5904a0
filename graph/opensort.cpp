#include "opensort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace graph {

namespace {

// One pass of the quicksort over list[i..j]; leaves i and j where the quicksort goes on
// from. The pivot is a copy of its entry: swaps may move that entry, but not change its F,
// and every comparison is made as (entry, pivot).
constexpr void partitionPass(OpenEntry* list, int& i, int& j, const OpenEntry pivot)
{
    do {
        while (CompareFDescending(list[i], pivot) < 0)
            ++i;
        while (CompareFDescending(list[j], pivot) > 0)
            --j;
        if (i <= j) {
            std::swap(list[i], list[j]);
            ++i;
            --j;
        }
    } while (i <= j);
}

// The quicksort without shortcuts on list[l..r]; the shortcuts below are built from it.
constexpr void plainQuickSort(OpenEntry* list, int l, int r)
{
    int i;
    do {
        i = l;
        int j = r;
        partitionPass(list, i, j, list[(l + r) >> 1]);
        if (l < j)
            plainQuickSort(list, l, j);
        l = i;
    } while (i < r);
}

// Everything the quicksort does to a range depends only on how its F values compare:
// each step compares two of them. So for three entries the result is a function of the
// three comparisons (0:1, 1:2, 0:2), and running the quicksort itself on one key triple
// per outcome gives that function, for every triple with those outcomes.
struct ThreeEntryOrders {
    // [outcome index]: where the entries 0, 1, 2 come from after the sort.
    std::array<std::array<uint8_t, 3>, 27> from{};

    // 0, 1, 2 for a below, equal to, above b.
    static constexpr int outcome(int32_t a, int32_t b) { return int{a >= b} + int{a > b}; }
    static constexpr int index(int32_t f0, int32_t f1, int32_t f2)
    {
        return outcome(f0, f1) * 9 + outcome(f1, f2) * 3 + outcome(f0, f2);
    }

    constexpr ThreeEntryOrders()
    {
        // Every weak order of three values occurs among the triples over {0, 1, 2}.
        for (int32_t f0 = 0; f0 < 3; ++f0)
            for (int32_t f1 = 0; f1 < 3; ++f1)
                for (int32_t f2 = 0; f2 < 3; ++f2) {
                    OpenEntry e[3] = {{f0, 0}, {f1, 1}, {f2, 2}};
                    plainQuickSort(e, 0, 2);
                    auto& f = from[static_cast<std::size_t>(index(f0, f1, f2))];
                    for (std::size_t k = 0; k < 3; ++k)
                        f[k] = static_cast<uint8_t>(e[k].node);
                }
    }
};

// Built by the compiler: ready for any search, even one run during static start-up, and
// no first-use check on the way to it.
constexpr ThreeEntryOrders threeEntryOrders{};

// The same for four entries: the six comparisons 0:1, 0:2, 0:3, 1:2, 1:3, 2:3, and every
// weak order of four values among the sequences over {0, 1, 2, 3}.
struct FourEntryOrders {
    std::array<std::array<uint8_t, 4>, 729> from{};

    static constexpr int index(int32_t f0, int32_t f1, int32_t f2, int32_t f3)
    {
        using T = ThreeEntryOrders;
        return ((((T::outcome(f0, f1) * 3 + T::outcome(f0, f2)) * 3 + T::outcome(f0, f3)) * 3 +
                 T::outcome(f1, f2)) * 3 + T::outcome(f1, f3)) * 3 + T::outcome(f2, f3);
    }

    constexpr FourEntryOrders()
    {
        for (int code = 0; code < 256; ++code) {
            OpenEntry e[4] = {{code & 3, 0}, {(code >> 2) & 3, 1}, {(code >> 4) & 3, 2},
                              {(code >> 6) & 3, 3}};
            const std::size_t at = static_cast<std::size_t>(index(e[0].F, e[1].F, e[2].F, e[3].F));
            plainQuickSort(e, 0, 3);
            for (std::size_t k = 0; k < 4; ++k)
                from[at][k] = static_cast<uint8_t>(e[k].node);
        }
    }
};

constexpr FourEntryOrders fourEntryOrders{};

// The quicksort on a range whose F never rise from one entry to the next puts only
// entries of equal F in other places, and a run of g equal entries always the same way:
// the pass that pivots inside the run finds every entry before it higher and every entry
// after it lower, so its scans stop exactly at the run's ends and it reverses the run;
// its halves then lie at the ends of the two parts and come out in turn as runs of
// g / 2 (the middle entry of an odd run stays where it is).
void arrangeEqualRun(OpenEntry* run, int g)
{
    while (g > 1) {
        std::reverse(run, run + g);
        const int half = g / 2;
        arrangeEqualRun(run, half);
        run += g - half;
        g = half;
    }
}

// Bits lo..hi (lo <= hi < 64).
inline uint64_t bitsFromTo(int lo, int hi)
{
    return (~uint64_t{0} >> (63 - hi)) & (~uint64_t{0} << lo);
}

// What the quicksort looks at in a range of up to 64 entries, a bit per entry: where the
// scans stop (F not above, not below the pivot's), and where F rises or stays from one
// entry to the next (bit q: entries q and q + 1).
struct RangeMasks {
    uint64_t notAbove = 0, notBelow = 0, rises = 0, stays = 0;
};

#if defined(__SSE2__)
// The F of four entries side by side.
inline __m128i fOfFour(const OpenEntry* e)
{
    const __m128 low = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(e)));
    const __m128 high = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(e + 2)));
    return _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)));
}

inline uint64_t laneBits(__m128i mask)
{
    return static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(mask)));
}

// Four entries at a time, reading up to openListSlack entries past the range, whose bits
// are dropped at the end.
RangeMasks rangeMasks(const OpenEntry* e, int len, int32_t p)
{
    RangeMasks m;
    uint64_t above = 0, below = 0;
    const __m128i pivot = _mm_set1_epi32(p);
    for (int q = 0; q < len; q += 4) {
        const __m128i f = fOfFour(e + q), next = fOfFour(e + q + 1);
        above |= laneBits(_mm_cmpgt_epi32(f, pivot)) << q;
        below |= laneBits(_mm_cmplt_epi32(f, pivot)) << q;
        m.rises |= laneBits(_mm_cmplt_epi32(f, next)) << q;
        m.stays |= laneBits(_mm_cmpeq_epi32(f, next)) << q;
    }
    const uint64_t entries = ~uint64_t{0} >> (64 - len), pairs = entries >> 1;
    m.notAbove = ~above & entries;
    m.notBelow = ~below & entries;
    m.rises &= pairs;
    m.stays &= pairs;
    return m;
}
#else
RangeMasks rangeMasks(const OpenEntry* e, int len, int32_t p)
{
    RangeMasks m;
    const OpenEntry pivot{p, -1};
    for (int q = 0; q < len; ++q) {
        m.notAbove |= uint64_t{CompareFDescending(e[q], pivot) >= 0} << q;
        m.notBelow |= uint64_t{CompareFDescending(e[q], pivot) <= 0} << q;
    }
    for (int q = 0; q + 1 < len; ++q) {
        m.rises |= uint64_t{e[q].F < e[q + 1].F} << q;
        m.stays |= uint64_t{e[q].F == e[q + 1].F} << q;
    }
    return m;
}
#endif

// One pass of the quicksort over list[l..r], 4 to 64 entries, on bit masks of the entries at
// which the scans stop, so that it costs a look at each entry and a step per swap; leaves i
// and j where the quicksort goes on from. A range whose F never rise is finished instead
// (its equal runs in their fixed order), and false returned.
bool maskPass(OpenEntry* list, int l, int r, int& i, int& j)
{
    OpenEntry* const e = list + l;
    const RangeMasks m = rangeMasks(e, r - l + 1, list[(l + r) >> 1].F);
    if (m.rises == 0) {
        for (uint64_t stays = m.stays; stays != 0;) {
            const int at = std::countr_zero(stays);
            const int links = std::countr_one(stays >> at);
            arrangeEqualRun(e + at, links + 1);
            stays &= ~bitsFromTo(at, at + links - 1);
        }
        return false;
    }
    // Between swaps the scans look only at entries no swap has touched, so the masks of the
    // original F stand; each scan ends at the entry the last swap put on its far side at
    // the latest, which stops it.
    i = std::countr_zero(m.notAbove);
    j = 63 - std::countl_zero(m.notBelow);
    while (i <= j) {
        std::swap(e[i], e[j]);
        ++i;
        --j;
        if (i > j)
            break;
        const uint64_t open = bitsFromTo(i, j);
        const uint64_t left = m.notAbove & open, right = m.notBelow & open;
        const int nextI = left != 0 ? std::countr_zero(left) : j + 1;
        const int nextJ = right != 0 ? 63 - std::countl_zero(right) : i - 1;
        i = nextI;
        j = nextJ;
    }
    i += l;
    j += l;
    return true;
}

// The quicksort on list[l..r] with shortcuts, each giving what the quicksort itself
// gives on that range:
// - two entries: the pass pivots on the first; it is swapped with the second exactly when
//   the second's F is not below it (the scans stop at both), else both stay;
// - three and four entries: the tables above;
// - a range whose F never rise: only its runs of equal F change, as arrangeEqualRun says;
// - up to 64 entries: the pass is made on bit masks of the entries at which the scans
//   stop, so that it costs a look at each entry and a step per swap;
// Other ranges get a plain pass, and its parts the same way.
void sortRange(OpenEntry* list, int l, int r)
{
    for (;;) {
        const int len = r - l + 1;
        if (len <= 1)
            return;
        if (len == 2) {
            if (list[l].F <= list[r].F)
                std::swap(list[l], list[r]);
            return;
        }
        if (len == 3) {
            OpenEntry* const e = list + l;
            const auto& from = threeEntryOrders.from[static_cast<std::size_t>(
                ThreeEntryOrders::index(e[0].F, e[1].F, e[2].F))];
            const OpenEntry was[3] = {e[0], e[1], e[2]};
            e[0] = was[from[0]];
            e[1] = was[from[1]];
            e[2] = was[from[2]];
            return;
        }
        if (len == 4) {
            OpenEntry* const e = list + l;
            const auto& from = fourEntryOrders.from[static_cast<std::size_t>(
                FourEntryOrders::index(e[0].F, e[1].F, e[2].F, e[3].F))];
            const OpenEntry was[4] = {e[0], e[1], e[2], e[3]};
            for (std::size_t k = 0; k < 4; ++k)
                e[k] = was[from[k]];
            return;
        }
        const OpenEntry pivot = list[(l + r) >> 1];
        int i, j;
        if (len <= 64) {
            if (!maskPass(list, l, r, i, j))
                return;
        } else {
            i = l;
            j = r;
            partitionPass(list, i, j, pivot);
        }
        if (l < j)
            sortRange(list, l, j);
        // The quicksort goes on with i..r while i < r; one entry or none is left alone.
        l = i;
    }
}

// A list with its rise mask.
struct RiseSorter {
    OpenEntry* list;
    int count;
    uint64_t* rises;
};

void noteSwap(const RiseSorter& s, int a, int b)
{
    noteNewF(s.list, s.count, s.rises, a);
    noteNewF(s.list, s.count, s.rises, b);
}

// The first set bit in q..end - 1, or end.
int nextBit(const uint64_t* bits, int q, int end)
{
    if (q >= end)
        return end;
    int w = q >> 6;
    const int lastWord = (end - 1) >> 6;
    uint64_t word = bits[w] & (~uint64_t{0} << (q & 63));
    while (word == 0) {
        if (++w > lastWord)
            return end;
        word = bits[w];
    }
    return std::min(end, (w << 6) + std::countr_zero(word));
}

// The last set bit in begin + 1..q, or begin (begin >= -1).
int previousBit(const uint64_t* bits, int q, int begin)
{
    if (q <= begin)
        return begin;
    int w = q >> 6;
    const int firstWord = (begin + 1) >> 6;
    uint64_t word = bits[w] & (~uint64_t{0} >> (63 - (q & 63)));
    while (word == 0) {
        if (--w < firstWord)
            return begin;
        word = bits[w];
    }
    return std::max(begin, (w << 6) + 63 - std::countl_zero(word));
}

// Where the quicksort's left scan from i stops: the first entry whose F is not above p.
// One lies in i..r (the pivot, or the entry the last swap put on the right). Up to the next
// rise the F never rise, so the entries above p form a prefix of that stretch.
int scanRight(const RiseSorter& s, int i, int r, int32_t p)
{
    for (;;) {
        if (s.list[i].F <= p)
            return i;
        const int last = nextBit(s.rises, i, r);  // i..last does not rise
        const OpenEntry* stop = std::partition_point(
            s.list + i + 1, s.list + last + 1, [p](const OpenEntry& e) { return e.F > p; });
        if (stop != s.list + last + 1)
            return static_cast<int>(stop - s.list);
        i = last + 1;
    }
}

// Where the right scan from j stops: the last entry whose F is not below p, in l..j.
int scanLeft(const RiseSorter& s, int j, int l, int32_t p)
{
    for (;;) {
        if (s.list[j].F >= p)
            return j;
        const int first = previousBit(s.rises, j - 1, l - 1) + 1;  // first..j does not rise
        const OpenEntry* below = std::partition_point(
            s.list + first, s.list + j, [p](const OpenEntry& e) { return e.F >= p; });
        if (below != s.list + first)
            return static_cast<int>(below - s.list) - 1;
        j = first - 1;
    }
}

// The closed form of a range whose F never rise: each run of equal F in its fixed order.
void arrangeEqualRuns(OpenEntry* list, int l, int r)
{
    for (int q = l; q < r;) {
        const int32_t f = list[q].F;
        if (list[q + 1].F != f) {
            ++q;
            continue;
        }
        int last = q + 1;
        while (last < r && list[last + 1].F == f)
            ++last;
        arrangeEqualRun(list + q, last - q + 1);
        q = last + 1;
    }
}

// sortRange with the list's rise mask kept exact: every change of F at a place updates the
// bits of its neighbour pairs, so that a range is known not to rise without a look at it.
void sortRisingRange(const RiseSorter& s, int l, int r)
{
    for (;;) {
        const int len = r - l + 1;
        if (len <= 1)
            return;
        if (nextBit(s.rises, l, r) == r) {
            arrangeEqualRuns(s.list, l, r);
            return;
        }
        // Up to 64 entries the passes on bit masks cost less than jumps and keeping the
        // mask; no later range looks at the bits inside this one.
        if (len <= 64) {
            sortRange(s.list, l, r);
            return;
        }
        int i = l, j = r;
        const int32_t p = s.list[(l + r) >> 1].F;
        do {
            i = scanRight(s, i, r, p);
            j = scanLeft(s, j, l, p);
            if (i <= j) {
                const bool sameF = s.list[i].F == s.list[j].F;
                std::swap(s.list[i], s.list[j]);
                if (!sameF)
                    noteSwap(s, i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j)
            sortRisingRange(s, l, j);
        l = i;
    }
}

}  // namespace

void sortOpenEntries(OpenEntry* list, int count)
{
    if (count > 1)
        sortRange(list, 0, count - 1);
}

void sortChangedOpenEntries(OpenEntry* list, int count, uint64_t* rises)
{
    if (count > 1)
        sortRisingRange({list, count, rises}, 0, count - 1);
    for (int w = 0; w <= count >> 6; ++w)
        rises[w] = 0;
}

}  // namespace graph
