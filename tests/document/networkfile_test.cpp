/*
 * Checks what network files give when written, read and refused. Generated networks go through the
 * writer and the reader and must come back the same down to the analysis table; written-out texts
 * of many formats go through read() and are compared as pixel networks, as links and loop counts,
 * as labels or as the wording of an error. These texts stand in case lists, each run by one
 * parameterised test, so a new format or fault is mostly a new entry. Tests on real files work in
 * their own temporary folder, and the one that changes process-wide settings puts them back.
 */
#include "document/networkfile.h"
#include "document/networkopening.h"
#include "graph/analysis.h"
#include "graphmltext.h"
#include "tests/support/randomnetwork.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

using document::Network;
using graphmltext::cellsData;
using graphmltext::edge;
using graphmltext::node;
using graphmltext::read;

namespace {

// Takes the generator by reference, so a second call with the same one would give other cells.
// Both ends of 0 to 255 can occur, which are also the limits the reader accepts.
std::vector<int32_t> randomCells(std::mt19937& rng)
{
    std::uniform_int_distribution<int32_t> value(0, 255);
    std::vector<int32_t> cells(document::CellCount);
    for (int32_t& c : cells)
        c = value(rng);
    return cells;
}

// The route search is built on the nodes it is given, so they must be filled before this is
// called. Comparing the tables of two networks shows whether the analysis sees any difference
// between them.
graph::ResultTable analysed(graph::Nodes& nodes)
{
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    graph::runAnalysis(nodes, search, table, ",");
    return table;
}

// Everything a reopened network must give back: bounds, centres, sizes, every Edges entry
// in order, the link list, and the analysis table.
void expectSameNetwork(graph::Nodes& before, graph::Nodes& after)
{
    // Fatal, because the loop below reads after[i] for each index of before; with fewer nodes it
    // would run past the end.
    ASSERT_EQ(before.count(), after.count());
    for (int32_t i = 0; i < before.count(); ++i) {
        // Values are compared with EXPECT, so one run lists each field that differs in a node, not
        // just the first. Left and Top are compared next to the centre, as an odd size could shift
        // one against the other in rounding.
        const graph::NodeRecord& a = before[i];
        const graph::NodeRecord& b = after[i];
        EXPECT_EQ(a.Left, b.Left) << "node " << i;
        EXPECT_EQ(a.Top, b.Top) << "node " << i;
        EXPECT_EQ(a.Size, b.Size) << "node " << i;
        EXPECT_EQ(a.CenterX, b.CenterX) << "node " << i;
        EXPECT_EQ(a.CenterY, b.CenterY) << "node " << i;
        // The number is compared with the index, not with the old network, so the reader must have
        // kept the nodes in document order.
        EXPECT_EQ(b.Number, i);
        // Entries are compared by place, so their order counts too, not just which neighbours a
        // node has. The sizes must agree first, as e indexes both lists.
        ASSERT_EQ(a.Edges.size(), b.Edges.size()) << "node " << i;
        for (size_t e = 0; e < a.Edges.size(); ++e) {
            EXPECT_EQ(a.Edges[e].Target, b.Edges[e].Target) << "node " << i << " entry " << e;
            EXPECT_EQ(a.Edges[e].Length, b.Edges[e].Length) << "node " << i << " entry " << e;
        }
    }
    EXPECT_EQ(before.links(), after.links());
    EXPECT_EQ(analysed(before), analysed(after));
}

// One kind of network for the round trip; the seeds vary within the test. The name also becomes
// part of the test's name, so it has to be unique and made of letters, digits and underscores.
struct ShapeCase {
    const char* name;
    testsupport::NetworkShape shape;
};

void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class RoundTrip : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RoundTrip, SavedAndOpenedGivesTheSameNetworkCellsAndTable)
{
    // Twelve networks of each shape. The seed goes to makeNetwork as it is and to the cells
    // multiplied by 7919, so the two generators start from different states.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed * 7919u);
        graph::Nodes before;
        testsupport::makeNetwork(before, GetParam().shape, seed);
        const std::vector<int32_t> cells = randomCells(rng);

        // Written to bytes and read from them without a file in between, so a failure here lies in
        // the format and not in the saving or opening of files.
        const QByteArray bytes = graphmltext::written(document::fromGraph(before, cells));
        const document::ReadResult result = read(bytes);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        // The cells are compared here because they are not part of the graph that
        // expectSameNetwork looks at.
        EXPECT_EQ(graphmltext::pixels(result).cells, cells);
        graph::Nodes after;
        document::toGraph(graphmltext::pixels(result), after);
        expectSameNetwork(before, after);
        // expectSameNetwork can fail without ending this test, so the loop asks and stops at the
        // first bad seed; the trace names it, and the other seeds do not bury it in messages.
        if (HasFailure())
            return;
    }
}

// Lets a case in the list name just what is special about it: duplicates, isolated nodes, random
// sizes and the lattice default to none.
ShapeCase shape(const char* name, int nodes, int neighbours, double duplicates = 0.0,
                double isolated = 0.0, bool randomSizes = false, bool lattice = false)
{
    testsupport::NetworkShape s;
    s.nodes = nodes;
    s.neighbours = neighbours;
    s.duplicateShare = duplicates;
    s.isolatedShare = isolated;
    s.randomSizes = randomSizes;
    s.lattice = lattice;
    return {name, s};
}

// The list starts with the smallest networks, where lists are empty or hold one entry, and then
// varies one trait at a time. The lattice gives equal distances, where a changed order of nodes or
// links could pick another of several equally long routes.
INSTANTIATE_TEST_SUITE_P(
    Networks, RoundTrip,
    ::testing::Values(shape("no_nodes", 0, 0), shape("one_node", 1, 0), shape("two_nodes_unlinked", 2, 0),
                      shape("sparse_with_isolated_nodes", 30, 1, 0.0, 0.3),
                      shape("odd_and_even_sizes_15_to_200", 25, 2, 0.0, 0.0, true),
                      shape("duplicate_links", 30, 3, 0.5),
                      shape("lattice_with_equal_distances", 40, 3, 0.2, 0.1, true, true),
                      shape("dense", 60, 6, 0.1)),
    [](const auto& info) { return std::string(info.param.name); });

// The same round trip over a real file, whose name holds spaces and an umlaut: it fails if the
// path is converted to a narrower encoding on the way to saving or opening.
TEST(RoundTripThroughFile, SaveThenOpenGivesTheNetworkBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Netz mit Ümlaut.graphml"));
    graph::Nodes before;
    testsupport::NetworkShape shape;
    shape.nodes = 40;
    shape.neighbours = 3;
    shape.randomSizes = true;
    shape.duplicateShare = 0.2;
    testsupport::makeNetwork(before, shape, 99);
    std::mt19937 rng(5);
    const std::vector<int32_t> cells = randomCells(rng);

    QString error;
    // Fatal, as the rest reads the file this call leaves behind.
    ASSERT_TRUE(document::saveNetworkFile(document::fromGraph(before, cells), path, &error))
        << error.toStdString();
    const document::ReadResult result = document::readNetworkFile(path);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(graphmltext::pixels(result).cells, cells);
    graph::Nodes after;
    document::toGraph(graphmltext::pixels(result), after);
    expectSameNetwork(before, after);
}

// Looks at the text itself. A round trip alone would also pass if writer and reader shared the
// same mistake, while other programs depend on these declarations, ids and the order of elements.
TEST(WrittenFile, IsGraphMlWithDeclaredKeysAndIdsInOrder)
{
    Network network;
    // None of these numbers contains 255, so the count at the end of the test sees the cells
    // alone. The network sets no cells, so the ones written are the start values.
    network.nodes = {{110, 50, 20}, {140, 90, 17}, {-5, 300, 200}};
    network.links = {{0, 1}, {2, 0}, {0, 1}};
    const QString text = QString::fromUtf8(graphmltext::written(network));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"")));
    // The key ids are left out of the search on purpose: readers find a field by its attr.name, so
    // that, its type and its element are what must hold.
    for (const char* declaration : {R"(for="graph" attr.name="cells" attr.type="string")",
                                    R"(for="node" attr.name="x" attr.type="int")",
                                    R"(for="node" attr.name="y" attr.type="int")",
                                    R"(for="node" attr.name="size" attr.type="int")"})
        EXPECT_TRUE(text.contains(QLatin1String(declaration))) << declaration;
    // indexOf gives -1 for a missing text, so the check n0 >= 0 together with the rising order
    // covers all three nodes.
    const qsizetype n0 = text.indexOf(QStringLiteral("<node id=\"n0\">"));
    const qsizetype n1 = text.indexOf(QStringLiteral("<node id=\"n1\">"));
    const qsizetype n2 = text.indexOf(QStringLiteral("<node id=\"n2\">"));
    EXPECT_TRUE(n0 >= 0 && n0 < n1 && n1 < n2);
    // The link 0 to 1 stands first and last in the list, with 2 to 0 between. Searching for it
    // once from the front and once from the back gives two different places around e1 only if both
    // copies were written, in the order of the list.
    const qsizetype e0 = text.indexOf(QStringLiteral("<edge source=\"n0\" target=\"n1\"/>"));
    const qsizetype e1 = text.indexOf(QStringLiteral("<edge source=\"n2\" target=\"n0\"/>"));
    const qsizetype e2 = text.lastIndexOf(QStringLiteral("<edge source=\"n0\" target=\"n1\"/>"));
    EXPECT_TRUE(e0 >= 0 && e0 < e1 && e1 < e2);
    // 500 start values, single spaces.
    EXPECT_TRUE(text.contains(QStringLiteral(">255 255 ")));
    // One for each cell. A missing or extra value changes the count, and so does any other number
    // written with these digits.
    EXPECT_EQ(text.count(QStringLiteral("255")), 500);
}

