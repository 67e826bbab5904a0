// Which files Save may write over: only this program's own, read back whole. Every other
// tool's GraphML, and ours with anything added that the program does not keep, is not.

#include "graphmltext.h"

#include "document/networkfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using graphmltext::edge;
using graphmltext::node;

// What our writer writes for a network of two linked nodes, one of them named.
std::string ownFile()
{
    // Node 1's x of 100 and size of 40 each occur once among these numbers, so replacing >100< or
    // >40< in ownCases changes just that node's field. Node 0 stays without a label, which the
    // round trip under Names checks. Whoever changes the numbers must change those markers too.
    document::Network network;
    network.nodes = {{10, 20, 20}, {100, 200, 40}};
    network.setLabel(1, QStringLiteral("Valjean"));
    network.links = {{0, 1}};
    // The text comes from the real writer, so the cases edit what the program writes now and not a
    // copy kept by hand.
    return graphmltext::written(network).toStdString();
}

// `text` with `what` put in just before `before`.
std::string inserted(std::string text, const std::string& before, const std::string& what)
{
    // The first match wins. The blank in a marker such as "<graph " matters: without it the search
    // would stop at "<graphml" and put the text in front of the root element.
    const size_t at = text.find(before);
    if (at == std::string::npos)
        return "marker not found: " + before;
    // A marker that no longer occurs gives back its own message instead, which is no GraphML; the
    // case then stops at the ASSERT on result.ok and not with a puzzling verdict on ownership.
    return text.insert(at, what);
}

// Changes the first match and leaves later ones, so a text that occurs twice needs two calls with
// different markers.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at == std::string::npos)
        return "marker not found: " + from;
    return text.replace(at, from.size(), to);
}

// As the versions before the mark wrote a file: the four keys and nothing else.
const std::string EarlierVersion =
    graphmltext::document({node("n0", "10", "20", "20"), node("n1", "30", "40", "15"), edge("n0", "n1")});

// One file and the verdict expected for it. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores and must be unique in the list.
struct OwnCase {
    const char* name;
    std::string text;
    bool own;
};

// GoogleTest finds this through the argument's namespace when it prints a parameter. Without it a
// failure would show the bytes of the struct, not which case it was.
void PrintTo(const OwnCase& c, std::ostream* out) { *out << c.name; }

// The fixture holds no state; it is there to carry the parameter.
class OwnFile : public ::testing::TestWithParam<OwnCase> {};

// Being readable and being our own are two questions: each case must read without error, the
// foreign ones too, and only then is the ownFile verdict compared.
TEST_P(OwnFile, SaveWritesInPlaceOnlyToOurOwnFilesReadBackWhole)
{
    const document::ReadResult result = graphmltext::read(GetParam().text);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.drawing.ownFile, GetParam().own);
}

std::vector<OwnCase> ownCases()
{
    const std::string own = ownFile();
    // Most foreign cases are our own text with one change, so the verdict can be put down to that
    // change. Renaming node n1 takes two steps: the first replaces the first "n1" in quotes, the
    // node's own id, the second the edge's target. The edge thus still points at an existing node
    // b, and the file stays readable with an id our writer did not give.
    return {
        {"written_by_this_program", own, true},
        {"of_an_earlier_version_with_our_keys_only", EarlierVersion, true},
        {"earlier_version_with_another_key", replaced(EarlierVersion, "<graph ", R"(<key id="d9" for="edge" attr.name="weight" attr.type="double"/><graph )"), false},
        {"ours_with_a_comment", inserted(own, "<graph ", "<!-- von Hand ergänzt -->"), false},
        {"ours_with_a_description", inserted(own, "<key ", "<desc>Netz</desc>"), false},
        {"ours_with_edge_data", replaced(own, R"(<edge source="n0" target="n1"/>)",
                                          R"(<edge source="n0" target="n1"><data key="d5">Erreichbarkeitsanalyse</data></edge>)"), false},
        {"ours_with_a_directed_edge", replaced(own, R"(<edge source="n0" target="n1"/>)",
                                                 R"(<edge source="n0" target="n1" directed="true"/>)"), false},
        {"ours_made_directed", replaced(own, "edgedefault=\"undirected\"", "edgedefault=\"directed\""), false},
        {"ours_with_an_edge_id", replaced(own, R"(<edge source="n0")", R"(<edge id="e0" source="n0")"), false},
        {"ours_with_node_ids_of_another_tool", replaced(replaced(own, "\"n1\"", "\"b\""), "target=\"n1\"", "target=\"b\""), false},
        {"ours_with_a_position_between_pixels", replaced(own, ">100<", ">100.5<"), false},
        {"ours_with_a_size_out_of_range", replaced(own, ">40<", ">4<"), false},
        {"a_mark_of_another_program", replaced(own, ">Erreichbarkeitsanalyse<", ">yEd<"), false},
        // NetworkX's write_graphml of a graph with x, y attributes only: no mark, keys of its own.
        {"networkx_with_positions_only",
         R"(<?xml version='1.0' encoding='utf-8'?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://graphml.graphdrawing.org/xmlns http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd">
  <key id="d1" for="node" attr.name="y" attr.type="long" />
  <key id="d0" for="node" attr.name="x" attr.type="long" />
  <graph edgedefault="undirected">
    <node id="n0"><data key="d0">1</data><data key="d1">2</data></node>
    <node id="n1"><data key="d0">30</data><data key="d1">40</data></node>
    <edge source="n0" target="n1" />
  </graph>
</graphml>
)",
         false},
        // yEd: shapes and labels in its own namespace.
        {"yed_with_shapes_and_labels",
         R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:y="http://www.yworks.com/xml/graphml">
  <key for="node" id="d6" yfiles.type="nodegraphics"/>
  <graph edgedefault="directed" id="G">
    <node id="n0"><data key="d6"><y:ShapeNode><y:Geometry height="30.0" width="30.0" x="10.0" y="20.0"/><y:NodeLabel>Myriel</y:NodeLabel><y:Shape type="ellipse"/></y:ShapeNode></data></node>
    <node id="n1"><data key="d6"><y:ShapeNode><y:Geometry height="30.0" width="30.0" x="110.0" y="20.0"/><y:NodeLabel>Napoleon</y:NodeLabel></y:ShapeNode></data></node>
    <edge id="e0" source="n0" target="n1"/>
  </graph>
</graphml>
)",
         false},
        // Gephi's GraphML export: label, positions as floats, weights on edges.
        {"gephi_with_labels_and_weights",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
<key attr.name="label" attr.type="string" for="node" id="label"/>
<key attr.name="weight" attr.type="double" for="edge" id="weight"/>
<key attr.name="x" attr.type="float" for="node" id="x"/>
<key attr.name="y" attr.type="float" for="node" id="y"/>
<key attr.name="size" attr.type="float" for="node" id="size"/>
<graph edgedefault="undirected">
<node id="0"><data key="label">Myriel</data><data key="x">-43.0</data><data key="y">10.0</data><data key="size">28.0</data></node>
<node id="1"><data key="label">Napoleon</data><data key="x">-20.0</data><data key="y">15.0</data><data key="size">4.0</data></node>
<edge source="1" target="0"><data key="weight">1.0</data></edge>
</graph>
</graphml>
)",
         false},
    };
}

