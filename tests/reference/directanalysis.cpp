/*
 * Searches a route between every ordered pair of nodes and tabulates the number of links on each.
 * runAnalysis sets StartNode and TargetNode, calls FindPath and takes the length of PathList as
 * the hop count, then turns sums and averages into text. FindPath repeatedly expands the node at
 * the back of OpenList, sorts the list and removes that node. Costs, Closed and Predecessor live
 * in the node records, so each search overwrites the last one's and its result has to be read
 * before the next.
 */
#include "directanalysis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>

namespace reference {

using graph::Alignment;
using graph::NodeRecord;
using graph::ResultColumn;
using graph::ResultRow;

// For an offset of (2, 2) the sum is 8 and r is 2; 8 - 4 exceeds 2, so the result is 3.
int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    using u128 = unsigned __int128;
    // Widened before subtracting, because two int32_t coordinates can lie 2^32 - 1 apart; the
    // square of that no longer fits a signed 64-bit integer, hence the 128-bit sum.
    const int64_t dx = int64_t{x1} - x2, dy = int64_t{y1} - y2;
    const u128 sum = static_cast<u128>(static_cast<__int128>(dx) * dx) +
                     static_cast<u128>(static_cast<__int128>(dy) * dy);
    // The root's integer part r from a first guess, corrected in integers.
    u128 r = static_cast<u128>(std::sqrt(static_cast<long double>(sum)));
    while (r * r > sum)
        --r;
    while ((r + 1) * (r + 1) <= sum)
        ++r;
    // The root is nearer r + 1 exactly when sum > (r + 1/2)^2 = r^2 + r + 1/4; it is never
    // a half.
    if (sum - r * r > r)
        ++r;
    constexpr u128 most = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r > most ? most : r);
}

long double roundHalfEven(long double v)
{
    const long double down = std::floor(v);
    const long double rest = v - down;  // exact
    if (rest > 0.5L)
        return down + 1;
    if (rest < 0.5L)
        return down;
    // 2.5 gives 2 and 3.5 gives 4. For -2.5, down is -3 and fmod returns -1, so the test is
    // against 0 and the result is -2.
    return std::fmod(down, 2.0L) == 0 ? down : down + 1;
}

// Where long double is wider than double, 1.375 / f falls just under 137.5 and gives 1.37; exact
// hundredths would tie and go to the even 138. Using 0.01L for f would therefore change results.
double RoundTo2(double v)
{
    // The double nearest one hundredth, a little above it.
    const long double f = 0.01;
    return static_cast<double>(roundHalfEven(static_cast<long double>(v) / f) * f);
}