// Documents other programs may write: fields found by attr.name, whatever the key ids.
struct ReadCase {
    const char* name;
    std::string text;
    Network expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ReadsByAttrName : public ::testing::TestWithParam<ReadCase> {};

// Nodes, links and cells are compared separately, so a failure says which part went wrong.
TEST_P(ReadsByAttrName, GivesTheNetwork)
{
    const document::ReadResult result = read(GetParam().text);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // pixels() rounds and limits what was read, so the expected values are whole: 12.5 becomes 12
    // and 13.5 becomes 14, halves going to the even number. A size of 4 becomes 15 and one of
    // 350.5 becomes 200.
    EXPECT_EQ(graphmltext::pixels(result).nodes, GetParam().expected.nodes);
    // Links hold positions in the node list, not ids. An edge from zwei to Knoten 1 written ahead
    // of both nodes is { 1, 0 }, because Knoten 1 is the first node in the text; the reader
    // therefore has to resolve ends after it knows the nodes.
    EXPECT_EQ(graphmltext::pixels(result).links, GetParam().expected.links);
    EXPECT_EQ(graphmltext::pixels(result).cells, GetParam().expected.cells);
}

// The expected network of a case. Without cells it holds 255 in each, which is what a file that
// says nothing of cells must give.
Network network(std::vector<Network::Node> nodes, std::vector<graph::Nodes::Link> links = {},
                std::vector<int32_t> cells = std::vector<int32_t>(document::CellCount, 255))
{
    Network n;
    n.nodes = std::move(nodes);
    n.links = std::move(links);
    n.cells = std::move(cells);
    return n;
}

std::vector<ReadCase> readCases()
{
    using graphmltext::document;
    // The cells expected where the text takes cellsData with its default value. In that case its
    // key id is swapped by replace(11, 2, "k5"): the text <data key=" is 11 characters long, so
    // the two characters after it are the id.
    std::vector<int32_t> sevens(document::CellCount, 7);
    // Each cell differs from its neighbour, so a value skipped, doubled or moved would show, which
    // equal values could not reveal.
    std::vector<int32_t> counting(document::CellCount);
    std::string countingText;
    for (int i = 0; i < document::CellCount; ++i) {
        counting[static_cast<size_t>(i)] = i % 256;
        // After each 25th value comes a line break, after the others a tab and a space, so 500
        // values fill 20 lines. Value 256 starts again at 0, as i % 256 stays within the range a
        // cell may have.
        countingText += std::to_string(i % 256) + (i % 25 == 24 ? "\n" : "\t ");
    }
    // Boxes given by a corner are turned into centres before rounding. In the yEd case x is
    // 1000.25 + 81 / 2 = 1040.75, so 1041, and y is -2.5 + 40 / 2 = 17.5, so 18; the size is the
    // smaller side, 40. Rounding the corner first would give other pixels. A DOT width of 0.5 inch
    // is 36 points at 72 to the inch.
    return {
        {"key_ids_that_name_other_fields",
         document({R"(<node id="a"><data key="x">5</data><data key="y">30</data><data key="size">6</data></node>)"},
                  R"(<key id="x" for="node" attr.name="y" attr.type="long"/>)"
                  R"(<key id="y" for="node" attr.name="size" attr.type="long"/>)"
                  R"(<key id="size" for="node" attr.name="x" attr.type="long"/>)"),
         network({{6, 5, 30}})},
        {"keys_in_another_order_and_data_in_another_order",
         document({R"(<node id="a"><data key="k9">40</data><data key="k1">-3</data><data key="k0">7</data></node>)",
                   cellsData(document::CellCount).replace(11, 2, "k5")},
                  R"(<key id="k9" for="node" attr.name="size" attr.type="int"/>)"
                  R"(<key id="k5" for="graph" attr.name="cells" attr.type="string"/>)"
                  R"(<key id="k1" for="node" attr.name="y" attr.type="int"/>)"
                  R"(<key id="k0" for="node" attr.name="x" attr.type="int"/>)"),
         network({{7, -3, 40}}, {}, sevens)},
        {"keys_for_all_elements_or_without_for",
         document({R"(<node id="a"><data key="p">1</data><data key="q">2</data></node>)"},
                  R"(<key id="p" for="all" attr.name="x" attr.type="int"/><key id="q" attr.name="y" attr.type="int"/>)"),
         network({{1, 2, 20}})},
        {"a_key_for_edges_is_not_the_node_field",
         document({R"(<node id="a"><data key="ex">1</data><data key="nx">8</data><data key="d2">2</data></node>)"},
                  graphmltext::standardKeys +
                      R"(<key id="ex" for="edge" attr.name="x" attr.type="int"/>)"
                      R"(<key id="nx" for="node" attr.name="x" attr.type="int"/>)"),
         network({{8, 2, 20}})},
        {"defaults_declared_by_the_keys",
         document({R"(<node id="a"><data key="x">1</data></node>)", R"(<node id="b"><data key="y">9</data></node>)"},
                  R"(<key id="x" for="node" attr.name="x" attr.type="int"><default>100</default></key>)"
                  R"(<key id="y" for="node" attr.name="y" attr.type="int"><default>200</default></key>)"
                  R"(<key id="s" for="node" attr.name="size" attr.type="int"><default>33</default></key>)"),
         network({{1, 200, 33}, {100, 9, 33}})},
        {"missing_size_is_20_and_missing_cells_the_start_value",
         document({node("a", "3", "4"), node("b", "5", "6", "199")}), network({{3, 4, 20}, {5, 6, 199}})},
        {"directed_graph_edges_before_nodes_and_ids_of_any_form",
         document({edge("zwei", "Knoten 1"), edge("Knoten 1", "zwei"), node("Knoten 1", "0", "0"),
                   node("zwei", "10", "0")},
                  graphmltext::standardKeys, R"(id="G" edgedefault="directed")"),
         network({{0, 0, 20}, {10, 0, 20}}, {{1, 0}, {0, 1}})},
        {"no_edgedefault",
         document({node("a", "0", "0"), node("b", "1", "1"), edge("a", "b")}, graphmltext::standardKeys, ""),
         network({{0, 0, 20}, {1, 1, 20}}, {{0, 1}})},
        {"duplicate_links_kept_in_document_order",
         document({node("a", "0", "0"), node("b", "1", "1"), node("c", "2", "2"), edge("a", "b"), edge("c", "a"),
                   edge("b", "a"), edge("a", "b")}),
         network({{0, 0, 20}, {1, 1, 20}, {2, 2, 20}}, {{0, 1}, {2, 0}, {1, 0}, {0, 1}})},
        {"foreign_elements_descriptions_ports_and_unknown_data_skipped",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:y="http://www.yworks.com/xml/graphml">
<desc>Beschreibung</desc>
<key id="d1" for="node" attr.name="x" attr.type="int"/><key id="d2" for="node" attr.name="y" attr.type="int"/>
<key id="g" for="node" yfiles.type="nodegraphics"/>
<graph id="G" edgedefault="undirected"><desc>Netz</desc>
<node id="a"><port name="p"/><data key="g"><y:ShapeNode><y:Geometry x="1" y="2"/></y:ShapeNode></data>
<data key="undeclared">x</data><data key="d1">4</data><data key="d2">5</data></node>
<node id="b"><data key="d1">6</data><data key="d2">7</data></node>
<edge id="e0" source="a" target="b" directed="true"><data key="g">text</data></edge>
</graph></graphml>)",
         network({{4, 5, 20}, {6, 7, 20}}, {{0, 1}})},
        {"white_space_around_numbers_and_cells_over_many_lines",
         document({R"(<node id="a"><data key="d1"> +12 </data><data key="d2">
-7
</data><data key="d3">	15 </data></node>)",
                   "<data key=\"d0\">\n" + countingText + "</data>"}),
         network({{12, -7, 15}}, {}, counting)},
        {"coordinates_at_the_limits",
         document({node("a", "-100000", "100000"), node("b", "100000", "-100000", "200")}),
         network({{-100000, 100000, 20}, {100000, -100000, 200}})},
        {"decimals_and_exponents_of_any_type_rounded_halves_to_even",
         document({R"(<node id="a"><data key="x">12.5</data><data key="y">13.5</data><data key="s">20.0</data></node>)",
                   R"(<node id="b"><data key="x">-2.5</data><data key="y">1.25e2</data><data key="s">17.5</data></node>)",
                   R"(<node id="c"><data key="x"> +0.49999 </data><data key="y">-7.5E-1</data><data key="s">4</data></node>)",
                   R"(<node id="d"><data key="x">1e3</data><data key="y">0</data><data key="s">350.5</data></node>)"},
                  R"(<key id="x" for="node" attr.name="x" attr.type="double"/>)"
                  R"(<key id="y" for="node" attr.name="y" attr.type="float"/>)"
                  R"(<key id="s" for="node" attr.name="size" attr.type="string"/>)"),
         network({{12, 14, 20}, {-2, 125, 18}, {0, -1, 15}, {1000, 0, 200}})},
        {"graphml_without_its_namespace",
         R"(<?xml version="1.0"?>
<graphml><key id="x" for="node" attr.name="x" attr.type="long"/><key id="y" for="node" attr.name="y" attr.type="long"/>
<graph edgedefault="undirected"><node id="a"><data key="x">3</data><data key="y">4</data></node>
<node id="b"><data key="x">30</data><data key="y">40</data></node><edge source="b" target="a"/></graph></graphml>)",
         network({{3, 4, 20}, {30, 40, 20}}, {{1, 0}})},
        {"yed_geometry_centre_before_rounding_size_from_the_smaller_side",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:y="http://www.yworks.com/xml/graphml">
  <key for="node" id="d6" yfiles.type="nodegraphics"/>
  <graph edgedefault="directed" id="G">
    <node id="n0"><data key="d6"><y:ShapeNode><y:Geometry height="30.0" width="30.0" x="-15.0" y="-15.0"/>
      <y:Fill color="#FFCC00" transparent="false"/><y:NodeLabel>A</y:NodeLabel><y:Shape type="ellipse"/></y:ShapeNode></data></node>
    <node id="n1"><data key="d6"><y:GenericNode configuration="com.yworks.flowchart.process">
      <y:Geometry height="40.0" width="81.0" x="1000.25" y="-2.5"/></y:GenericNode></data></node>
    <node id="n2"><data key="d6"><y:ShapeNode><y:Geometry height="9" width="300" x="0.5" y="10"/></y:ShapeNode></data></node>
    <edge id="e0" source="n0" target="n1"><data key="d6"><y:PolyLineEdge/></data></edge>
    <edge id="e1" source="n2" target="n0"/>
  </graph>
</graphml>)",
         network({{0, 0, 30}, {1041, 18, 40}, {150, 14, 15}}, {{0, 1}, {2, 0}})},
        {"yfiles_for_html_rectd",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:y="http://www.yworks.com/xml/yfiles-common/3.0"
 xmlns:x="http://www.yworks.com/xml/yfiles-common/markup/3.0">
 <key id="d0" for="node" attr.name="NodeLayout" y:attr.uri="http://www.yworks.com/xml/yfiles-common/1.0/NodeLayout"/>
 <graph id="G" edgedefault="directed">
  <node id="n0"><data key="d0"><y:RectD X="105" Y="-20" Width="30" Height="30"/></data></node>
  <node id="n1"><data key="d0"><y:RectD X="-20.5" Y="40.5" Width="60" Height="200"/></data></node>
  <edge id="e0" source="n1" target="n0"/>
 </graph>
</graphml>)",
         network({{120, -5, 30}, {10, 140, 60}}, {{1, 0}})},
        {"our_x_and_y_before_a_drawing_tools_box",
         document({R"(<node id="a"><data key="d1">7</data><data key="d2">8</data><data key="g"><y:ShapeNode )"
                   R"(xmlns:y="http://www.yworks.com/xml/graphml"><y:Geometry x="100" y="100" width="40" height="40"/>)"
                   R"(</y:ShapeNode></data></node>)"},
                  graphmltext::standardKeys + R"(<key id="g" for="node" yfiles.type="nodegraphics"/>)"),
         network({{7, 8, 40}})},
        {"gexf_of_gephi_viz_position_and_size",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<gexf xmlns="http://gexf.net/1.3" xmlns:viz="http://gexf.net/1.3/viz" version="1.3">
  <meta><creator>Gephi</creator></meta>
  <graph defaultedgetype="undirected" mode="static">
    <attributes class="node"><attribute id="0" title="w" type="double"/></attributes>
    <nodes>
      <node id="a" label="A"><attvalues><attvalue for="0" value="1"/></attvalues>
        <viz:size value="10.0"/><viz:position x="-12.5" y="40.5" z="0.0"/><viz:color r="1" g="2" b="3"/></node>
      <node id="b" label="B"><viz:position x="3.5" y="-2.25"/><viz:size value="100"/></node>
      <node id="c"><viz:position x="1e2" y="0"/></node>
    </nodes>
    <edges><edge id="0" source="b" target="a" weight="2.0"/><edge id="1" source="a" target="c"/>
      <edge id="2" source="b" target="a"/></edges>
  </graph>
</gexf>)",
         network({{-12, 40, 15}, {4, -2, 100}, {100, 0, 20}}, {{1, 0}, {0, 2}, {1, 0}})},
        {"gexf_1_2draft_namespace",
         R"(<?xml version="1.0"?><gexf xmlns="http://www.gexf.net/1.2draft" xmlns:viz="http://www.gexf.net/1.2draft/viz">
<graph><nodes><node id="0"><viz:position x="5" y="6"/></node></nodes></graph></gexf>)",
         network({{5, 6, 20}})},
        {"gml_of_several_tools_with_comments_keys_and_strings",
         R"(# written by hand in the shape Gephi, igraph and yEd write
Creator "yEd Version 3.x [test]"
Version 2
graph
[
  hierarchic 1
  directed 0
  node [ id 0 label "null [0]" graphics [ x 100.5 y -20.0 w 30.0 h 40.0 type "ellipse" fill "#FFCC00" ] ]
  node
  [
    id 7
    graphics
    [
      x 1.5e1
      y 0
    ]
    LabelGraphics [ text "sieben" x 99 ]
  ]
  node [ id 3 graphics [ y 3 x 3 w 250 ] ]
  edge [ source 7 target 0 graphics [ fill "#000000" ] ]
  edge [ source 0 target 3 ]
  edge [ target 0 source 7 ]
]
)",
         network({{100, -20, 30}, {15, 0, 20}, {3, 3, 200}}, {{1, 0}, {0, 2}, {1, 0}})},
        {"dot_nodes_as_the_library_makes_them_edges_in_document_order",
         R"(// drawn by hand, as neato -n takes it
strict graph "Netz" {
  graph [bb="0,0,500,400"];
  node [shape=circle];
  b [pos="100.5,20!", width=0.5, height="1"];
  a -- b [pos="1,1 2,2"];
  subgraph cluster_x { c [pos="3,4,0"]; a [pos="-2.5,7.5"]; }
  c -- a; b -- c;
}
)",
         network({{100, 20, 36}, {-2, 8, 20}, {3, 4, 20}}, {{1, 0}, {2, 1}, {0, 2}})},
        {"dot_digraph_duplicate_edges_kept",
         "digraph { a [pos=\"0,0\"]; b [pos=\"10,0\"]; a -> b; b -> a; a -> b }",
         network({{0, 0, 20}, {10, 0, 20}}, {{0, 1}, {1, 0}, {0, 1}})},
        {"graph_online_nodes_and_edges_in_wrappers_without_namespace",
         R"(<?xml version="1.0" encoding="UTF-8"?><graphml><graph id="Graph" uidGraph="3" uidEdge="10002"><nodes>
<node positionX="282" positionY="201" id="0" mainText="1" upText=""></node>
<node positionX="400.5" positionY="150" id="1" mainText="Zwei" upText=""></node>
<node positionX="350" positionY="-20.5" id="2" mainText="3" upText=""></node></nodes>
<edges><edge source="0" target="1" isDirect="false" weight="1" useWeight="false" id="10000" text=""></edge>
<edge source="2" target="1" isDirect="true" weight="1" useWeight="false" id="10001" text=""></edge></edges>
</graph></graphml>)",
         network({{282, 201, 20}, {400, 150, 20}, {350, -20, 20}}, {{0, 1}, {2, 1}})},
        // As Graph Online writes it: one line, no namespace, the ends as vertex1 and vertex2.
        {"graph_online_as_it_writes_vertex1_and_vertex2",
         R"(<?xml version="1.0" encoding="UTF-8"?><graphml><graph id="Graph" uidGraph="56"><nodes>)"
         R"(<node positionX="355.5" positionY="186" id="0" mainText="Москва" upText="" ></node>)"
         R"(<node positionX="120" positionY="40.25" id="1" mainText="Санкт-Петербург" upText="" size="30" )"
         R"(ownStyles="{}"></node>)"
         R"(<node id="2" positionY="-7.5" mainText="Казань" positionX="610" upText="" ></node></nodes><edges>)"
         R"(<edge vertex1="0" vertex2="1" isDirect="false" weight="156" useWeight="true" hasPair="false" id="25" >)"
         R"(</edge>)"
         R"(<edge id="26" hasPair="false" isDirect="true" vertex2="0" vertex1="2" weight="1" useWeight="false" )"
         R"(text="" arrayStyleStart="" arrayStyleFinish="" model_width="4" ></edge>)"
         R"(<edge vertex1="1" vertex2="0" isDirect="false" weight="1" useWeight="false" hasPair="true" id="27" />)"
         R"(</edges></graph></graphml>)",
         network({{356, 186, 20}, {120, 40, 20}, {610, -8, 20}}, {{0, 1}, {2, 0}, {1, 0}})},
        {"graph_online_source_and_target_before_vertex1_and_vertex2",
         R"(<graphml><graph id="Graph"><nodes><node positionX="1" positionY="2" id="a" mainText=""></node>)"
         R"(<node positionX="3" positionY="4" id="b" mainText=""></node><node positionX="5" positionY="6" id="c">)"
         R"(</node></nodes><edges><edge source="a" target="b" vertex1="c" vertex2="a"></edge></edges></graph></graphml>)",
         network({{1, 2, 20}, {3, 4, 20}, {5, 6, 20}}, {{0, 1}})},
        // The Wolfram Language: the centre as one string, numbers with precision marks.
        {"wolfram_vertex_coordinates_with_precision_marks",
         R"(<?xml version='1.0' encoding='UTF-8'?>
<graphml xmlns='http://graphml.graphdrawing.org/xmlns'>
 <key for='node' id='VertexCoordinates' attr.name='VertexCoordinates' attr.type='string' />
 <graph id='Graph' edgedefault='undirected'>
  <node id='1'><data key='VertexCoordinates'>List[180.8560865896864513`, 1.975257397361217`]</data></node>
  <node id='2'><data key='VertexCoordinates'> List[-1.5`16., 2.5``10] </data></node>
  <node id='3'><data key='VertexCoordinates'>List[6.123233995736766`*^-17, 1.25`*^2]</data></node>
  <node id='4'><data key='VertexCoordinates'>List[7, -3.]</data></node>
  <edge source='1' target='2' /><edge source='3' target='1' />
 </graph>
</graphml>)",
         network({{181, 2, 20}, {-2, 2, 20}, {0, 125, 20}, {7, -3, 20}}, {{0, 1}, {2, 0}})},
        {"socnetv_x_and_y_coordinate",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
<key id="d0" for="node" attr.name="label" attr.type="string"><default></default></key>
<key id="d1" for="node" attr.name="x_coordinate" attr.type="double"><default>0.0</default></key>
<key id="d2" for="node" attr.name="y_coordinate" attr.type="double"><default>0.0</default></key>
<key id="d3" for="node" attr.name="size" attr.type="double"><default>8</default></key>
<graph id="G" edgedefault="directed">
<node id="1"><data key="d0">eins</data><data key="d1">120.5</data><data key="d2">40</data></node>
<node id="2"><data key="d0">zwei</data><data key="d1">10</data><data key="d2">77.25</data><data key="d3">30</data></node>
<edge id="e1" source="1" target="2"/>
</graph></graphml>)",
         network({{120, 40, 15}, {10, 77, 30}}, {{0, 1}})},
        {"gml_strings_with_quotes_and_brackets_escaped_as_ogdf_writes_them",
         R"(Creator "ogdf::GraphIO::writeGML"
graph [
  directed 1
  node [ id 0 label "ein \"Zitat\" [mit Klammern]" graphics [ x 10.0 y 20.0 w 30.0 h 30.0 ] ]
  node [ id 1 label "Pfad C:\\temp\\" graphics [ x 40.0 y 20.0 w 30.0 h 30.0 ] ]
  edge [ source 0 target 1 label "\"" ]
]
)",
         network({{10, 20, 30}, {40, 20, 30}}, {{0, 1}})},
        {"utf16_with_byte_order_mark",
         [] {
             std::string utf8 = graphmltext::document({node("ä", "1", "2")});
             // The declaration has to agree with the bytes that follow: left at UTF-8 it would
             // contradict the byte order mark.
             utf8.replace(utf8.find("UTF-8"), 5, "UTF-16");
             const QString text = QString::fromStdString(utf8);
             // The length is passed because this array and the string made from it hold zero
             // bytes, at which a plain C string would end.
             QByteArray bytes("\xFF\xFE", 2);
             // utf16() gives code units in the byte order of the machine, two bytes each. The mark
             // put in front says low byte first, so the case holds on machines that store numbers
             // that way.
             bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
             return bytes.toStdString();
         }(),
         network({{1, 2, 20}})},
    };
}

INSTANTIATE_TEST_SUITE_P(OtherWriters, ReadsByAttrName, ::testing::ValuesIn(readCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Wolfram's positions are drawn as the Wolfram Language draws them, y upward: fitted upright.
TEST(WolframVertexCoordinates, AreTheCentresExactlyWithYUpward)
{
    // Wrapped in std::string, and with digits to the full precision of a double, since this test
    // looks at the drawing before any rounding to pixels.
    const document::ReadResult result = read(std::string(R"(<?xml version='1.0' encoding='UTF-8'?>
<graphml xmlns='http://graphml.graphdrawing.org/xmlns'>
 <key for='node' id='VertexCoordinates' attr.name='VertexCoordinates' attr.type='string' />
 <graph id='Graph' edgedefault='undirected'>
  <node id='1'><data key='VertexCoordinates'>List[1.8560865896864513`, 1.975257397361217`]</data></node>
  <node id='2'><data key='VertexCoordinates'>List[0.5`, -2.25`]</data></node>
  <edge source='1' target='2' />
 </graph>
</graphml>)"));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(result.drawing.nodes.size(), 2u);
    // Compared exactly: the text with its precision mark taken off must give the same double as
    // the literal. A detour over float or a shortened number would fail here.
    EXPECT_EQ(result.drawing.nodes[0].x, 1.8560865896864513);
    EXPECT_EQ(result.drawing.nodes[0].y, 1.975257397361217);
    EXPECT_EQ(result.drawing.nodes[1].x, 0.5);
    EXPECT_EQ(result.drawing.nodes[1].y, -2.25);
    EXPECT_TRUE(result.drawing.yUp);
    // The higher node stands above on the panel, whose y runs downward.
    const document::Drawing upright = document::fitted(result.drawing);
    // Node 0 has the larger y in the file, 1.98 against -2.25, so on a panel with y downward it
    // must have the smaller one. The x check after it makes sure that only y is turned and the
    // drawing is not mirrored.
    EXPECT_LT(upright.nodes[0].y, upright.nodes[1].y);
    EXPECT_GT(upright.nodes[0].x, upright.nodes[1].x);
}

// A bad file: the reader refuses it, naming the fault, and the line where it has one.
struct BadCase {
    const char* name;
    std::string text;
    // A part is enough, so an entry can leave out the tail of a long message, such as the list of
    // formats, or Graphviz's own wording.
    std::string fault;  // part of the message
    int line;           // 0: the message names no line
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

// Each entry is a text that must fail. Accepting it, or refusing it for another reason or at
// another line, fails the test.
class BadFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFile, IsRefusedWithAMessageNamingFaultAndLine)
{
    // By the reader, or by the rounding to pixels where only that finds the fault.
    const document::ReadResult result = read(GetParam().text);
    // If the reader accepts the text, the rounding to pixels must refuse it, and its message is
    // judged instead. If both succeed the message is empty and the next check stops the test.
    const std::string message =
        (result.ok ? document::atPixels(result.drawing).error : result.error).toStdString();
    ASSERT_FALSE(message.empty());
    EXPECT_NE(message.find(GetParam().fault), std::string::npos) << message;
    if (GetParam().line > 0)
        EXPECT_EQ(message.rfind("Zeile " + std::to_string(GetParam().line) + ": ", 0), 0u) << message;
    else
        EXPECT_EQ(message.find("Zeile"), std::string::npos) << message;
    // A message may quote text from the file, and that text may hold line breaks; they must not
    // get through.
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
}

std::vector<BadCase> badCases()
{
    using graphmltext::document;
    // The first element passed to document() stands on this line and the next one on the line
    // after, so body + 1 means the second element. The expected lines depend on this layout: a
    // change in document() moves them.
    constexpr int body = graphmltext::FirstBodyLine;
    const std::string two = "\n" + node("a", "0", "0") + "\n" + node("b", "30", "40");
    // A file without fault, from which the cut and overlong cases are made. Its elements take the
    // lines body to body + 2, so the cut in front of node b's x is expected at body + 1.
    const std::string valid = document({node("a", "0", "0"), node("b", "30", "40"), edge("a", "b")});
    // The cells cases change one value by its place in the text: the opening tag is 15 characters
    // long, so index 15 is the first value, and </data> has 7, so size - 8 is the last character
    // before it. That is how value 1 becomes -1 and value 500 becomes 256, and the message must
    // count to the right one.
    return {
        {"empty", "", "Die Datei ist leer.", 0},
        {"only_white_space", " \n\t\n", "Die Datei ist leer.", 0},
        {"plain_text", "Lieber Herr Müller\nanbei die Daten vom Montag.\n",
         "Das ist keine Netzdatei; gelesen werden GraphML, GEXF, GML, DOT, Pajek, JSON (Cytoscape, Gephi), SIF und "
         "Kantenlisten.",
         1},
        {"binary_bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Das ist keine Netzdatei", 1},
        {"cut_inside_a_node", valid.substr(0, valid.find("<data key=\"d1\">30")),
         "Die Datei bricht mitten im XML ab (unvollständig).", body + 1},
        {"cut_before_the_root_ends", valid.substr(0, valid.find("</graphml>")),
         "Die Datei bricht mitten im XML ab (unvollständig).", body + 4},
        {"tags_that_do_not_match", document({"<node id=\"a\"></edge>"}), "Das ist kein gültiges XML.", body},
        {"text_after_the_root", valid + "<graphml/>", "Das ist kein gültiges XML.", body + 5},
        {"undeclared_entity", document({"<node id=\"&ent;\"/>"}), "Das ist kein gültiges XML.", body},
        {"xml_but_not_graphml", "<?xml version=\"1.0\"?>\n<html><body/></html>",
         "Das ist XML, aber kein GraphML (Wurzelelement „html“); gelesen werden GraphML", 2},
        {"graphml_in_another_namespace", "<?xml version=\"1.0\"?>\n<graphml xmlns=\"urn:other\"><graph/></graphml>",
         "kein GraphML (Wurzelelement „graphml“)", 2},
        {"xgmml_of_cytoscape",
         "<?xml version=\"1.0\"?>\n<graph label=\"n\" xmlns=\"http://www.cs.rpi.edu/XGMML\"><node id=\"1\"/></graph>",
         "Das ist eine XGMML-Datei (Cytoscape); gelesen werden GraphML", 2},
        {"no_graph", "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">" + graphmltext::standardKeys +
                         "</graphml>",
         "Die GraphML-Datei enthält keinen Graphen: im Element „graphml“ steht kein „graph“.", 1},
        {"no_graph_but_another_element_named_with_its_line",
         "<?xml version=\"1.0\"?>\n<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n<desc/>\n"
         "<o:graph xmlns:o=\"urn:o\"><node id=\"a\"/></o:graph>\n</graphml>",
         "Die GraphML-Datei enthält keinen Graphen: im Element „graphml“ steht kein „graph“, nur „desc“ (Zeile 3).", 2},
        {"graph_nested_directly_in_a_graph",
         document({node("a", "0", "0"), "<graph id=\"inner\" edgedefault=\"undirected\">" + node("b", "1", "1") +
                                            "</graph>"}),
         "Der Graph enthält einen weiteren Graphen „inner“ ohne Node dazwischen; verschachtelte Graphen werden nicht "
         "gelesen.",
         body + 1},
        {"nodes_in_a_nodes_wrapper_of_namespaced_graphml",
         document({"<nodes>", node("a", "0", "0"), "</nodes>"}),
         "Der Graph hat keine Nodes, wo GraphML sie erwartet (direkt in „graph“), aber ein Element „nodes“; so "
         "geschriebene Nodes werden nicht gelesen.",
         body},
        {"nodes_in_another_namespace",
         document({"<o:node xmlns:o=\"urn:other\" id=\"a\"/>", "<o:node xmlns:o=\"urn:other\" id=\"b\"/>"}),
         "aber ein Element „o:node“ im Namensraum „urn:other“; so geschriebene Nodes werden nicht gelesen.", body},
        {"two_graphs", document({"</graph><graph edgedefault=\"undirected\">"}),
         "Die Datei enthält mehr als einen Graphen.", body},
        {"missing_x", document({node("a", "0", "0"), node("b", "", "40")}), "Node „b“ hat keinen Wert x.",
         body + 1},
        {"missing_y", document({node("a", "0", "")}), "Node „a“ hat keinen Wert y.", body},
        {"x_not_a_number", document({node("a", "12,5", "0")}), "x von Node „a“ ist keine Zahl: „12,5“.", body},
        {"x_not_finite", document({node("a", "inf", "0")}), "x von Node „a“ ist keine Zahl: „inf“.", body},
        {"y_as_text", document({node("a", "1", "unten")}), "y von Node „a“ ist keine Zahl: „unten“.", body},
        {"x_empty", document({"<node id=\"a\"><data key=\"d1\"></data><data key=\"d2\">1</data></node>"}),
         "x von Node „a“ ist keine Zahl: „“.", body},
        {"x_beyond_the_coordinate_limit", document({node("a", "100001", "0")}),
         "x von Node „a“ liegt außerhalb von -100000 bis 100000: 100001.", body},
        {"y_huge", document({node("a", "0", "-99999999999999999999999")}),
         "y von Node „a“ liegt außerhalb von -100000 bis 100000: -1e+23.", body},
        {"size_as_text", document({node("a", "0", "0", "groß")}), "size von Node „a“ ist keine Zahl: „groß“.", body},
        {"x_twice", document({"<node id=\"a\"><data key=\"d1\">1</data><data key=\"d1\">2</data></node>"}),
         "Node „a“ hat x doppelt.", body},
        {"cells_499_values", document({cellsData(499)}), "cells hat 499 statt 500 Werte.", body},
        {"cells_501_values", document({cellsData(501)}), "cells hat mehr als 500 Werte.", body},
        {"cells_empty", document({cellsData(0)}), "cells hat 0 statt 500 Werte.", body},
        {"cells_value_256", document({cellsData(500).replace(cellsData(500).size() - 8, 1, "256")}),
         "Wert 500 von cells ist keine Zahl von 0 bis 255: „256“.", body},
        {"cells_value_negative", document({cellsData(500).replace(15, 1, "-1")}),
         "Wert 1 von cells ist keine Zahl von 0 bis 255: „-1“.", body},
        {"cells_separated_by_commas", document({cellsData(500, "1,")}), "Wert 1 von cells ist keine Zahl von 0 bis 255",
         body},
        {"cells_twice", document({cellsData(500), cellsData(500)}), "Der Graph hat cells doppelt.", body + 1},
        {"edge_to_an_unknown_id", document({node("a", "0", "0"), node("b", "1", "1"), edge("a", "n7")}),
         "Die Kante verweist auf den unbekannten Node „n7“.", body + 2},
        {"edge_from_an_unknown_id", document({node("a", "0", "0"), edge("x", "a")}),
         "Die Kante verweist auf den unbekannten Node „x“.", body + 1},
        {"edge_without_target", document({node("a", "0", "0"), "<edge source=\"a\"/>"}),
         "Eine Kante hat kein source oder kein target.", body + 1},
        {"graph_online_edge_without_vertex2",
         R"(<graphml><graph id="Graph" uidGraph="2"><nodes><node positionX="1" positionY="2" id="0" mainText="a">)"
         R"(</node></nodes><edges><edge vertex1="0" isDirect="false" id="1" ></edge></edges></graph></graphml>)",
         "Eine Kante hat weder source und target noch vertex1 und vertex2.", 1},
        {"wolfram_point_without_list",
         document({R"(<node id="1"><data key="v">1.5, 2</data></node>)"},
                  R"(<key for="node" id="v" attr.name="VertexCoordinates" attr.type="string"/>)"),
         "VertexCoordinates von Node „1“ ist kein Punkt „List[x, y]“: „1.5, 2“.", body},
        {"wolfram_point_in_three_dimensions",
         document({R"(<node id="1"><data key="v">List[1.`, 2.`, 3.`]</data></node>)"},
                  R"(<key for="node" id="v" attr.name="VertexCoordinates" attr.type="string"/>)"),
         "VertexCoordinates von Node „1“ ist kein Punkt „List[x, y]“: „List[1.`, 2.`, 3.`]“.", body},
        {"wolfram_number_with_a_mark_that_is_no_precision",
         document({node("0", "0", "0"), R"(<node id="1"><data key="v">List[1.5`x, 2]</data></node>)"},
                  graphmltext::standardKeys +
                      R"(<key for="node" id="v" attr.name="VertexCoordinates" attr.type="string"/>)"),
         "VertexCoordinates von Node „1“ ist kein Punkt „List[x, y]“", body + 1},
        {"wolfram_number_with_an_exponent_of_its_own",
         document({R"(<node id="1"><data key="v">List[1e5, 2]</data></node>)"},
                  R"(<key for="node" id="v" attr.name="VertexCoordinates" attr.type="string"/>)"),
         "VertexCoordinates von Node „1“ ist kein Punkt „List[x, y]“", body},
        {"duplicate_node_id", "<?xml version=\"1.0\"?>\n<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n" +
                                  graphmltext::standardKeys + "\n<graph edgedefault=\"undirected\">" + two +
                                  "\n" + node("a", "5", "5") + "\n</graph></graphml>",
         "Die Node-id „a“ kommt doppelt vor.", body + 2},
        {"node_without_id", document({"<node><data key=\"d1\">1</data><data key=\"d2\">1</data></node>"}),
         "Ein Node hat keine id.", body},
        {"hyperedge", document({node("a", "0", "0"), "<hyperedge><endpoint node=\"a\"/></hyperedge>"}),
         "Hyperkanten werden nicht unterstützt.", body + 1},
        {"nested_graph", document({"<node id=\"a\">", "<graph edgedefault=\"directed\"/></node>"}),
         "Die Datei enthält verschachtelte Graphen (Gruppen), die nicht gelesen werden: Node „a“.", body + 1},
        {"yed_groups_named",
         document({"<node id=\"g1\"><graph id=\"g1:\"><node id=\"g1::n0\"/></graph></node>", node("a", "0", "0"),
                   "<node id=\"g2\"><graph id=\"g2:\"/></node>", edge("a", "g1::n0")}),
         "verschachtelte Graphen (Gruppen), die nicht gelesen werden: Nodes „g1“, „g2“.", body},
        {"edgedefault_of_another_kind", document({}, graphmltext::standardKeys, "edgedefault=\"mixed\""),
         "edgedefault „mixed“ ist weder directed noch undirected.", 4},
        {"gexf_hierarchy", "<gexf xmlns=\"http://gexf.net/1.3\"><graph><nodes><node id=\"g\">\n<nodes><node id=\"m\"/>"
                           "</nodes></node></nodes></graph></gexf>",
         "Node „g“ enthält Nodes (eine Hierarchie); verschachtelte Graphen werden nicht gelesen.", 2},
        {"gexf_hierarchy_written_with_pid",
         "<gexf xmlns=\"http://gexf.net/1.3\"><graph><nodes><node id=\"g\"/>\n<node id=\"m\" pid=\"g\"/>"
         "</nodes></graph></gexf>",
         "Node „m“ gehört zu Node „g“ (pid, eine Hierarchie); verschachtelte Graphen werden nicht gelesen.", 2},
        {"gexf_nodes_directly_in_the_graph",
         "<gexf xmlns=\"http://gexf.net/1.3\"><graph>\n<node id=\"a\"/><node id=\"b\"/></graph></gexf>",
         "Der Graph hat keine Nodes in „nodes“, wo GEXF sie erwartet, aber ein Element „node“ direkt in „graph“", 2},
        {"gexf_without_a_graph", "<?xml version=\"1.0\"?>\n<gexf xmlns=\"http://gexf.net/1.3\"><meta/></gexf>",
         "Die GEXF-Datei enthält keinen Graphen: im Element „gexf“ steht kein „graph“.", 2},
        {"gexf_edge_to_an_unknown_node",
         "<gexf xmlns=\"http://gexf.net/1.3\"><graph><nodes><node id=\"a\"/></nodes>\n<edges>"
         "<edge source=\"a\" target=\"z\"/></edges></graph></gexf>",
         "Die Kante verweist auf den unbekannten Node „z“.", 2},
        {"gml_cut_short", "graph [\n node [ id 0 graphics [ x 1 y 2 ] ]\n node [ id 1", "nicht geschlossen", 0},
        {"gml_value_missing", "graph [\n node [ id ]\n]", "Nach „id“ fehlt der Wert.", 2},
        {"gml_position_not_a_number", "graph [\n node [ id 0 graphics [ x \"links\" y 2 ] ]\n]",
         "x von Node „0“ ist keine Zahl: „links“.", 2},
        {"gml_node_without_id", "graph [\n node [ label \"a\" ]\n]", "Ein Node hat keine id.", 2},
        {"gml_edge_without_target", "graph [ node [ id 0 ]\n edge [ source 0 ] ]",
         "Eine Kante hat kein source oder kein target.", 2},
        {"gml_lists_nested_too_deep", "graph [ " + [] {
             // A hundred lists opened inside the graph go well past the 64 levels the message
             // names. None is closed, so the depth must be noticed on the way in, before the
             // missing brackets are.
             std::string deep;
             for (int i = 0; i < 100; ++i)
                 deep += "a [ ";
             return deep;
         }(), "Die Listen sind tiefer als 64 Ebenen verschachtelt.", 1},
        {"gml_keys_in_capitals", "Graph [\n Node [ ID 0 ]\n]",
         "„Graph“ ist kein Schlüssel von GML: GMLs Schlüssel werden klein geschrieben („graph“).", 1},
        {"gml_key_in_capitals_after_other_keys", "Creator \"x\"\ngraph [\n node [ id 0 ]\n Edge [ source 0 ]\n]",
         "„Edge“ ist kein Schlüssel von GML: GMLs Schlüssel werden klein geschrieben („edge“).", 4},
        {"gml_value_nan", "graph [\n node [ id 0 graphics [ x NaN y 2 ] ]\n]", "Der Wert von „x“ ist keine Zahl: „NaN“.",
         2},
        {"gml_value_beyond_a_double", "graph [\n node [ id 0 graphics [ x 1e309 y 2 ] ]\n]",
         "Der Wert von „x“ liegt außerhalb des Zahlenbereichs: „1e309“.", 2},
        {"gml_value_hexadecimal", "graph [\n node [ id 0x1F ]\n]",
         "Der Wert von „id“ ist keine Zahl: „0x1F“; GML schreibt Zahlen dezimal.", 2},
        {"gml_unexpected_bracket", "graph [\n node [ id 0 ]\n [ ]\n]",
         "Hier erwartet GML einen Schlüssel, steht aber „[“.", 3},
        {"gml_unexpected_string", "graph [\n \"frei\" ]", "Hier erwartet GML einen Schlüssel, steht aber „\"frei\"“.", 2},
        {"gml_string_not_closed", "graph [\n node [ id 0 label \"offen ]\n]",
         "Die Zeichenkette, die hier beginnt, wird nicht geschlossen.", 2},
        {"gml_in_utf16", [] {
             // No byte order mark is put in front, so the reader has to tell from the zero bytes
             // between the letters that this is GML in another encoding, and say so rather than
             // call it no network file.
             const QString text = QStringLiteral("graph [\n node [ id 0 ]\n]\n");
             return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2).toStdString();
         }(),
         "Das ist GML in UTF-16; GML wird nur in UTF-8 gelesen (ASCII eingeschlossen).", 1},
        {"dot_in_utf32_with_byte_order_mark", [] {
             // The length 4 is needed: the string starts with zero bytes and would otherwise be
             // taken as empty.
             std::string bytes("\0\0\xFE\xFF", 4);
             // Each letter becomes four bytes with the highest first, three zeros and then the
             // letter, in keeping with the mark before them.
             for (char c : std::string("graph { a -- b }"))
                 bytes += std::string("\0\0\0", 3) + c;
             // Three encodings of the same kind of fault stand side by side here; a text that
             // merely starts with zero bytes is the third and gets a message of its own.
             return bytes;
         }(),
         "Das ist DOT in UTF-32; DOT wird nur in UTF-8 gelesen (ASCII eingeschlossen).", 1},
        {"nul_in_the_first_two_bytes", std::string("\0\0graph { a }", 14),
         "Die Datei hat ein Nullbyte in den ersten beiden Bytes und ist weder XML in UTF-16 oder UTF-32 noch "
         "UTF-8-Text; das ist keine Netzdatei.",
         1},
        {"dot_second_graph_named", "graph eins { a -- b }\ndigraph zwei { c -> d }\n",
         "Die Datei enthält mehr als einen Graphen: nach dem ersten folgt der Graph „zwei“", 0},
        {"dot_second_graph_without_name", "graph { a -- b }\ngraph { c -- d }\n",
         "Die Datei enthält mehr als einen Graphen: nach dem ersten folgt ein Graph ohne Namen", 0},
        {"dot_text_after_the_graph", "graph { a -- b }\n\nsalat\n",
         "Das ist kein gültiges DOT (Graphviz meldet „syntax error in line 3 near 'salat'“).", 3},
        {"dot_reason_whole_and_only_the_quoted_text_cut", "graph { a -- b }\n" + std::string(300, 'k') + "\n",
         "Graphviz meldet „syntax error in line 2 near '" + std::string(40, 'k') + "…'“).", 2},
        {"dot_quoted_string_not_closed_with_the_whole_reason", "graph {\n\"" + std::string(300, 'k'),
         "Eine Zeichenkette in Anführungszeichen wird nicht geschlossen (Graphviz meldet „syntax error in line 2 "
         "scanning a quoted string (missing endquote? longer than 16384?) String starting:\"kkkkkkkkkk",
         2},
        {"dot_parser_stack_full", "graph {" + std::string(20000, '{') + "\n",
         "Das DOT ist tiefer verschachtelt, als der Parser von Graphviz fassen kann (sein Stapel ist voll; Graphviz "
         "meldet „memory exhausted in line 1 near '{'“).",
         1},
        {"dot_syntax_error", "graph {\n a -- \n b -- }\n", "Das ist kein gültiges DOT (Graphviz meldet „syntax error in line 3",
         3},
        {"dot_pos_not_a_position", "graph { a [pos=\"1\"] }", "pos von Node „a“ ist keine Position „x,y“: „1“.", 0},
        {"long_id_cut_short_in_the_message", document({node(std::string(500, 'k'), "0", "")}),
         "Node „kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk…“ hat keinen Wert y.", body},
    };
}

