#include "opensort.h"

#include <array>
#include <cstddef>

namespace graph {

namespace {

// Everything the quicksort does to a range depends only on how its F values compare:
// each step compares two of them. So for three entries the result is a function of the
// three comparisons (0:1, 1:2, 0:2), and running the quicksort itself on one key triple
// per outcome gives that function, for every triple with those outcomes.
struct ThreeEntryOrders {
    // [outcome index]: where the entries 0, 1, 2 come from after the sort.
    std::array<std::array<uint8_t, 3>, 27> from{};

    static int outcome(int32_t a, int32_t b) { return a < b ? 0 : (a == b ? 1 : 2); }
    static int index(int32_t f0, int32_t f1, int32_t f2)
    {
        return outcome(f0, f1) * 9 + outcome(f1, f2) * 3 + outcome(f0, f2);
    }

    ThreeEntryOrders()
    {
        // Every weak order of three values occurs among the triples over {0, 1, 2}.
        for (int32_t f0 = 0; f0 < 3; ++f0)
            for (int32_t f1 = 0; f1 < 3; ++f1)
                for (int32_t f2 = 0; f2 < 3; ++f2) {
                    OpenEntry e[3] = {{f0, 0}, {f1, 1}, {f2, 2}};
                    quickSortFDescending(e, 0, 2, [](const OpenEntry& x) { return x.F; });
                    auto& f = from[static_cast<std::size_t>(index(f0, f1, f2))];
                    for (std::size_t k = 0; k < 3; ++k)
                        f[k] = static_cast<uint8_t>(e[k].node);
                }
    }
};

// Built on first use, so that a search run during static start-up finds it ready.
const ThreeEntryOrders& threeEntryOrders()
{
    static const ThreeEntryOrders orders;
    return orders;
}

// The quicksort on list[l..r] with shortcuts, each giving what the quicksort itself
// gives on that range:
// - two entries: the pass pivots on the first; it is swapped with the second exactly when
//   the second's F is not below it (the scans stop at both), else both stay;
// - three entries: the table above;
// Other ranges get a pass of the quicksort, and its parts are treated the same way.
// (Checking whether a part is already strictly falling, which the quicksort would leave
// as it is, costs more than it saves on the search's lists: measured.)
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
            const auto& from = threeEntryOrders().from[static_cast<std::size_t>(
                ThreeEntryOrders::index(e[0].F, e[1].F, e[2].F))];
            const OpenEntry was[3] = {e[0], e[1], e[2]};
            e[0] = was[from[0]];
            e[1] = was[from[1]];
            e[2] = was[from[2]];
            return;
        }
        // One pass of the quicksort, as quickSortFDescending makes it.
        int i = l, j = r;
        const int32_t p = list[(l + r) >> 1].F;
        do {
            while (list[i].F > p)
                ++i;
            while (list[j].F < p)
                --j;
            if (i <= j) {
                std::swap(list[i], list[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j)
            sortRange(list, l, j);
        // The quicksort goes on with i..r while i < r; one entry or none is left alone.
        l = i;
    }
}

}  // namespace

bool allFDistinct(const OpenEntry* list, int count)
{
    // Only for a list in descending order: equal F then sit side by side.
    for (int k = 1; k < count; ++k)
        if (list[k - 1].F == list[k].F)
            return false;
    return true;
}

bool sortIfFDistinct(OpenEntry* list, int sorted, int count)
{
    // Check first, so that a tie leaves the arrangement the quicksort needs.
    for (int a = sorted; a < count; ++a) {
        const int32_t f = list[a].F;
        for (int b = sorted; b < a; ++b)
            if (list[b].F == f)
                return false;
        // The first of the sorted entries whose F is not above f.
        int lo = 0, hi = sorted;
        while (lo < hi) {
            const int mid = (lo + hi) >> 1;
            if (list[mid].F > f)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo < sorted && list[lo].F == f)
            return false;
    }
    // All F differ: the quicksort's result is the one descending order, which insertion
    // gives as well.
    for (int a = sorted; a < count; ++a) {
        const OpenEntry x = list[a];
        int k = a;
        while (k > 0 && list[k - 1].F < x.F) {
            list[k] = list[k - 1];
            --k;
        }
        list[k] = x;
    }
    return true;
}

void sortOpenEntries(OpenEntry* list, int count)
{
    if (count > 1)
        sortRange(list, 0, count - 1);
}

}  // namespace graph
