// Seeded mutations of valid network files: whatever the reader is given, it returns either a
// network that keeps every rule of a drawn one, or an error; it never crashes or hangs.

#include "document/networkfile.h"
#include "document/panelfit.h"
#include "document/pixelnetwork.h"
#include "graph/analysis.h"
#include "graphmltext.h"
#include "tests/support/randomnetwork.h"

#include <gtest/gtest.h>

#include <QList>

#include <random>

namespace {

// Builds a network from the seed, gives it cells and returns it as the writer would save it. The
// same seed and node count give the same bytes, so a failing round can be run again. Random sizes
// and a share of duplicate links let the mutations meet more than the plainest file.
QByteArray validFile(uint32_t seed, int nodes)
{
    graph::Nodes graph;
    testsupport::NetworkShape shape;
    shape.nodes = nodes;
    shape.neighbours = 2;
    shape.randomSizes = true;
    shape.duplicateShare = 0.2;
    testsupport::makeNetwork(graph, shape, seed);
    std::vector<int32_t> cells(document::CellCount);
    // The remainder keeps each value within 0 to 255, the range a cell may have. With seed 1, cell
    // 0 is 1 and cell 7 is (259 + 1) % 256 = 4. As 37 is odd, the first 256 cells take on 256
    // different values.
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<int32_t>((i * 37 + seed) % 256);
    return graphmltext::written(document::fromGraph(graph, cells));
}

// Damages files in ways drawn from one seeded generator. Each draw moves rng_ on, so the input of
// a round depends on the rounds before it: to repeat round 700, the earlier ones have to run too.
class Mutator {
public:
    explicit Mutator(uint32_t seed, std::vector<QByteArray> extraTokens = {})
        : rng_(seed), extra_(std::move(extraTokens))
    {
    }

    // Works on its own copy and applies one to three steps. The loop ends early once nothing is
    // left, because position() has no valid index to give for an empty array.
    QByteArray mutate(QByteArray bytes)
    {
        const int steps = pick(1, 3);
        for (int i = 0; i < steps && !bytes.isEmpty(); ++i) {
            switch (pick(0, 6)) {
            case 0:  // cut
                // The new length is at most size - 1, so a cut takes away at least one byte and
                // may take them all.
                bytes.truncate(pick(0, static_cast<int>(bytes.size()) - 1));
                break;
            case 1:  // flip bits
                for (int n = pick(1, 4); n > 0; --n)
                    bytes[position(bytes)] = static_cast<char>(bytes[position(bytes)] ^ (1 << pick(0, 7)));
                break;
            case 2:  // swap two lines, which are mostly whole elements
                swapLines(bytes);
                break;
            case 3:  // repeat a line
                repeatLine(bytes);
                break;
            case 4:  // a huge or odd number in place of one
                replaceNumber(bytes);
                break;
            case 5:  // XML odds and ends, and the format's own
                // Where a format brings its own tokens, about half of the insertions come from
                // them; otherwise they come from the common list.
                if (!extra_.empty() && pick(0, 1) == 0)
                    bytes.insert(position(bytes), extra_[static_cast<size_t>(pick(0, int(extra_.size()) - 1))]);
                else
                    bytes.insert(position(bytes), tokens[static_cast<size_t>(pick(0, std::size(tokens) - 1))]);
                break;
            default:  // drop a stretch
                {
                    const int from = position(bytes);
                    // QByteArray::remove stops at the end of the array, so a stretch longer than
                    // the rest is no error.
                    bytes.remove(from, pick(1, 64));
                }
                break;
            }
        }
        return bytes;
    }

private:
    // Some tokens build on one another when several land in one file: the DOCTYPE declares a with
    // 10 characters and b as eight times a, so &b; stands for 80, and an entity c made of two b
    // for 160.
    static constexpr const char* tokens[] = {
        "<", ">", "&", "&amp;", "&#0;", "&#x110000;", "]]>", "<![CDATA[", "<!--", "-->", "\"", "'",
        "<graph edgedefault=\"directed\">", "</graph>", "<node id=\"n0\">", "</node>", "<edge source=\"n0\" target=\"n0\"/>",
        "<hyperedge>", "<data key=\"d1\">", "</data>", "<key id=\"d1\" for=\"node\" attr.name=\"size\"/>",
        "<!DOCTYPE graphml [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>", "&b;",
        "\xC3", "\xFF\xFE", "\0", "<?xml version=\"1.0\"?>", "xmlns=\"\"", " 256", " -1",
        "<!ENTITY c \"&b;&b;\">", "%p;", "<![INCLUDE[", "<a><a><a><a><a><a><a><a>", "</a></a></a></a>",
        "\xC2\x85", "\xE2\x80\xA8"};

