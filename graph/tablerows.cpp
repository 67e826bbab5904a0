/*
 * Turns hop counts into table texts and keeps two running sums, hops and reached targets, from
 * which the totals row is made. row() adds to them at each call, so a start given twice counts
 * twice, and totals() belongs after the last row.
 */
#include "tablerows.h"

#include "average.h"
#include "numbertext.h"

#include <utility>

namespace graph {

TableRows::TableRows(int32_t nodes, std::string decimalSeparator)
    : nodes_(nodes), separator_(std::move(decimalSeparator))
{
}

std::vector<ResultColumn> TableRows::columns() const
{
    std::vector<ResultColumn> columns{{"von - nach ->", Alignment::Center, ResultColumn::SizeToHeader}};
    if (nodes_ < 2)
        return columns;
    for (int32_t k = 0; k < nodes_; ++k)
        columns.push_back({integerText(k), Alignment::Left, ResultColumn::SizeToHeader});
    columns.push_back({"Summe", Alignment::Center, ResultColumn::SizeToHeader});
    columns.push_back({"dLänge", Alignment::Center, ResultColumn::SizeToHeader});
    return columns;
}

ResultRow TableRows::row(int32_t start, std::span<const int32_t> hops)
{
    ResultRow row;
    row.Caption = integerText(start);
    row.SubItems.reserve(static_cast<size_t>(nodes_) + 2);
    // 32 bits, as the row sum is kept in the node's Results.
    int32_t rowSum = 0;
    // Hops of 0 add nothing to the sum and are left out of the average: for start 0, hops 0, 1, 2,
    // 0 give the sum 3 over 2 reached targets.
    int64_t reach = 0;
    for (int32_t j = 0; j < nodes_; ++j) {
        const int32_t h = j == start ? 0 : hops[static_cast<size_t>(j)];
        if (h > 0)
            ++reach;
        rowSum += h;
        row.SubItems.push_back(integerText(h));
    }
    row.SubItems.push_back(integerText(rowSum));
    sumHops_ += rowSum;
    sumReach_ += reach;
    // A start that reaches nothing shows 0 instead of dividing by zero.
    const double avg = reach >= 1 ? average(rowSum, reach) : 0.0;
    row.SubItems.push_back(fractionText(RoundTo2(avg), separator_));
    return row;
}

ResultRow TableRows::totals() const
{
    ResultRow totals;
    totals.SubItems.assign(static_cast<size_t>(nodes_), "-");
    totals.SubItems.push_back(integerText(sumHops_));
    // Taken from the sums, not from the row averages: rows of 3 hops over 2 targets and 1 over 1
    // give 4 over 3.
    const double overall = sumReach_ >= 1 ? average(sumHops_, sumReach_) : 0.0;
    totals.SubItems.push_back(fractionText(RoundTo2(overall), separator_));
    return totals;
}

}  // namespace graph