INSTANTIATE_TEST_SUITE_P(Faults, BadFile, ::testing::ValuesIn(badCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Three ways for an opening to fail, by a missing file, a folder and bad content, must give a
// message of the same form: first the file, then the cause.
TEST(ReadNetworkFile, NamesTheFileByItsNativeNameAndTheFault)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QString path;
        QString fault;
    };
    const QString bad = dir.filePath(QStringLiteral("kaputt.graphml"));
    {
        // The block ends the life of the QFile, which closes it and writes out its buffer before
        // the file is read below.
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(graphmltext::document({node("a", "0", "0", "riesig")})));
    }
    for (const Case& c : {Case{"missing", dir.filePath(QStringLiteral("fehlt.graphml")), QStringLiteral("Es gibt sie nicht.")},
                          Case{"folder", dir.path(), QStringLiteral("Das ist ein Ordner.")},
                          Case{"bad content", bad, QStringLiteral("Zeile 5: size von Node „a“ ist keine Zahl")}}) {
        // The three cases run in one loop, so the trace tells which of them a failure belongs to.
        SCOPED_TRACE(c.name);
        const document::ReadResult result = document::readNetworkFile(c.path);
        EXPECT_FALSE(result.ok);
        // The path is compared in its native form, with the separators the system uses, and as a
        // prefix, so nothing may stand before the file's name.
        EXPECT_TRUE(result.error.startsWith(
            QStringLiteral("Die Datei „%1“ lässt sich nicht öffnen: ").arg(QDir::toNativeSeparators(c.path))))
            << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(c.fault)) << result.error.toStdString();
    }
}