    // Both ends are included. std::max guards the distribution, for which a high below low is
    // undefined: pick(0, -1) gives 0.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, std::max(low, high))(rng_); }
    int position(const QByteArray& bytes) { return pick(0, static_cast<int>(bytes.size()) - 1); }

    QList<QByteArray> lines(const QByteArray& bytes) { return bytes.split('\n'); }

    // With fewer than two lines there is nothing to swap. Both picks may fall on the same line,
    // which leaves the bytes as they were. split keeps empty lines, so join puts the rest back
    // unchanged.
    void swapLines(QByteArray& bytes)
    {
        QList<QByteArray> l = lines(bytes);
        if (l.size() < 2)
            return;
        l.swapItemsAt(pick(0, static_cast<int>(l.size()) - 1), pick(0, static_cast<int>(l.size()) - 1));
        bytes = l.join('\n');
    }

    // split gives at least one part, even without a line break, so l[i] exists. Copies go in
    // anywhere from before the first line to after the last.
    void repeatLine(QByteArray& bytes)
    {
        QList<QByteArray> l = lines(bytes);
        const int i = pick(0, static_cast<int>(l.size()) - 1);
        for (int n = pick(1, 3); n > 0; --n)
            l.insert(pick(0, static_cast<int>(l.size())), l[i]);
        bytes = l.join('\n');
    }

    void replaceNumber(QByteArray& bytes)
    {
        // Several of these lie one step past a limit: 2147483648 above int32_t,
        // 9223372036854775808 above int64_t, 100001 beyond the coordinates, 14 and 201 outside the
        // sizes 15 to 200. The empty string deletes the digits and leaves a value missing.
        static constexpr const char* numbers[] = {"99999999999999999999999999", "2147483648", "-2147483649",
                                                  "4294967296", "100001", "-100001", "1e9", "0x10", "14",
                                                  "201", "", "-0", "+5", "9223372036854775808"};
        // Twenty random places are tried for a digit; a file with few or none may come out
        // unchanged. Digits before the one hit stay: hitting the 5 in 1256 and putting in 14 gives
        // 1214.
        for (int tries = 0; tries < 20; ++tries) {
            const int at = position(bytes);
            if (bytes[at] < '0' || bytes[at] > '9')
                continue;
            int end = at;
            while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
                ++end;
            bytes.replace(at, end - at, numbers[pick(0, std::size(numbers) - 1)]);
            return;
        }
    }

