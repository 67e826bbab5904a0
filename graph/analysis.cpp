#include "analysis.h"

#include "numbertext.h"

namespace graph {

namespace {

// Extended-precision quotient, stored as a double.
double average(int64_t sum, int64_t count)
{
    return static_cast<double>(static_cast<long double>(sum) / static_cast<long double>(count));
}

}  // namespace

void runAnalysis(Nodes& nodes, PathSearch& search, ResultTable& table,
                 const std::string& decimalSeparator, const AnalysisHooks& hooks)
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
    const double overall = sumReach >= 1 ? average(sumHops, sumReach) : 0.0;
    totals.SubItems.push_back(fractionText(RoundTo2(overall), decimalSeparator));
}

}  // namespace graph