TEST(ReadNetworkFile, UnreadableFileIsRefused)
{
    // Permissions do not hold root back, so the file would open and the test would fail without a
    // fault in the code.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gesperrt.graphml"));
    QString error;
    ASSERT_TRUE(document::saveNetworkFile(Network{}, path, &error));
    // Sets the permissions to writing alone, which takes reading away from the owner. The file
    // itself is sound, so the refusal can come from nothing but the missing right.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const document::ReadResult result = document::readNetworkFile(path);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("Keine Berechtigung zum Lesen."))) << result.error.toStdString();
}

// Large enough to pass the 4,096 bytes that one test allows for a file: the opening tags of 300
// nodes take at least 14 bytes each, 4,200 together.
Network someNetwork()
{
    Network network;
    // Sizes run from 15 at node 0 to 200 at node 185 and start again at 15 with node 186, so they
    // stay within what a drawn node may have.
    for (int32_t i = 0; i < 300; ++i)
        network.nodes.push_back({i, 2 * i, 15 + i % 186});
    for (int32_t i = 1; i < 300; ++i)
        network.links.push_back({i - 1, i});
    return network;
}

// Gives an empty array both for an empty file and for one that cannot be opened; a comparison with
// it means something only when the content expected is not empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SaveNetworkFile, IntoAMissingFolderFailsAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fehlt/netz.graphml"));
    QString error;
    // The folder in the path was never made. Saving must report that and not create it, which the
    // check for the file at the end confirms.
    EXPECT_FALSE(document::saveNetworkFile(someNetwork(), path, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei „%1“ lässt sich nicht speichern: ")
                                     .arg(QDir::toNativeSeparators(path))))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(SaveNetworkFile, AFailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("netz.graphml"));
    Network old;
    // One node, so the old file is small and differs from the one that is to replace it; a partly
    // overwritten file would not pass for the old one.
    old.nodes = {{1, 2, 20}};
    QString error;
    ASSERT_TRUE(document::saveNetworkFile(old, path, &error));
    // Taken as bytes, so the comparison after the failed write sees a change even if the file
    // could still be read.
    const QByteArray before = contents(path);

    // A file size limit far below the new file's size makes the write fail, even for root.
    rlimit saved{};
    // The present limit is kept, as it holds for the whole process and the tests after this one
    // need it back.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit goes down. A process without special rights may raise it again up to the
    // hard limit, but could not restore a lowered hard limit.
    small.rlim_cur = 4096;
    // By default this signal ends the process when a file grows past the limit. Ignored, the write
    // returns an error instead, which is what saving has to handle, so this must come before the
    // limit is set.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and judged later. A fatal check between here and the two restoring lines
    // would leave the limit and the signal changed for the tests that follow.
    const bool saved_ok = document::saveNetworkFile(someNetwork(), path, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved_ok);
    EXPECT_TRUE(error.contains(QStringLiteral("lässt sich nicht speichern"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Eine vorhandene Datei bleibt, wie sie war."))) << error.toStdString();
    // The old content must be there to the byte, still readable as a network, and alone in the
    // folder: a temporary file left behind by the failed save would appear in the list.
    EXPECT_EQ(contents(path), before);
    EXPECT_TRUE(read(before).ok);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("netz.graphml")});
}