// Names each test after its case, as in
// Files/OwnFile.SaveWritesInPlaceOnlyToOurOwnFilesReadBackWhole/ours_made_directed, where
// GoogleTest would otherwise append a bare index.
INSTANTIATE_TEST_SUITE_P(Files, OwnFile, ::testing::ValuesIn(ownCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Names, RoundTripThroughOurGraphMl)
{
    const document::ReadResult back = graphmltext::read(ownFile());
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    const document::Network network = graphmltext::pixels(back);
    // Stops here if the count is wrong, since the lines below ask for nodes 0 and 1.
    ASSERT_EQ(network.nodes.size(), 2u);
    // A node drawn in the window has no name, not even its id.
    EXPECT_EQ(network.label(0), QString());
    EXPECT_EQ(network.label(1), QStringLiteral("Valjean"));
    // Writing what was read must give the same bytes again, so neither reading nor writing may
    // drop, add or reorder anything in this network.
    EXPECT_EQ(graphmltext::written(network).toStdString(), ownFile());
}

// The label wins where there is one; otherwise the id stands in. This differs from our own files,
// where a node without a label stays nameless although it has an id as well.
TEST(Names, AnotherToolsNodeWithoutLabelIsNamedByItsId)
{
    // NetworkX's keys, one node with a label, one without.
    const document::ReadResult read = graphmltext::read(graphmltext::document(
        {R"(<node id="Fantine"><data key="x">1</data><data key="y">2</data></node>)",
         R"(<node id="n1"><data key="x">3</data><data key="y">4</data><data key="l">Cosette</data></node>)"},
        R"(<key id="l" for="node" attr.name="label" attr.type="string"/>)"
        R"(<key id="x" for="node" attr.name="x" attr.type="long"/><key id="y" for="node" attr.name="y" attr.type="long"/>)"));
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(graphmltext::pixels(read).label(0), QStringLiteral("Fantine"));
    EXPECT_EQ(graphmltext::pixels(read).label(1), QStringLiteral("Cosette"));
}

TEST(YUp, DotAndGeographicNetworksRunUpwards)
{
    // This goes through the same read as the GraphML texts, from a buffer without a file name, so
    // the format has to be told from the content.
    const document::ReadResult dot = graphmltext::read(std::string("graph { a [pos=\"0,0\"]; b [pos=\"10,20\"]; a -- b; }"));
    ASSERT_TRUE(dot.ok) << dot.error.toStdString();
    EXPECT_TRUE(dot.drawing.yUp);
    // OSMnx: the graph's crs, x and y as longitude and latitude.
    const std::string osmnx = graphmltext::document(
        {R"(<data key="c">epsg:4326</data>)", R"(<node id="1"><data key="x">13.40</data><data key="y">52.52</data></node>)"},
        R"(<key id="c" for="graph" attr.name="crs" attr.type="string"/>)"
        R"(<key id="x" for="node" attr.name="x" attr.type="double"/><key id="y" for="node" attr.name="y" attr.type="double"/>)");
    const document::ReadResult geo = graphmltext::read(osmnx);
    ASSERT_TRUE(geo.ok) << geo.error.toStdString();
    EXPECT_TRUE(geo.drawing.yUp);
    // The counter-check: our own files run downwards, so a reader that set yUp for everything
    // would fail here.
    EXPECT_FALSE(graphmltext::read(ownFile()).drawing.yUp);
}

}  // namespace
