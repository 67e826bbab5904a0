#pragma once
// The route search's sort of its candidates: the quicksort of the step-by-step search,
// with shortcuts that provably leave every list exactly as that quicksort leaves it.

#include <cstdint>
#include <utility>

namespace graph {

// One pass of the open list's quicksort over list[i..j] around the pivot's F p; leaves i
// and j where the quicksort goes on from. Comparisons are made as (entry, pivot) on F alone.
template <class Entry, class FOf>
constexpr void partitionFDescending(Entry* list, int& i, int& j, int32_t p, FOf fOf)
{
    do {
        while (fOf(list[i]) > p)
            ++i;
        while (fOf(list[j]) < p)
            --j;
        if (i <= j) {
            std::swap(list[i], list[j]);
            ++i;
            --j;
        }
    } while (i <= j);
}

// The open list's quicksort, largest F first, on any entry type. The pivot's F is read
// once per pass: the pivot keeps its F while swaps move it. Sorts list[l..r].
template <class Entry, class FOf>
constexpr void quickSortFDescending(Entry* list, int l, int r, FOf fOf)
{
    int i;
    do {
        i = l;
        int j = r;
        partitionFDescending(list, i, j, fOf(list[(l + r) >> 1]), fOf);
        if (l < j)
            quickSortFDescending(list, l, j, fOf);
        l = i;
    } while (i < r);
}

// One candidate: its F at the time of the sort and its index in Nodes.
struct OpenEntry {
    int32_t F = 0;
    int32_t node = 0;
    bool operator==(const OpenEntry&) const = default;
};

// Entries past the end of a list that sortOpenEntries may read (never write): it looks at
// entries four at a time.
constexpr int openListSlack = 8;

// Leaves list[0..count) exactly as quickSortFDescending leaves it, usually with less work:
// the quicksort sorts each range it recurses into on its own, so a range can be finished
// by anything that gives the same result for that range (see opensort.cpp).
// list[count..count + openListSlack) must be readable.
void sortOpenEntries(OpenEntry* list, int count);

}  // namespace graph