    std::mt19937 rng_;
    std::vector<QByteArray> extra_;
};

// What a drawn network always keeps.
void expectDrawable(const document::Network& network)
{
    // The size comes first, then ranges, then the links, whose ends index the nodes. An ASSERT
    // leaves just this function, so callers learn of a failure through HasFatalFailure.
    ASSERT_EQ(network.cells.size(), static_cast<size_t>(document::CellCount));
    for (int32_t c : network.cells)
        ASSERT_TRUE(c >= 0 && c <= 255);
    const auto count = static_cast<int32_t>(network.nodes.size());
    for (const document::Network::Node& n : network.nodes) {
        ASSERT_LE(std::abs(n.x), document::CoordinateLimit);
        ASSERT_LE(std::abs(n.y), document::CoordinateLimit);
        ASSERT_TRUE(n.size >= document::MinimumSize && n.size <= document::MaximumSize);
    }
    for (const graph::Nodes::Link& l : network.links) {
        ASSERT_TRUE(l.a >= 0 && l.a < count && l.b >= 0 && l.b < count);
        ASSERT_NE(l.a, l.b);
    }
}

// Reads `input`; a refusal must say why on one line, whatever is accepted must be drawable
// at pixels (or refused there) and analyse without fault.
void readsDrawable(const QByteArray& input, int& accepted, int& refused)
{
    // Adds one to either accepted or refused, whichever way the input goes. The rounding to pixels
    // runs only if the reading succeeded, and the error is taken from the step that failed, so
    // refusals of both steps meet the same demand for a message.
    const document::ReadResult result = graphmltext::read(input);
    const document::PixelResult placed = result.ok ? document::atPixels(result.drawing) : document::PixelResult{};
    const QString error = result.ok ? placed.error : result.error;
    if (!result.ok || !placed.ok) {
        ++refused;
        ASSERT_FALSE(error.isEmpty());
        ASSERT_FALSE(error.contains(QLatin1Char('\n'))) << error.toStdString();
        return;
    }
    ++accepted;
    expectDrawable(placed.network);
    // Whatever the file's drawing, the fit puts it at pixels.
    ASSERT_TRUE(document::atPixels(document::fitted(result.drawing)).ok);
    graph::Nodes nodes;
    document::toGraph(placed.network, nodes);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    graph::runAnalysis(nodes, search, table, ".");
    // The table has one row more than there are nodes, and none below two nodes: 3 nodes give 4
    // rows, a single node gives 0.
    ASSERT_EQ(table.Rows.size(), nodes.count() >= 2 ? static_cast<size_t>(nodes.count()) + 1 : 0u);
}

// A valid file with `inside` put into the first node's x, and `doctype` before the root.
QByteArray hostileFile(uint32_t seed, const QByteArray& inside, const QByteArray& doctype = {})
{
    QByteArray bytes = validFile(seed, 6);
    // The tag <data key="d1"> is 15 characters long, so the text goes in right before the digits
    // of x. This needs a file with a node in it, hence the 6 passed to validFile.
    const qsizetype x = bytes.indexOf("<data key=\"d1\">") + 15;
    bytes.insert(x, inside);
    if (!doctype.isEmpty())
        bytes.insert(bytes.indexOf("<graphml"), doctype + "\n");
    return bytes;
}

QByteArray nesting(int depth)
{
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

TEST(ReaderFuzz, EveryMutatedFileGivesADrawableNetworkOrAnError)
{
    // The nesting stops 4 short of the limit because graphml, graph, node and data already lie
    // around it: together they reach MaximumNesting. The same builder with 20,000 levels goes far
    // past it.
    const QByteArray bases[] = {
        validFile(1, 0), validFile(2, 3), validFile(3, 12), validFile(4, 25),
        // Deep nesting, just within the limit and far beyond it.
        hostileFile(5, nesting(document::MaximumNesting - 4)), hostileFile(6, nesting(20000)),
        // Entity declarations, general and parameter, and a declaration without any.
        hostileFile(7, QByteArray("&a;").repeated(200), "<!DOCTYPE graphml [<!ENTITY a \"" + QByteArray(400, '1') + "\">]>"),
        hostileFile(8, {}, "<!DOCTYPE graphml [<!ENTITY % p \"<!-- x -->\">" + QByteArray("%p;").repeated(200) + "]>"),
        hostileFile(9, {}, "<!DOCTYPE graphml [<!ELEMENT graphml ANY><!ATTLIST graphml v CDATA \"]>\">]>"),
    };
    Mutator mutator(20241216);
    int accepted = 0, refused = 0;
    // Drawn networks first, then a thousand rounds on the hostile ones.
    constexpr int drawn = 4;
    for (int round = 0; round < 3000; ++round) {
        // The first 2,000 rounds go over the four drawn files, 500 each. After that, 4 + round % 5
        // goes over the five hostile ones, 200 each: round 2000 takes base 4, round 2003 base 7.
        const int base = round < 2000 ? round % drawn : drawn + round % (static_cast<int>(std::size(bases)) - drawn);
        const QByteArray input = mutator.mutate(bases[base]);
        // An ASSERT inside readsDrawable ends that call alone, so the loop has to ask and stop;
        // the failing input is printed whole.
        if (readsDrawable(input, accepted, refused); HasFatalFailure()) {
            ADD_FAILURE() << "round " << round << ":\n" << input.toStdString();
            return;
        }
    }
    // Both outcomes must really occur, or the mutations test nothing.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 800);
}

// Other tools' files, written here in their shapes, with decimals.
QByteArray yedFile()
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\" "
                      "xmlns:y=\"http://www.yworks.com/xml/graphml\">\n<key for=\"node\" id=\"d6\" "
                      "yfiles.type=\"nodegraphics\"/>\n<graph edgedefault=\"directed\">\n";
    // The corners run from x = -400 to 560.75 and y = 0 to 171.5, with negative and broken numbers
    // among them. The edges below join node i to i / 2, so 7 goes to 3 and none is a loop.
    for (int i = 0; i < 8; ++i)
        text += "<node id=\"n" + QByteArray::number(i) + "\"><data key=\"d6\"><y:ShapeNode><y:Geometry height=\"30.0\" "
                "width=\"41.5\" x=\"" + QByteArray::number(i * 137.25 - 400) + "\" y=\"" + QByteArray::number(i * i * 3.5) +
                "\"/></y:ShapeNode></data></node>\n";
    for (int i = 1; i < 8; ++i)
        text += "<edge source=\"n" + QByteArray::number(i) + "\" target=\"n" + QByteArray::number(i / 2) + "\"/>\n";
    return text + "</graph>\n</graphml>\n";
}

QByteArray gexfFile()
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<gexf xmlns=\"http://gexf.net/1.3\" xmlns:viz=\"http://gexf.net/1.3/viz\">\n"
                      "<graph defaultedgetype=\"undirected\">\n<nodes>\n";
    // Sizes go from 4, below the smallest a drawn node may have, to 95. Positions stay within
    // -12.25 to 0 and 0 to 1.75, so rounding them to pixels brings nodes close together.
    for (int i = 0; i < 8; ++i)
        text += "<node id=\"" + QByteArray::number(i) + "\"><viz:size value=\"" + QByteArray::number(4 + i * 13) +
                "\"/><viz:position x=\"" + QByteArray::number(i * -1.75) + "\" y=\"" + QByteArray::number(i * 2.5e-1) +
                "\"/></node>\n";
    text += "</nodes>\n<edges>\n";
    for (int i = 1; i < 8; ++i)
        text += "<edge source=\"" + QByteArray::number(i) + "\" target=\"" + QByteArray::number(i - 1) + "\"/>\n";
    return text + "</edges>\n</graph>\n</gexf>\n";
}

