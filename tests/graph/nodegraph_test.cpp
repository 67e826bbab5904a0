#include "graph/analysis.h"
#include "graph/numbertext.h"

#include <gtest/gtest.h>

using namespace graph;

TEST(Smoke, chainOfThree)
{
    Nodes nodes;
    nodes.add(0, 0);
    nodes.add(50, 0);
    nodes.add(100, 0);
    nodes.Connect(0, 1);
    nodes.Connect(1, 2);
    PathSearch search(nodes);
    ResultTable table;
    runAnalysis(nodes, search, table, ",");
    ASSERT_EQ(table.Rows.size(), 4u);
    EXPECT_EQ(table.Rows[0].SubItems, (std::vector<std::string>{"0", "1", "2", "3", "1,5"}));
    EXPECT_EQ(table.Rows[3].SubItems, (std::vector<std::string>{"-", "-", "-", "8", "1,33"}));
    EXPECT_EQ(fractionText(RoundTo2(1.375), "."), "1.37");
    EXPECT_EQ(fractionText(RoundTo2(47.0/40), "."), "1.18");
}
