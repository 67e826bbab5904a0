/*
 * Checks the CSV export of result tables against exact expected text. Tables come either from a
 * real analysis of a small network or from hand-made captions and rows, and one parameterised test
 * compares each export with its string, including the CRLF after every record.
 */
#include "document/tablecsv.h"
#include "graph/analysis.h"

#include <gtest/gtest.h>

namespace {

// The separator is the decimal sign, not the field delimiter: in a chain of three, node 0 sums
// 0+1+2=3 over two others, giving 1,5, which needs quotes, or 1.5, which doesn't.
graph::ResultTable analysed(int nodes, const std::vector<std::pair<int, int>>& links, const std::string& separator)
{
    graph::Nodes graph;
    for (int i = 0; i < nodes; ++i)
        graph.add(100 + 40 * i, 100);
    for (auto [a, b] : links)
        graph.Connect(a, b);
    graph::PathSearch search(graph);
    graph::ResultTable table;
    graph::runAnalysis(graph, search, table, separator);
    return table;
}

struct CsvCase {
    const char* name;
    graph::ResultTable table;
    std::string csv;
};

// googletest finds this by argument-dependent lookup, so it must stay in CsvCase's namespace.
void PrintTo(const CsvCase& c, std::ostream* out) { *out << c.name; }

class TableCsv : public ::testing::TestWithParam<CsvCase> {};

TEST_P(TableCsv, IsTheListViewsTextsAsRfc4180)
{
    EXPECT_EQ(document::tableCsv(GetParam().table).toStdString(), GetParam().csv);
}

// Four captions fix the record width: "kurz" is padded with two empty fields, and the fourth
// sub-item of "lang" is dropped.
graph::ResultTable custom()
{
    graph::ResultTable t;
    t.Columns = {{"a,b"}, {"say \"hi\""}, {"zwei\nZeilen"}, {"dLänge"}};
    t.Rows = {{"", {"x", "", " leading space"}}, {"kurz", {"1"}}, {"lang", {"1", "2", "3", "nicht gezeigt"}}};
    return t;
}

// Case names become test name suffixes, so they must be unique, using only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableCsv,
    ::testing::Values(
        CsvCase{"no_nodes_only_the_first_caption", analysed(0, {}, ","), "von - nach ->\r\n"},
        CsvCase{"two_linked_nodes", analysed(2, {{0, 1}}, ","),
                "von - nach ->,0,1,Summe,dLänge\r\n0,0,1,1,1\r\n1,1,0,1,1\r\n,-,-,2,1\r\n"},
        CsvCase{"chain_of_three_with_a_comma_quoted", analysed(3, {{0, 1}, {1, 2}}, ","),
                "von - nach ->,0,1,2,Summe,dLänge\r\n0,0,1,2,3,\"1,5\"\r\n1,1,0,1,2,1\r\n2,2,1,0,3,\"1,5\"\r\n"
                ",-,-,-,8,\"1,33\"\r\n"},
        CsvCase{"chain_of_three_with_a_point", analysed(3, {{0, 1}, {1, 2}}, "."),
                "von - nach ->,0,1,2,Summe,dLänge\r\n0,0,1,2,3,1.5\r\n1,1,0,1,2,1\r\n2,2,1,0,3,1.5\r\n"
                ",-,-,-,8,1.33\r\n"},
        CsvCase{"quotes_commas_line_breaks_and_short_or_long_rows", custom(),
                "\"a,b\",\"say \"\"hi\"\"\",\"zwei\nZeilen\",dLänge\r\n"
                ",x,, leading space\r\nkurz,1,,\r\nlang,1,2,3\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
