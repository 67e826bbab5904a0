// Pajek, JSON (Cytoscape, Gephi), SIF and edge lists as their tools write them, and the
// formats still not read, refused by name.
#include "document/networkfile.h"
#include "document/networkopening.h"
#include "document/panelfit.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <optional>

using document::FileFormat;

namespace {

// Puts the text through the same entry point for every case in this file. An empty suffix leaves
// the content as the sole hint to the format; otherwise it is passed without a dot, as in "net" or
// "csv".
document::ReadResult readText(const std::string& text, const char* suffix = "")
{
    // The buffer works on this array through a pointer, so the array has to outlive the read.
    // fromStdString copies by length, which keeps NUL bytes inside the binary case.
    QByteArray bytes = QByteArray::fromStdString(text);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return document::readNetwork(buffer, QString::fromLatin1(suffix));
}

// Expected coordinates in the drawing's own units, so Pajek's fractions are already multiplied by
// the panel size.
struct Position {
    double x, y;
};

// What a file gives: its nodes' ids and names in order, positions (none: laid out), links.
struct FormatCase {
    // Becomes part of the test's name, so it may hold just ASCII letters, digits and underscores
    // and must be unique within its table.
    const char* name;
    // "" makes the case depend on recognition by content.
    const char* suffix;
    std::string text;
    FileFormat format;
    // The order matters: links below refer to positions in this list, and labels and positions run
    // parallel to it.
    std::vector<const char*> ids;
    // Must be as long as ids, because the test indexes it with the same k and does not check its
    // size.
    std::vector<const char*> labels;  // one per node, "" for none
    // Either empty or one entry per node; the test has no way to express a drawing where some
    // nodes are placed and others are not.
    std::vector<Position> positions;  // empty: no node has one
    // Pairs of zero-based indices into ids, not the ids of the file: Pajek's "4 2" is expected as
    // {3, 1}.
    std::vector<graph::Nodes::Link> links;
    // Links from a node to itself, expected as a number because they do not appear in links.
    int64_t selfLoops = 0;
    // Networks after the first in a file that holds several; the project case has three and
    // expects 2 here.
    int64_t leftOutNetworks = 0;
    // True where y grows upward. The tables fill these fields by position, so a case that sets
    // this one has to write out the two zeros before it.
    bool yUp = false;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case's name on
// failure; without it the output would be a dump of the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class OtherFormat : public ::testing::TestWithParam<FormatCase> {};

// One body for all formats: it checks what the reader returned against the case, first the counts
// that later indexing relies on, then each node, then the totals.
TEST_P(OtherFormat, GivesNodesNamesPositionsAndLinksInDocumentOrder)
{
    const FormatCase& c = GetParam();
    const document::ReadResult result = readText(c.text, c.suffix);
    // Fatal, so that a refused file reports the reader's message instead of a series of mismatches
    // from its drawing.
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const document::Drawing& d = result.drawing;
    EXPECT_EQ(d.format, c.format);
    // Also fatal, since the loop below indexes d.nodes by the length of ids.
    ASSERT_EQ(d.nodes.size(), c.ids.size());
    for (size_t k = 0; k < c.ids.size(); ++k) {
        SCOPED_TRACE("node " + std::to_string(k));
        EXPECT_EQ(d.nodes[k].id, QString::fromUtf8(c.ids[k]));
        EXPECT_EQ(d.nodes[k].label, QString::fromUtf8(c.labels[k]));
        // Placement is all or nothing in these cases: with no expected positions every node must
        // be unplaced, and the coordinates are then not compared.
        EXPECT_EQ(d.nodes[k].placed, !c.positions.empty());
        if (!c.positions.empty()) {
            EXPECT_DOUBLE_EQ(d.nodes[k].x, c.positions[k].x);
            EXPECT_DOUBLE_EQ(d.nodes[k].y, c.positions[k].y);
        }
    }
    EXPECT_EQ(d.unplaced(), c.positions.empty());
    // Compares whole lists, so the links must come in the order of the file, even where Pajek
    // sections of different kinds alternate.
    EXPECT_EQ(d.links, c.links);
    EXPECT_EQ(d.selfLoops, c.selfLoops);
    EXPECT_EQ(d.leftOutNetworks, c.leftOutNetworks);
    EXPECT_EQ(d.yUp, c.yUp);
    // Another tool's file: a node without a name shows its id.
    EXPECT_TRUE(d.idsAreNames);
    EXPECT_FALSE(d.ownFile);
}

// Pajek's unit square spans the panel, y downward.
constexpr double W = document::PanelSize{}.width;
// Expected positions are fractions of the default panel, so they follow if its size changes: "1
// Berlin 0.1 0.2" must land at 0.1 * W, 0.2 * H.
constexpr double H = document::PanelSize{}.height;

// Vertex numbers become indices by subtracting one, whatever order the vertex lines have. With
// "*Vertices 4" and lines for 3 and 1 alone, four nodes still come out, 2 and 4 without names.
// Where all vertices share one place, as with 0.0000 0.0000 throughout, the coordinates count as
// no layout and positions stay empty.
std::vector<FormatCase> pajekCases()
{
    // In the matrix case the row "1 0 2.5" gives {1, 0} and {1, 2}; {0, 1} from the row above
    // stays a link of its own, and the 1 on the diagonal of row three counts as a self-loop. A
    // list line "1 2 3 4" gives 1 a link to each of the others. In the project, the partition's
    // own "*Vertices 2" must not disturb the first network or count as another one.
    return {
        {"pajek_as_networkx_writes_it", "net",
         "*vertices 3\n1 Berlin 0.1 0.2 ellipse\n2 \"Bad Ems\" 0.5 0.25 box ic Red\n3 Köln 0.9 0.75\n"
         "*edges\n1 2 1.0\n2 3 1.0 c Blue\n3 1 1.0\n",
         FileFormat::Pajek, {"1", "2", "3"}, {"Berlin", "Bad Ems", "Köln"},
         {{0.1 * W, 0.2 * H}, {0.5 * W, 0.25 * H}, {0.9 * W, 0.75 * H}}, {{0, 1}, {1, 2}, {2, 0}}},
        {"pajek_sections_in_any_order_any_case_with_comments", "",
         "% written by hand\n*Network Test\n*Nodes 3\n1 \"a\" 0.1 0.1 0.5\n2 \"b\" 0.2 0.3 0.5\n3 \"c\" 0.3 0.1 0.5\n"
         "*ARCS\n3 1 2\n% a comment between the links\n*Edges\n1 2\n*arcs\n2 3\n",
         FileFormat::Pajek, {"1", "2", "3"}, {"a", "b", "c"},
         {{0.1 * W, 0.1 * H}, {0.2 * W, 0.3 * H}, {0.3 * W, 0.1 * H}}, {{2, 0}, {0, 1}, {1, 2}}},
        {"pajek_vertex_lines_out_of_order_and_missing_give_id_order", "net",
         "*Vertices 4\n3 drei\n1 eins\n*Edges\n4 2\n1 3\n",
         FileFormat::Pajek, {"1", "2", "3", "4"}, {"eins", "", "drei", ""}, {}, {{3, 1}, {0, 2}}},
        {"pajek_without_layout_writes_one_place_for_all", "net",
         "*Vertices 3\n1 \"a\" 0.0000 0.0000 0.5000\n2 \"b\" 0.0000 0.0000 0.5000\n3 \"c\" 0.0000 0.0000 0.5000\n"
         "*Edges\n1 2\n2 3\n",
         FileFormat::Pajek, {"1", "2", "3"}, {"a", "b", "c"}, {}, {{0, 1}, {1, 2}}},
        {"pajek_lists_link_the_first_to_each_other", "net",
         "*Vertices 4\n*Edgeslist\n1 2 3 4\n*Arcslist\n2 3\n",
         FileFormat::Pajek, {"1", "2", "3", "4"}, {"", "", "", ""}, {}, {{0, 1}, {0, 2}, {0, 3}, {1, 2}}},
        {"pajek_matrix_every_nonzero_entry_a_link_row_by_row", "net",
         "*Vertices 3\n*Matrix\n0 1 0\n1 0 2.5\n0 0 1\n",
         FileFormat::Pajek, {"1", "2", "3"}, {"", "", ""}, {}, {{0, 1}, {1, 0}, {1, 2}}, 1},
        {"pajek_self_loops_counted_and_dropped", "net", "*Vertices 2\n*Edges\n1 1\n1 2\n2 2\n",
         FileFormat::Pajek, {"1", "2"}, {"", ""}, {}, {{0, 1}}, 2},
        {"pajek_project_opens_its_first_network", "paj",
         "*Network erstes\n*Vertices 2\n1 a\n2 b\n*Edges\n1 2\n*Partition teile\n*Vertices 2\n1\n2\n"
         "*Network zweites\n*Vertices 3\n*Edges\n1 3\n*Network drittes\n*Vertices 1\n",
         FileFormat::Pajek, {"1", "2"}, {"a", "b"}, {}, {{0, 1}}, 0, 2},
    };
}

// Cytoscape files keep y downward, while the "nodes" and "edges" shape of graphology and Gephi
// expects yUp. Coordinates are taken unscaled in both. Ends are matched by id, not by place:
// source "102" and target "101" give {1, 0}.
std::vector<FormatCase> jsonCases()
{
    // NetworkX writes ids as strings but ends as numbers, so source 0 has to find node "0". In the
    // single array, an element with a source is an edge although it has an id too, and it stands
    // before its target "b", so ends can be resolved only once all nodes are known.
    return {
        {"cytoscape_cyjs_export", "cyjs",
         R"({"format_version": "1.0", "generated_by": "cytoscape-3.10", "data": {"name": "netz"},
  "elements": {"nodes": [
    {"data": {"id": "101", "name": "Москва", "SUID": 101}, "position": {"x": 12.5, "y": -40.0}},
    {"data": {"id": "102", "name": "Kyiv"}, "position": {"x": 80, "y": 30}}],
   "edges": [{"data": {"id": "201", "source": "102", "target": "101", "interaction": "pp"}}]}})",
         FileFormat::Json, {"101", "102"}, {"Москва", "Kyiv"}, {{12.5, -40.0}, {80, 30}}, {{1, 0}}},
        {"cytoscape_as_networkx_cytoscape_data_writes_it", "json",
         R"({"data": [], "directed": false, "multigraph": false, "elements": {"nodes": [
           {"data": {"id": "0", "value": 0, "name": "0"}}, {"data": {"id": "1", "value": 1, "name": "1"}},
           {"data": {"id": "2", "value": 2, "name": "2"}}],
         "edges": [{"data": {"source": 0, "target": 1}}, {"data": {"source": 1, "target": 2}},
                   {"data": {"source": 2, "target": 2}}]}})",
         FileFormat::Json, {"0", "1", "2"}, {"0", "1", "2"}, {}, {{0, 1}, {1, 2}}, 1},
        {"cytoscape_elements_as_one_array_edges_by_source", "json",
         R"({"elements": [{"data": {"id": "a", "label": "Anna"}}, {"data": {"id": "e", "source": "a", "target": "b"}},
                          {"data": {"id": "b"}}]})",
         FileFormat::Json, {"a", "b"}, {"Anna", ""}, {}, {{0, 1}}},
        {"graphology_and_gephi_y_upward", "json",
         R"({"attributes": {}, "options": {"type": "mixed"}, "nodes": [
           {"key": "n0", "attributes": {"label": "Linz", "x": -1.5, "y": 2.25, "size": 30}},
           {"key": "n1", "attributes": {"label": "Graz", "x": 4, "y": -3, "size": 10}}],
         "edges": [{"key": "e0", "source": "n1", "target": "n0", "attributes": {}}]})",
         FileFormat::Json, {"n0", "n1"}, {"Linz", "Graz"}, {{-1.5, 2.25}, {4, -3}}, {{1, 0}}, 0, 0, true},
        {"gephi_json_export_fields_beside_the_id", "json",
         R"({"nodes": [{"label": "A", "x": 1, "y": 2, "id": "1", "attributes": {}, "color": "#010203", "size": 5},
                      {"label": "B", "x": 3, "y": 4, "id": "2", "attributes": {}, "size": 5}],
           "edges": [{"source": "1", "target": "2", "id": "0", "attributes": {}, "size": 1}]})",
         FileFormat::Json, {"1", "2"}, {"A", "B"}, {{1, 2}, {3, 4}}, {{0, 1}}, 0, 0, true},
    };
}