std::string integerText(int64_t v)
{
    if (v == 0)
        return "0";
    // Negating as unsigned also covers INT64_MIN, which has no positive int64_t counterpart.
    uint64_t rest = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    std::string digits;
    for (; rest != 0; rest /= 10)
        digits += static_cast<char>('0' + rest % 10);
    if (v < 0)
        digits += '-';
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::string fractionText(double v, const std::string& decimalSeparator)
{
    std::ostringstream s;
    // The classic locale guarantees the '.' that is looked for below, whatever the global locale
    // is; a whole number has none, so 2 stays "2".
    s.imbue(std::locale::classic());
    s.precision(15);
    s << v;
    std::string text = s.str();
    const auto point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

int CompareFDescending(const NodeRecord* a, const NodeRecord* b)
{
    if (b->F > a->F)
        return 1;
    if (b->F == a->F)
        return 0;
    return -1;
}

namespace {

// Both bounds are inclusive. The order of equal F values matters, since the node at the back is
// expanded next: both scans stop at equal values and swap them, so a list of two nodes with the
// same F comes out reversed. Another sort could lead to other routes.
void quickSort(NodeRefList& list, int l, int r)
{
    int i;
    do {
        i = l;
        int j = r;
        // The pivot is a node, not a position: it stays the same while swaps move it.
        const NodeRecord* p = list[static_cast<size_t>((l + r) >> 1)];
        do {
            while (reference::CompareFDescending(list[static_cast<size_t>(i)], p) < 0)
                ++i;
            while (reference::CompareFDescending(list[static_cast<size_t>(j)], p) > 0)
                --j;
            if (i <= j) {
                std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j)
            quickSort(list, l, j);
        l = i;
    } while (i < r);
}

}  // namespace

void SortOpenList(NodeRefList& list)
{
    if (!list.empty())
        quickSort(list, 0, static_cast<int>(list.size()) - 1);
}

// Predecessor keeps its old value: ExpandNode sets it when it opens a node, before FindPath
// follows it.
void PathSearch::ResetSearch()
{
    OpenList = NodeRefList();
    PathList = NodeRefList();
    for (int32_t i = 0; i < nodes_.count(); ++i) {
        NodeRecord& n = nodes_[i];
        n.F = 0;
        n.G = 0;
        n.H = 0;
        n.Closed = false;
    }
}

namespace {
// 32-bit sums wrap instead of overflowing, as the fields are 32-bit.
int32_t add32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

void PathSearch::ScoreNode(NodeRecord& cur, NodeRecord& nb)
{
    nb.G = add32(reference::Distance(cur.CenterX, cur.CenterY, nb.CenterX, nb.CenterY), cur.G);
    nb.H = reference::Distance(TargetNode->CenterX, TargetNode->CenterY, nb.CenterX, nb.CenterY);
    nb.F = add32(nb.G, nb.H);
}

void PathSearch::ExpandNode(NodeRecord& cur)
{
    const size_t count = cur.Edges.size();
    for (size_t e = 0; e < count; ++e) {
        NodeRecord& nb = nodes_[cur.Edges[e].Target];
        if (nb.Closed)
            continue;
        const bool open = std::find(OpenList.begin(), OpenList.end(), &nb) != OpenList.end();
        if (!open) {
            ScoreNode(cur, nb);
            nb.Predecessor = &cur;
            OpenList.push_back(&nb);
            // Found as soon as the target is opened, not when it is expanded, so the route is the
            // first one reached and not necessarily the cheapest.
            if (&nb == TargetNode)
                PathFound = true;
        } else {
            const int32_t oldG = nb.G, oldH = nb.H, oldF = nb.F;
            ScoreNode(cur, nb);
            if (oldG < nb.G) {
                nb.G = oldG;
                nb.H = oldH;
                nb.F = oldF;
            } else {
                // An equal cost hands the node over to the node now expanded.
                nb.Predecessor = &cur;
            }
        }
    }
}

void PathSearch::FindPath()
{
    if (StartNode == nullptr)
        return;
    PathFound = false;
    ResetSearch();
    OpenList.push_back(StartNode);
    while (!OpenList.empty() && !PathFound) {
        NodeRecord* cur = OpenList.back();
        cur->Closed = true;
        ExpandNode(*cur);
        // cur stays in the list through the sort, as its presence can affect how equal F values
        // are ordered; the sort may move it, so it is looked up again for removal.
        reference::SortOpenList(OpenList);
        OpenList.erase(std::find(OpenList.begin(), OpenList.end(), cur));
    }
    if (PathFound) {
        // Runs from the target back and leaves out the start, so the list's size is the number of
        // links: 0 to 1 to 2 gives {2, 1}, two hops.
        for (NodeRecord* n = TargetNode; n != StartNode; n = n->Predecessor)
            PathList.push_back(n);
    }
}

void PathSearch::clear()
{
    OpenList = NodeRefList();
    PathList = NodeRefList();
    StartNode = nullptr;
    TargetNode = nullptr;
}

namespace {

// Extended-precision quotient, stored as a double.
double average(int64_t sum, int64_t count)
{
    return static_cast<double>(static_cast<long double>(sum) / static_cast<long double>(count));
}

}  // namespace

void runAnalysis(graph::Nodes& nodes, PathSearch& search, graph::ResultTable& table,
                 const std::string& decimalSeparator, const graph::AnalysisHooks& hooks)
{
    table.clear();
    table.Columns.push_back({"von - nach ->", Alignment::Center, ResultColumn::SizeToHeader});
    search.PathFound = false;
    int64_t sumHops = 0;
    int64_t sumReach = 0;

    const int32_t n = nodes.count();
    if (n < 2)
        return;

    for (int32_t k = 0; k < n; ++k) {
        NodeRecord& start = nodes[k];
        search.StartNode = &start;
        table.Columns.push_back({integerText(k), Alignment::Left, ResultColumn::SizeToHeader});
        ResultRow& row = table.Rows.emplace_back();
        row.Caption = integerText(k);
        row.SubItems.reserve(static_cast<size_t>(n) + 2);
        start.Results.assign(static_cast<size_t>(n) + 1, 0);
        int64_t reach = 0;
        for (int32_t j = 0; j < n; ++j) {
            int32_t hops = 0;
            if (j != k) {
                search.TargetNode = &nodes[j];
                search.FindPath();
                if (hooks.afterSearch)
                    hooks.afterSearch();
                // An unreachable target leaves PathList empty, which gives 0 hops and keeps it out
                // of reach, and so out of the average.
                hops = static_cast<int32_t>(search.PathList.size());
                if (hops > 0)
                    ++reach;
            }
            row.SubItems.push_back(integerText(hops));
            start.Results[static_cast<size_t>(j)] = hops;
            start.Results[static_cast<size_t>(n)] += hops;
        }
        const int32_t rowSum = start.Results[static_cast<size_t>(n)];
        row.SubItems.push_back(integerText(rowSum));
        sumHops += rowSum;
        const double avg = reach >= 1 ? average(rowSum, reach) : 0.0;
        sumReach += reach;
        row.SubItems.push_back(fractionText(RoundTo2(avg), decimalSeparator));
        if (hooks.afterRow)
            hooks.afterRow(start);
    }
    table.Columns.push_back({"Summe", Alignment::Center, ResultColumn::SizeToHeader});
    table.Columns.push_back({"dLänge", Alignment::Center, ResultColumn::SizeToHeader});

    ResultRow& totals = table.Rows.emplace_back();
    totals.SubItems.assign(static_cast<size_t>(n), "-");
    totals.SubItems.push_back(integerText(sumHops));
    // Weighted by reached targets, not a mean of the row averages: rows of 3 hops over 2 targets
    // and 1 hop over 1 give 4 / 3, so 1.33 and not 1.25.
    const double overall = sumReach >= 1 ? average(sumHops, sumReach) : 0.0;
    totals.SubItems.push_back(fractionText(RoundTo2(overall), decimalSeparator));
}

}  // namespace reference