TEST(SaveNetworkFile, IntoAFolderWithoutWritePermissionFails)
{
    // As with reading, root is not bound by permissions, and saving would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes everywhere";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("netz.graphml"));
    QString error;
    ASSERT_TRUE(document::saveNetworkFile(Network{}, path, &error));
    const QByteArray before = contents(path);
    // Without the right to write in the folder no new file can be made beside the old one, nor the
    // old one replaced by renaming.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(document::saveNetworkFile(someNetwork(), path, &error));
    // Given back before the test ends, since QTemporaryDir has to delete the file in this folder
    // when it goes out of scope.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(contents(path), before);
}

// A link of a node with itself changes no route: every format leaves it out and counts it.
struct SelfLoopCase {
    const char* name;
    std::string text;
    std::vector<graph::Nodes::Link> links;
    int64_t selfLoops;
};

void PrintTo(const SelfLoopCase& c, std::ostream* out) { *out << c.name; }

class SelfLoops : public ::testing::TestWithParam<SelfLoopCase> {};

TEST_P(SelfLoops, AreLeftOutAndCounted)
{
    const document::ReadResult result = read(GetParam().text);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Looks at the drawing, not at pixels: most of these texts give no positions, and the links
    // can be judged without them.
    EXPECT_EQ(result.drawing.links, GetParam().links);
    EXPECT_EQ(result.drawing.selfLoops, GetParam().selfLoops);
}

