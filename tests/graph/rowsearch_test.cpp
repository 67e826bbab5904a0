// Rows searched one at a time, in any order and on any searcher, and counted into the table
// and the figures row by row, give exactly the analysis's table and figures: what a program
// that hands rows out to other machines relies on.
#include "graph/rowsearch.h"

#include "graph/analysis.h"
#include "graph/figures.h"
#include "graph/figurestally.h"
#include "graph/tablerows.h"
#include "tests/support/randomnetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace graph;

namespace {

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores, and no duplicates.
struct Shape {
    std::string name;
    testsupport::NetworkShape shape;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shape;
// without it a failure would print raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class RowSearchTest : public testing::TestWithParam<Shape> {};

TEST_P(RowSearchTest, rowsInAnyOrderGiveTheAnalysis)
{
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Nodes nodes;
        testsupport::makeNetwork(nodes, GetParam().shape, seed);
        const int32_t n = nodes.count();

        ResultTable expected;
        PathSearch search(nodes);
        ASSERT_TRUE(runAnalysis(nodes, search, expected, ","));
        const Figures expectedFigures = computeFigures(nodes);

        RowSearch rows(nodes, 3);
        std::vector<int32_t> order(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k)
            order[static_cast<size_t>(k)] = k;
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));
        // Indexed by node, not by position in the shuffle, so the table below can read in
        // ascending order what was searched in any order.
        std::vector<std::vector<int32_t>> hops(static_cast<size_t>(n), std::vector<int32_t>(static_cast<size_t>(n)));
        FiguresTally tally(nodes);
        for (size_t i = 0; i < order.size(); ++i) {
            const int32_t k = order[i];
            // The shuffled position picks the searcher, so which of the three gets a node varies
            // with the seed: of 40 rows, searcher 0 takes 14 and the others 13 each. A failed row
            // ends the test here, before it could be tallied.
            ASSERT_TRUE(rows.searchRow(static_cast<int>(i % 3), k, hops[static_cast<size_t>(k)], nullptr, nullptr));
            tally.addRow(k, hops[static_cast<size_t>(k)]);
        }
        EXPECT_EQ(tally.figures(), expectedFigures);

        TableRows text(n, ",");
        ResultTable table;
        table.Columns = text.columns();
        for (int32_t k = 0; k < n; ++k)
            table.Rows.push_back(text.row(k, hops[static_cast<size_t>(k)]));
        table.Rows.push_back(text.totals());
        EXPECT_EQ(table, expected);
    }
}

// `set` runs on top of the defaults of NetworkShape and the node count, so each case names only
// what it changes.
testsupport::NetworkShape shape(int nodes, auto set)
{
    testsupport::NetworkShape s;
    s.nodes = nodes;
    set(s);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RowSearchTest,
    testing::Values(
        Shape{"linksThatIgnoreTheDrawing", shape(40, [](auto& s) { s.randomLinksPerNode = 1.5; })},
        Shape{"partsLoneNodesAndDuplicates", shape(45, [](auto& s) {
                  // About 7 of the 45 nodes get no links, and about one link in five is made a
                  // second time from its other end.
                  s.isolatedShare = 0.15;
                  s.duplicateShare = 0.2;
              })},
        Shape{"latticeOfEqualEstimates", shape(36, [](auto& s) { s.lattice = true; })}),
    [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

}  // namespace