// Nodes of these formats come from the names in the lines, numbered by first appearance. The same
// text can mean two things: "a pp b" under the suffix edgelist links a to a node pp and ignores
// the third column, while under sif it links a to b and pp is the relation.
std::vector<FormatCase> lineCases()
{
    // Quotes decide the semicolon case: "Mainz; Stadt" in quotes is one node, but the unquoted
    // line "Mainz; Stadt;Bad Ems;2" splits into Mainz, Stadt and further columns, hence {2, 3}.
    // The words "a b" above rows of numbers are a header and must not become nodes. In SIF, "a pp
    // b c" gives one link per partner, {0, 1} and {0, 2}, and a line with d alone adds an unlinked
    // node.
    return {
        {"edge_list_by_spaces_as_networkx_writes_it", "", "0 1 {}\n1 2 {}\n2 0 {'weight': 3}\n",
         FileFormat::EdgeList, {"0", "1", "2"}, {"", "", ""}, {}, {{0, 1}, {1, 2}, {2, 0}}},
        {"edge_list_csv_with_header_and_weights", "", "Source,Target,Weight\nKöln,Bonn,2\nBonn,Aachen,1\n",
         FileFormat::EdgeList, {"Köln", "Bonn", "Aachen"}, {"", "", ""}, {}, {{0, 1}, {1, 2}}},
        {"edge_list_semicolons_quotes_and_comments", "csv",
         "# aus der Tabelle\nvon;nach;Gewicht\n\"Bad Ems\";\"Mainz; Stadt\";1,5\nMainz; Stadt;Bad Ems;2\n",
         FileFormat::EdgeList, {"Bad Ems", "Mainz; Stadt", "Mainz", "Stadt"}, {"", "", "", ""}, {},
         {{0, 1}, {2, 3}}},
        {"edge_list_tabs_keep_spaces_in_names", "", "New York\tLos Angeles\nLos Angeles\tSan Diego\n",
         FileFormat::EdgeList, {"New York", "Los Angeles", "San Diego"}, {"", "", ""}, {}, {{0, 1}, {1, 2}}},
        {"edge_list_numbers_under_a_header_of_words", "", "a b\n1 2\n2 3\n3 3\n",
         FileFormat::EdgeList, {"1", "2", "3"}, {"", "", ""}, {}, {{0, 1}, {1, 2}}, 1},
        {"edge_list_by_suffix_where_it_could_be_sif", "edgelist", "a pp b\nb pp c\n",
         FileFormat::EdgeList, {"a", "pp", "b"}, {"", "", ""}, {}, {{0, 1}, {2, 1}}},
        {"sif_by_content_relations_and_a_node_alone", "",
         "a pp b c\nb pd c\nd\nc pp a\n",
         FileFormat::Sif, {"a", "b", "c", "d"}, {"", "", "", ""}, {}, {{0, 1}, {0, 2}, {1, 2}, {2, 0}}},
        {"sif_with_tabs_names_with_spaces", "",
         "Protein A\tbinds\tProtein B\tProtein C\n",
         FileFormat::Sif, {"Protein A", "Protein B", "Protein C"}, {"", "", ""}, {}, {{0, 1}, {0, 2}}},
        {"sif_by_suffix", "sif", "a pp b\n",
         FileFormat::Sif, {"a", "b"}, {"", ""}, {}, {{0, 1}}},
    };
}