std::vector<SelfLoopCase> selfLoopCases()
{
    using graphmltext::document;
    // In the first case the edges are b-b, a-b, a-a, b-a and b-b. Three are loops; a-b and b-a
    // remain in that order as { 0, 1 } and { 1, 0 }. Loops stand at the start, in the middle and
    // at the end, so dropping one must not disturb its neighbours. Repeated loops count one by
    // one, as the DOT case also shows.
    return {
        {"graphml_between_other_links_in_order",
         document({node("a", "0", "0"), node("b", "1", "1"), edge("b", "b"), edge("a", "b"), edge("a", "a"),
                   edge("b", "a"), edge("b", "b")}),
         {{0, 1}, {1, 0}}, 3},
        {"graphml_without_any", document({node("a", "0", "0"), node("b", "1", "1"), edge("a", "b")}), {{0, 1}}, 0},
        {"gexf",
         "<gexf xmlns=\"http://gexf.net/1.3\"><graph><nodes><node id=\"a\"/><node id=\"b\"/></nodes><edges>"
         "<edge source=\"a\" target=\"a\"/><edge source=\"b\" target=\"a\"/></edges></graph></gexf>",
         {{1, 0}}, 1},
        {"gml", "graph [ node [ id 1 ] node [ id 2 ] edge [ source 2 target 2 ] edge [ source 1 target 2 ] ]",
         {{0, 1}}, 1},
        {"dot_every_loop_counted", "digraph { a; b; a -> a; a -> b; b -> b; b -> b }", {{0, 1}}, 3},
    };
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, SelfLoops, ::testing::ValuesIn(selfLoopCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelfLoopsNote, SaysHowManyWentInOneLineAndNothingWithoutAny)
{
    document::Drawing drawing;
    // Qt treats a null and an empty string as equal here, so the check asks for no text and does
    // not depend on which of the two is returned.
    EXPECT_EQ(document::selfLoopsNote(drawing, QStringLiteral("netz.gml")), QString());
    // The count alone decides the wording: 1 takes the singular, 12 the plural, where verb and
    // pronoun change as well. The links themselves are not needed for the note.
    drawing.selfLoops = 1;
    EXPECT_EQ(document::selfLoopsNote(drawing, QStringLiteral("netz.gml")),
              QStringLiteral("netz.gml: 1 Kante verbindet einen Node mit sich selbst; sie ist weggelassen, denn sie "
                             "ändert keine Route."));
    drawing.selfLoops = 12;
    EXPECT_EQ(document::selfLoopsNote(drawing, QStringLiteral("netz.gml")),
              QStringLiteral("netz.gml: 12 Kanten verbinden einen Node mit sich selbst; sie sind weggelassen, denn "
                             "sie ändern keine Route."));
}

// The name each format gives a node, empty where it gives none (the id shows then).
struct NameCase {
    const char* name;
    std::string text;
    std::vector<QString> labels;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class NodeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(NodeNames, AreRead)
{
    const document::ReadResult result = read(GetParam().text);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Taken from the drawing as it was read, before any fallback to the id, so an unnamed node
    // must show up as empty and not under its id.
    std::vector<QString> labels;
    for (const document::Drawing::Node& n : result.drawing.nodes)
        labels.push_back(n.label);
    EXPECT_EQ(labels, GetParam().labels);
}

std::vector<NameCase> nameCases()
{
    using graphmltext::document;
    // Which text counts depends on the format. In yEd the first NodeLabel wins and the text of its
    // inner elements is left out. In HTML labels a cell or line break parts words while <B> does
    // not, so fett</B>er reads as fetter. In records, ports such as <f0> go, fields are joined by
    // a bar, and a malformed record, {a|b}c, gives no name. A box keeps the same signs as plain
    // text.
    return {
        {"yed_node_label_inside_its_shape",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:y="http://www.yworks.com/xml/graphml">
<key for="node" id="d6" yfiles.type="nodegraphics"/>
<graph edgedefault="directed" id="G">
<node id="n0"><data key="d6"><y:ShapeNode><y:Geometry height="30" width="30" x="0" y="0"/>
<y:NodeLabel alignment="center" fontSize="12">Valjean<y:LabelModel><y:SmartNodeLabelModel distance="4.0"/></y:LabelModel></y:NodeLabel>
<y:NodeLabel>zweites</y:NodeLabel></y:ShapeNode></data></node>
<node id="n1"><data key="d6"><y:ShapeNode><y:Geometry height="30" width="30" x="50" y="0"/><y:NodeLabel/></y:ShapeNode></data></node>
<node id="n2"><data key="d6"><y:ShapeNode><y:Geometry height="30" width="30" x="90" y="0"/></y:ShapeNode></data></node>
</graph></graphml>)",
         {QStringLiteral("Valjean"), QString(), QString()}},
        {"graphml_data_of_a_key_named_label_or_name",
         R"(<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
<key id="l" for="node" attr.name="label" attr.type="string"/><key id="v_name" for="node" attr.name="name" attr.type="string"/>
<key id="e" for="edge" attr.name="label" attr.type="string"/>
<graph edgedefault="undirected"><node id="a"><data key="l">Myriel</data></node><node id="b"><data key="v_name"> Fantine </data></node>
<node id="c"><data key="e">keiner</data></node><edge source="a" target="b"><data key="e">Kante</data></edge></graph></graphml>)",
         {QStringLiteral("Myriel"), QStringLiteral("Fantine"), QString()}},
        {"gexf_label",
         "<gexf xmlns=\"http://gexf.net/1.3\"><graph><nodes><node id=\"0\" label=\"Valjean\"/><node id=\"1\"/>"
         "</nodes></graph></gexf>",
         {QStringLiteral("Valjean"), QString()}},
        {"gml_label_with_escaped_quotes",
         "graph [ node [ id 0 label \"Myriel\" ] node [ id 1 ] node [ id 2 label \"der \\\"Bischof\\\"\" ] ]",
         {QStringLiteral("Myriel"), QString(), QStringLiteral("der \"Bischof\"")}},
        {"dot_label_attribute_where_given",
         "graph { node [label=\"\\N\"]; a [label=\"Valjean\"]; b; \"c d\" [label=\"Cosette\"] }",
         {QStringLiteral("Valjean"), QString(), QStringLiteral("Cosette")}},
        {"dot_without_labels", "graph { a -- b }", {QString(), QString()}},
        {"graph_online_main_text",
         R"(<graphml><graph id="Graph"><nodes><node positionX="1" positionY="2" id="0" mainText="Start"></node></nodes></graph></graphml>)",
         {QStringLiteral("Start")}},
        {"graph_online_cyrillic_main_text_as_it_writes",
         R"(<?xml version="1.0" encoding="UTF-8"?><graphml><graph id="Graph" uidGraph="56"><nodes>)"
         R"(<node positionX="355.5" positionY="186" id="0" mainText="Москва" upText="" ></node>)"
         R"(<node positionX="400" positionY="186" id="1" mainText="Нижний Новгород" upText="Город" ></node>)"
         R"(<node positionX="300" positionY="186" id="2" mainText="" upText="" ></node></nodes><edges>)"
         R"(<edge vertex1="0" vertex2="1" isDirect="false" weight="156" useWeight="true" hasPair="false" id="25" >)"
         R"(</edge></edges></graph></graphml>)",
         {QStringLiteral("Москва"), QStringLiteral("Нижний Новгород"), QString()}},
        // The text Graphviz draws, not the markup: cells and lines parted by a space.
        {"dot_html_label_text_without_tags_entities_decoded",
         "graph {\n"
         "  t [shape=plaintext, label=<<TABLE BORDER=\"0\" CELLBORDER=\"1\"><TR><TD PORT=\"p\" TITLE=\"a&gt;b\">"
         "Stra&szlig;e &amp; Weg</TD><TD><B>fett</B>er</TD></TR>\n<TR><TD COLSPAN=\"2\">zwei<BR/>Zeilen "
         "&#x263A; &#9731; &lt;b&gt;</TD></TR></TABLE>>];\n"
         "  h [label=<Hallo <I>Welt</I><!-- <TD>nicht</TD> -->!>];\n"
         "  q [label=\"<b>kein HTML</b>\"];\n"
         "  e [label=<>];\n"
         "}\n",
         {QStringLiteral("Straße & Weg fetter zwei Zeilen ☺ ☃ <b>"), QStringLiteral("Hallo Welt!"),
          QStringLiteral("<b>kein HTML</b>"), QString()}},
        {"dot_record_label_fields_without_ports_and_braces",
         "digraph {\n"
         "  node [shape=record];\n"
         "  s [label=\"<f0> left|<f1> mid\\ dle|<f2> right\"];\n"
         "  v [label=\"{a|{b|c}}\"];\n"
         "  m [shape=Mrecord, label=\"{ <in> ein | Rumpf  mit   Raum | <out> aus }\"];\n"
         "  x [label=\"\\{wört\\}|\\<lich\\>|a\\|b|\\ \\ zwei\\ \\ |<leer>|\"];\n"
         "  k [label=\"{a|b}c\"];\n"
         "  o [shape=box, label=\"<f0> a|b\"];\n"
         "  d;\n"
         "}\n",
         {QStringLiteral("left | mid dle | right"), QStringLiteral("a | b | c"),
          QStringLiteral("ein | Rumpf mit Raum | aus"), QStringLiteral("{wört} | <lich> | a|b | zwei  "), QString(),
          QStringLiteral("<f0> a|b"), QString()}},
        // Braces nested as deep as a DOT string may hold, read without recursion.
        {"dot_record_label_nested_deeply",
         "graph { n [shape=record, label=\"" + std::string(30000, '{') + "innen" + std::string(30000, '}') +
             "\"] }",
         {QStringLiteral("innen")}},
    };
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, NodeNames, ::testing::ValuesIn(nameCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets the file one byte over the limit, so a comparison that is off by one would let it through.
TEST(ReadNetworkFile, TooLargeByOneByteSaysSoInFullFigures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gross.graphml"));
    {
        QFile file(path);
        // Opening creates the file; resize then gives it its length, 64 * 1024 * 1024 + 1 =
        // 67,108,865 bytes, without the test having to hold or write that much.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sparse: no byte of it is written but the size.
        ASSERT_TRUE(file.resize(document::MaximumFileBytes + 1));
    }
    const document::ReadResult result = document::readNetworkFile(path);
    EXPECT_FALSE(result.ok);
    // Both sizes appear in full because 64 MiB against 64 MiB would explain nothing. The digits
    // are grouped with dots, as the German message needs, whatever the locale of the machine.
    EXPECT_TRUE(result.error.endsWith(QStringLiteral(
        "Sie ist mit 67.108.865 Bytes größer als 64 MiB (67.108.864 Bytes); so groß ist keine Netzdatei.")))
        << result.error.toStdString();
}

}  // namespace
