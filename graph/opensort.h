#pragma once
// The route search's sort of its candidates: a quicksort with CompareFDescending, whose
// order of equal-F entries decides which candidate is expanded next. Its shortcuts
// provably leave every list exactly as the plain quicksort leaves it.

#include <cstdint>

namespace graph {

// One candidate: its F at the time of the sort and its index in Nodes.
struct OpenEntry {
    int32_t F = 0;
    int32_t node = 0;
    bool operator==(const OpenEntry&) const = default;
};

// 1 when b.F > a.F, 0 when equal, -1 when b.F < a.F: sorting with it puts the largest F
// first and the smallest last. Compares, never subtracts, so extreme F cannot overflow.
constexpr int CompareFDescending(const OpenEntry& a, const OpenEntry& b)
{
    return b.F > a.F ? 1 : b.F == a.F ? 0 : -1;
}

// Entries past the end of a list that sortOpenEntries may read (never write): it looks at
// entries four at a time.
constexpr int openListSlack = 8;

// Sorts list[0..count) with CompareFDescending by the open list's quicksort: pivot the
// middle entry (rounded down), compare every entry with it as (entry, pivot), swap entries
// that stop both scans (equal F included), sort the left part, go on with the right one.
// Not stable: A, B of equal F come out B, A; A, B, C as C, B, A; A, B, C, D as C, D, A, B.
// No other sort may take its place. list[count..count + openListSlack) must be readable.
void sortOpenEntries(OpenEntry* list, int count);

// Words of a rise mask for lists of up to `count` entries.
constexpr int riseMaskWords(int count) { return count / 64 + 1; }

// Bit q of a rise mask: the F of entry q is below that of entry q + 1, the list rises there.
inline void setRise(uint64_t* rises, int q, bool rise)
{
    const uint64_t bit = uint64_t{1} << (q & 63);
    rises[q >> 6] = rise ? rises[q >> 6] | bit : rises[q >> 6] & ~bit;
}

// After entry q of list[0..count) changed its F: the rise bits of its two neighbour pairs.
inline void noteNewF(const OpenEntry* list, int count, uint64_t* rises, int q)
{
    if (q > 0)
        setRise(rises, q - 1, list[q - 1].F < list[q].F);
    if (q + 1 < count)
        setRise(rises, q, list[q].F < list[q + 1].F);
}

// The same arrangement as sortOpenEntries, given `rises`, a rise mask of list[0..count) with
// a bit set at least wherever F rises. A list the search changed a little since its last
// sort rises at a few places only: in ranges of more than 64 entries the quicksort's scans
// then jump over the stretches in between by binary search (F never rise there), and a
// range known not to rise is finished in one go by the fixed order of its runs of equal F.
// Clears `rises` on return.
void sortChangedOpenEntries(OpenEntry* list, int count, uint64_t* rises);

}  // namespace graph
