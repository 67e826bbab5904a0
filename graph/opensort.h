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

// Words of a change mask for lists of up to `count` entries (readable slack included).
constexpr int changeMaskWords(int count) { return (count + openListSlack) / 64 + 1; }

// A bit per list position: set where an entry was appended or its F changed since the list
// was last sorted.
inline void markChanged(uint64_t* changed, int position)
{
    changed[position >> 6] |= uint64_t{1} << (position & 63);
}

// The same arrangement as sortOpenEntries, for a list that was sorted and then changed only
// at the positions marked in `changed`: the F of the unmarked entries, in list order, never
// rise. The quicksort's scans then jump over unmarked stretches by binary search, and every
// range without a mark is finished in one go by the fixed order of its runs of equal F, so
// that the cost follows the changes and the ties rather than the list's length.
// Clears `changed` for positions 0..count on return.
void sortChangedOpenEntries(OpenEntry* list, int count, uint64_t* changed);

}  // namespace graph