// The lambda replaces GoogleTest's running numbers with the case names. ValuesIn copies the
// vector, so passing a temporary is fine.
INSTANTIATE_TEST_SUITE_P(Pajek, OtherFormat, ::testing::ValuesIn(pajekCases()),
                         [](const auto& info) { return std::string(info.param.name); });
// A prefix of its own for each table lets one format be run alone, with a filter such as
// Json/OtherFormat.*.
INSTANTIATE_TEST_SUITE_P(Json, OtherFormat, ::testing::ValuesIn(jsonCases()),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Lines, OtherFormat, ::testing::ValuesIn(lineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A bad file is refused naming what is wrong, and its line where the format has lines.
struct RefusalCase {
    const char* name;
    const char* suffix;
    // A std::string because the binary case is built with an explicit length of 16; a plain
    // literal would end at its first NUL, after 8 bytes.
    std::string text;
    std::string message;  // the whole message, or its beginning with `whole` false
    // Set to false where the test pins just the start, so the rest of the message may change
    // freely.
    bool whole = true;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class Refused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refused, NamesTheFaultAndItsLine)
{
    const RefusalCase& c = GetParam();
    const document::ReadResult result = readText(c.text, c.suffix);
    // A file that opens after all ends the test here, as there would be no message to compare.
    ASSERT_FALSE(result.ok);
    const std::string message = result.error.toStdString();
    // rfind with position 0 can match at the very start and nowhere else, so it serves as a
    // starts-with test; the full message is printed on failure because the comparison itself shows
    // just a number.
    if (c.whole)
        EXPECT_EQ(message, c.message);
    else
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
}

// The shared ending of the messages that turn a format away. Those cases compare the whole text,
// so a newly supported format has to be added here in the reader's exact wording, full stop
// included.
const std::string Read = "gelesen werden GraphML, GEXF, GML, DOT, Pajek, JSON (Cytoscape, Gephi), SIF und Kantenlisten.";

std::vector<RefusalCase> refusalCases()
{
    // The suffix does not shield a file: GraphSON and D3 links are named for what they are under
    // "json". The lone byte F6 in "pajek_not_utf8" is an ö in Latin-1 and invalid in UTF-8, so it
    // is refused rather than guessed. "*Vertices 2000000000" has to fail on the declared count
    // alone, as no vertex lines follow. The coordinate "1" in quotes is a JSON string and does not
    // pass as a number.
    return {
        {"pajek_link_to_an_unknown_vertex", "net", "*Vertices 2\n*Edges\n1 2\n2 3\n",
         "Zeile 4: Vertex „3“ gibt es nicht: *Vertices nennt 2."},
        {"pajek_vertex_beyond_the_count", "net", "*Vertices 2\n1 a\n2 b\n3 c\n",
         "Zeile 4: Vertex „3“ gibt es nicht: *Vertices nennt 2."},
        {"pajek_vertex_twice", "net", "*Vertices 2\n1 a\n1 b\n", "Zeile 3: Vertex 1 steht zum zweiten Mal (zuerst in Zeile 2)."},
        {"pajek_count_no_number", "net", "*Vertices drei\n", "Zeile 1: Die Zahl der Vertices ist keine Zahl: „drei“."},
        {"pajek_end_no_number", "net", "*Vertices 2\n*Arcs\n1 x\n", "Zeile 3: Die Nummer eines Vertex ist keine Zahl: „x“."},
        {"pajek_coordinate_no_number", "net", "*Vertices 1\n1 a 0.5 oben\n",
         "Zeile 2: Die y-Koordinate von Vertex 1 ist keine Zahl: „oben“."},
        {"pajek_matrix_row_too_short", "net", "*Vertices 3\n*Matrix\n0 1 0\n1 0\n",
         "Zeile 4: Die Zeile der Matrix hat 2 Zahlen statt 3; die Matrix ist nicht quadratisch."},
        {"pajek_matrix_rows_missing", "net", "*Vertices 3\n*Matrix\n0 1 0\n1 0 0\n*Edges\n1 2\n",
         "Zeile 2: Die Matrix hat 2 Zeilen statt 3; sie ist nicht quadratisch."},
        {"pajek_matrix_entry_no_number", "net", "*Vertices 2\n*Matrix\n0 eins\n1 0\n",
         "Zeile 3: Der Eintrag 2 der Matrix ist keine Zahl: „eins“."},
        {"pajek_edges_before_vertices", "net", "*Edges\n1 2\n",
         "Zeile 1: „*Edges“ steht vor *Vertices; Pajek nennt zuerst die Zahl der Vertices."},
        {"pajek_unknown_section", "net", "*Vertices 1\n*Kanten\n", "Zeile 2: Pajek kennt keinen Abschnitt „*Kanten“."},
        {"pajek_not_utf8", "net", "*Vertices 1\n1 \"K\xF6ln\"\n",
         "Zeile 2: Die Zeile ist kein UTF-8-Text oder enthält ein Steuerzeichen; Pajek, SIF und Kantenlisten werden "
         "als UTF-8 gelesen."},
        {"pajek_more_vertices_than_memory", "net", "*Vertices 2000000000\n", "Zeile 1: Das Netz hat 2.000.000.000 Nodes",
         false},
        {"json_link_to_an_unknown_id", "json",
         R"({"elements": {"nodes": [{"data": {"id": "a"}}], "edges": [{"data": {"source": "a", "target": "x"}}]}})",
         "Kante Nummer 1 in „edges“: Die Kante verweist auf den unbekannten Node „x“."},
        {"json_position_no_number", "json", R"({"elements": {"nodes": [{"data": {"id": "a"}, "position": {"x": "1", "y": 2}}]}})",
         "Die Position von Node „a“ (Nummer 1 in der Liste) ist keine Zahl."},
        {"json_node_without_id", "json", R"({"nodes": [{"attributes": {"x": 1, "y": 2}}], "edges": []})",
         "Node Nummer 1 in der Liste hat keine id."},
        {"json_not_well_formed", "json", "{\"elements\": {\"nodes\": [\n{\"data\": }]}}",
         "Zeile 2: Das ist kein gültiges JSON", false},
        {"json_graphson_lines", "json",
         "{\"id\":1,\"label\":\"person\",\"outE\":{\"knows\":[{\"id\":7,\"inV\":2}]}}\n{\"id\":2,\"label\":\"person\"}\n",
         "Das ist GraphSON (TinkerPop); " + Read},
        {"json_graphson_one_document", "json", R"({"graph": {"mode": "NORMAL", "vertices": [], "edges": []}})",
         "Das ist GraphSON (TinkerPop); " + Read},
        {"json_d3_links", "json", R"({"nodes": [{"id": "a"}], "links": [{"source": "a", "target": "a"}]})",
         "Das ist JSON mit „nodes“ und „links“ (D3, NetworkX node_link_data); " + Read},
        {"json_of_something_else", "json", R"({"name": "Tabelle", "rows": []})",
         "Das ist JSON, aber weder Cytoscape.js („elements“) noch Gephi („nodes“ und „edges“); " + Read},
        {"edge_list_one_name_on_a_line", "csv", "a,b\nc\n",
         "Zeile 2: Die Zeile nennt nur einen Node („c“); eine Kantenliste nennt in jeder Zeile zwei."},
        {"edge_list_empty_name", "csv", "a,b\n,c\n", "Zeile 2: Der erste Name der Zeile ist leer."},
        {"sif_relation_without_partner", "sif", "a pp b\nc pp\n",
         "Zeile 2: Die Zeile nennt einen Node und eine Beziehung („pp“), aber keinen Partner; SIF schreibt „a "
         "Beziehung b“ oder einen Node allein."},
        {"ucinet_dl", "", "DL N=3 FORMAT=EDGELIST1\nDATA:\n1 2\n", "Zeile 1: Das ist eine UCINET-DL-Datei; " + Read},
        {"ucinet_dl_header_on_its_own", "", "dl\nn = 3\nformat = fullmatrix\ndata:\n0 1 0\n",
         "Zeile 1: Das ist eine UCINET-DL-Datei; " + Read},
        {"tulip", "", "(tlp \"2.0\"\n(nb_nodes 2)\n(nodes 0..1)\n(edge 0 0 1)\n)\n",
         "Zeile 1: Das ist eine Tulip-Datei (TLP); " + Read},
        {"graphstream_dgs", "", "DGS004\n\"netz\" 0 0\nan a\nan b\nae ab a b\n",
         "Zeile 1: Das ist eine GraphStream-Datei (DGS); " + Read},
        {"graph6_with_header", "", ">>graph6<<Bw\n", "Zeile 1: Das ist graph6; " + Read},
        {"graph6_printable", "", "Bw\nDQc\n", "Zeile 1: Das ist graph6; " + Read},
        {"sparse6", "", ":Fa@x^\n", "Zeile 1: Das ist sparse6; " + Read},
        {"adjacency_list", "", "a b c\nb c\nc\n",
         "Zeile 1: Das ist eine Adjazenzliste (ein Node und seine Nachbarn je Zeile); " + Read},
        {"prose", "txt", "Lieber Herr Müller\nanbei die Daten vom Montag.\n", "Zeile 1: Das ist keine Netzdatei; " + Read},
        {"binary", "", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Zeile 1: Das ist keine Netzdatei", false},
    };
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, Refused, ::testing::ValuesIn(refusalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds a drawing by hand instead of reading a file, since the notes depend on its counters and
// the file name passed in.
TEST(LeftOutNetworksNote, SaysHowManyInOneLineBesideTheSelfLoops)
{
    document::Drawing drawing;
    // A drawing with nothing left out must give no note at all, not an empty one.
    EXPECT_TRUE(document::openingNotes(drawing, QStringLiteral("p.paj")).isEmpty());
    // The note states the total, one more than the counter: 1 left out gives "2 Netze", with the
    // singular "1 weiteres ist".
    drawing.leftOutNetworks = 1;
    EXPECT_EQ(document::openingNotes(drawing, QStringLiteral("p.paj")),
              QStringList{QStringLiteral("p.paj: Die Datei enthält 2 Netze; geöffnet ist das erste, 1 weiteres ist "
                                         "weggelassen.")});
    // The same drawing goes on with new counters: 3 left out gives "4 Netze" and the plural "3
    // weitere sind".
    drawing.leftOutNetworks = 3;
    drawing.selfLoops = 1;
    // Pins the order, left-out networks first and self-loops second. The second text comes from
    // selfLoopsNote, so its wording is not fixed here. The parentheses around the list are needed
    // because the macro would otherwise split its arguments at the comma inside the braces.
    EXPECT_EQ(document::openingNotes(drawing, QStringLiteral("p.paj")),
              (QStringList{QStringLiteral("p.paj: Die Datei enthält 4 Netze; geöffnet ist das erste, 3 weitere sind "
                                          "weggelassen."),
                           document::selfLoopsNote(drawing, QStringLiteral("p.paj"))}));
}

}  // namespace