QByteArray gmlFile(bool placed)
{
    QByteArray text = "Creator \"igraph\"\ngraph\n[\n  directed 0\n";
    // Without positions the same nodes and links give the reader a file it can accept but not
    // place as it stands.
    for (int i = 0; i < 8; ++i)
        text += "  node [ id " + QByteArray::number(i) + " label \"k" + QByteArray::number(i) + "\"" +
                (placed ? " graphics [ x " + QByteArray::number(i * 31.5) + " y " + QByteArray::number(100 - i * 7) +
                              " w 30.0 h 30.0 ]"
                        : QByteArray()) +
                " ]\n";
    // Node 4 gets a link to itself, as 12 % 8 = 4, and nodes 1 and 3 are linked in both
    // directions, so loops and parallel links are part of the base file.
    for (int i = 1; i < 8; ++i)
        text += "  edge [ source " + QByteArray::number(i) + " target " + QByteArray::number((i * 3) % 8) + " ]\n";
    return text + "]\n";
}

QByteArray dotFile()
{
    QByteArray text = "graph G {\n  node [shape=circle];\n";
    for (int i = 0; i < 8; ++i)
        text += "  v" + QByteArray::number(i) + " [pos=\"" + QByteArray::number(i * 27.5) + "," +
                QByteArray::number(i * 9) + "\", width=0.5, height=0.5];\n";
    for (int i = 1; i < 8; ++i)
        text += "  v" + QByteArray::number(i) + " -- v" + QByteArray::number(i / 3) + ";\n";
    // The cluster names nodes that exist already, so it adds none and just puts subgraph syntax
    // into the text to be damaged.
    return text + "  subgraph cluster_a { v1; v2 }\n}\n";
}

TEST(ReaderFuzz, EveryMutatedFileOfAnotherToolGivesADrawableNetworkOrAnError)
{
    // Five bases share 2,500 rounds, 500 each. The tokens passed along are pieces of GML, DOT,
    // GEXF and yFiles syntax, and each base may receive those of another format.
    const QByteArray bases[] = {yedFile(), gexfFile(), gmlFile(true), gmlFile(false), dotFile()};
    Mutator mutator(20261217, {"[", "]", "graph [", "node [ id 9 ]", "\"", "#", "{", "}", "--", "->", ";", "=",
                               "pos=\"1e308,-1e308\"", "digraph", "strict", "subgraph", "1e400", "-", ".", "nan",
                               "<viz:position x=\"1\" y=\"2\"/>", "<y:RectD X=\"1\" Y=\"1\" Width=\"0\" Height=\"0\"/>",
                               "<nodes>", "</nodes>", "x 1.5 y", "graphics [", "/*", "*/", "//", "\\"});
    int accepted = 0, refused = 0;
    for (int round = 0; round < 2500; ++round) {
        const QByteArray input = mutator.mutate(bases[round % std::size(bases)]);
        if (readsDrawable(input, accepted, refused); HasFatalFailure()) {
            ADD_FAILURE() << "round " << round << ":\n" << input.toStdString();
            return;
        }
    }
    // Both outcomes must really occur, or the mutations test nothing.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 1000);
}

}  // namespace
