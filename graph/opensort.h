#pragma once
// The route search's sort of its candidates: the quicksort of the step-by-step search,
// with shortcuts that provably leave every list exactly as that quicksort leaves it.

#include <cstdint>
#include <utility>

namespace graph {

// The open list's quicksort, largest F first, on any entry type. Comparisons are made as
// (entry, pivot) on F alone, and the pivot's F is read once per pass: the pivot keeps its F
// while swaps move it. Sorts list[l..r].
template <class Entry, class FOf>
void quickSortFDescending(Entry* list, int l, int r, FOf fOf)
{
    int i;
    do {
        i = l;
        int j = r;
        const int32_t p = fOf(list[(l + r) >> 1]);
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

// Leaves list[0..count) exactly as quickSortFDescending leaves it, usually with less work:
// the quicksort sorts each range it recurses into on its own, so a range can be finished
// by anything that gives the same result for that range (see opensort.cpp).
void sortOpenEntries(OpenEntry* list, int count);

// True when list[0..count) holds no two entries of equal F.
bool allFDistinct(const OpenEntry* list, int count);

// For a list whose first `sorted` entries have strictly falling F and whose others were
// appended: when no two entries of the whole list share an F, sorts it as
// sortOpenEntries does (by insertion, in place) and returns true; otherwise returns false
// and leaves the list untouched.
bool sortIfFDistinct(OpenEntry* list, int sorted, int count);

}  // namespace graph
