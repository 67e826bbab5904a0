// Networks without positions: laid out by Graphviz the same way every time, fitted into the
// panel, and once saved opened exactly as laid out.

#include "document/networkopening.h"
#include "graph/analysis.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <chrono>
#include <set>
#include <vector>

namespace {

// GraphML as igraph writes it: ids and edges, no positions.
QByteArray unplaced(int count)
{
    // A ring of count nodes with a chord from every third one to node (7i + 5) mod count. With 40
    // nodes, node 3 gets a chord to 26, while node 6 gets one to 7 and node 39 one to 38, parallel
    // to ring links, so the file also holds duplicate links. No node is linked to itself there: 6i
    // + 5 is odd and so no multiple of 40.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
                      "<key id=\"v_name\" for=\"node\" attr.name=\"name\" attr.type=\"string\"/>\n"
                      "<graph id=\"G\" edgedefault=\"undirected\">\n";
    for (int i = 0; i < count; ++i)
        text += "<node id=\"n" + QByteArray::number(i) + "\"><data key=\"v_name\">s" + QByteArray::number(i) +
                "</data></node>\n";
    for (int i = 0; i < count; ++i) {
        text += "<edge source=\"n" + QByteArray::number(i) + "\" target=\"n" + QByteArray::number((i + 1) % count) +
                "\"/>\n";
        if (i % 3 == 0)
            text += "<edge source=\"n" + QByteArray::number(i) + "\" target=\"n" +
                    QByteArray::number((i * 7 + 5) % count) + "\"/>\n";
    }
    return text + "</graph>\n</graphml>\n";
}

// Turns the network into a graph, runs the analysis on it and returns the table, so that two
// networks can be compared by their results as well as by their fields. toGraph comes first, as
// the search is set up on the filled nodes.
graph::ResultTable analysed(const document::Network& network)
{
    graph::Nodes nodes;
    document::toGraph(network, nodes);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    graph::runAnalysis(nodes, search, table, ".");
    return table;
}

// Goes the whole way from a path to a network at pixels. The checks are EXPECT, not ASSERT, since
// gtest's fatal macros return without a value and do not compile in a function that returns one;
// after a failure the caller still gets whatever placed holds.
document::Network opened(const QString& path)
{
    const document::OpenedDrawing drawing = document::openDrawing(path);
    EXPECT_TRUE(drawing.ok) << drawing.error.toStdString();
    const document::PixelResult placed = document::placedNetwork(drawing.drawing, false, path);
    EXPECT_TRUE(placed.ok) << placed.error.toStdString();
    return placed.network;
}

TEST(Layout, SameFileSamePositionsEveryDiscInsideAndSavedAsLaidOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("igraph.graphml"));
    {
        // The inner block closes the file at its end, which writes out what QFile still buffers;
        // without it openDrawing could find an empty or partial file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(unplaced(40));
    }
    // Opened here directly because opened() does not pass on laidOut.
    const document::OpenedDrawing first = document::openDrawing(path);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_TRUE(first.laidOut);
    const document::Network once = opened(path);
    const document::Network twice = opened(path);
    EXPECT_EQ(once, twice);
    EXPECT_EQ(analysed(once), analysed(twice));
    ASSERT_EQ(once.nodes.size(), 40u);
    for (const document::Network::Node& n : once.nodes) {
        // x and y are a disc's centre, so its top left corner lies half a size up and to the left.
        // The far edge is taken as corner plus size, which stays right for an odd size whichever
        // way halfOf rounds: the square must end by 496 across and 396 down.
        const int32_t left = n.x - graph::halfOf(n.size), top = n.y - graph::halfOf(n.size);
        EXPECT_TRUE(left >= 0 && top >= 0 && left + n.size <= 496 && top + n.size <= 396) << n.x << ", " << n.y;
    }
    // Spread out, not piled up.
    std::set<std::pair<int32_t, int32_t>> places;
    for (const document::Network::Node& n : once.nodes)
        places.insert({n.x, n.y});
    // The set keeps equal pairs once, so a smaller count means that two nodes share a centre.
    EXPECT_EQ(places.size(), once.nodes.size());

    // Saved, it opens as laid out, and fits without asking.
    const QString saved = dir.filePath(QStringLiteral("angeordnet.graphml"));
    QString error;
    ASSERT_TRUE(document::saveNetworkFile(once, saved, &error)) << error.toStdString();
    const document::OpenedDrawing reopened = document::openDrawing(saved);
    ASSERT_TRUE(reopened.ok);
    EXPECT_FALSE(reopened.laidOut);
    EXPECT_TRUE(document::fitsPanel(reopened.drawing));
    // Read back through the same opened() that gave once, so a shift of a single pixel in writing,
    // reading or fitting would show.
    EXPECT_EQ(opened(saved), once);
    EXPECT_EQ(analysed(opened(saved)), analysed(once));
}

// Where a file places only some nodes, Graphviz lays the others out around them and the
// placed ones stay exactly where the file puts them.
struct PartlyPlacedCase {
    const char* name;
    const char* file;
    QByteArray text;
};

// gtest finds this by the argument's type and prints the name in a failure message instead of the
// raw bytes of the struct.
void PrintTo(const PartlyPlacedCase& c, std::ostream* out) { *out << c.name; }

class PartlyPlaced : public ::testing::TestWithParam<PartlyPlacedCase> {};

TEST_P(PartlyPlaced, KeepsTheGivenPositionsAndLaysOutTheOthersAroundThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromLatin1(GetParam().file));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().text);
    }
    const document::OpenedDrawing first = document::openDrawing(path);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_FALSE(first.laidOut) << "in the file's coordinates, fitted only as any file is";
    const std::vector<document::Drawing::Node>& nodes = first.drawing.nodes;
    ASSERT_EQ(nodes.size(), 5u);
    // Nodes 0, 2 and 4 are placed by the file.
    EXPECT_EQ(std::make_pair(nodes[0].x, nodes[0].y), std::make_pair(100.5, 50.0));
    EXPECT_EQ(std::make_pair(nodes[2].x, nodes[2].y), std::make_pair(300.0, 50.0));
    // 100.5 and 250.25 are exact in binary, so they can be compared with ==, and their fractions
    // would be gone if the opening rounded to pixels.
    EXPECT_EQ(std::make_pair(nodes[4].x, nodes[4].y), std::make_pair(200.0, 250.25));
    std::set<std::pair<int64_t, int64_t>> places;
    for (const document::Drawing::Node& n : nodes) {
        EXPECT_TRUE(n.placed);
        // Around the given ones (100 … 300, 50 … 250), not somewhere far off.
        EXPECT_TRUE(n.x > -50 && n.x < 450 && n.y > -100 && n.y < 400) << n.x << ", " << n.y;
        // Rounded to whole units first, so nodes a small fraction apart can count as one place: a
        // stricter demand than unequal doubles.
        places.insert({std::llround(n.x), std::llround(n.y)});
    }
    EXPECT_EQ(places.size(), nodes.size());
    const document::OpenedDrawing second = document::openDrawing(path);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.drawing.nodes, first.drawing.nodes);
}

std::vector<PartlyPlacedCase> partlyPlacedCases()
{
    // The three texts give the same five nodes in the same order, the second and fourth without a
    // position. Their links form a path; the GraphML adds one from b to d. In the DOT text,
    // 300,50! carries Graphviz's mark for a pinned node and must read as 300, 50.
    return {
        {"graphml", "teilweise.graphml",
         "<?xml version=\"1.0\"?>\n<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
         "<key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"double\"/>"
         "<key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"double\"/>\n<graph edgedefault=\"undirected\">\n"
         "<node id=\"a\"><data key=\"x\">100.5</data><data key=\"y\">50</data></node><node id=\"b\"/>\n"
         "<node id=\"c\"><data key=\"x\">300</data><data key=\"y\">50</data></node><node id=\"d\"/>\n"
         "<node id=\"e\"><data key=\"x\">200</data><data key=\"y\">250.25</data></node>\n"
         "<edge source=\"a\" target=\"b\"/><edge source=\"b\" target=\"c\"/><edge source=\"c\" target=\"d\"/>"
         "<edge source=\"d\" target=\"e\"/><edge source=\"b\" target=\"d\"/>\n</graph></graphml>\n"},
        {"gml", "teilweise.gml",
         "graph [\n node [ id 0 graphics [ x 100.5 y 50 ] ]\n node [ id 1 ]\n node [ id 2 graphics [ x 300 y 50 ] ]\n"
         " node [ id 3 ]\n node [ id 4 graphics [ x 200 y 250.25 ] ]\n edge [ source 0 target 1 ]\n"
         " edge [ source 1 target 2 ]\n edge [ source 2 target 3 ]\n edge [ source 3 target 4 ]\n]\n"},
        {"dot", "teilweise.dot",
         "graph { a [pos=\"100.5,50\"]; b; c [pos=\"300,50!\"]; d; e [pos=\"200,250.25\"]; a -- b -- c -- d -- e }\n"},
    };
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, PartlyPlaced, ::testing::ValuesIn(partlyPlacedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

document::Drawing unplacedDrawing(int count)
{
    document::Drawing drawing;
    for (int i = 0; i < count; ++i)
        drawing.nodes.push_back({QString::number(i), 0, 0, 28, false, 0, QString()});
    // Two links leave each node: one to the next in the ring, one to (7i + 5) mod count. As 6i + 5
    // is odd, an even count such as 30 gives no loop; with 3 nodes the second links are 0 to 2, 1
    // to 0 and 2 to 1.
    for (int i = 0; i < count; ++i) {
        drawing.links.push_back({i, (i + 1) % count});
        drawing.links.push_back({i, (i * 7 + 5) % count});
    }
    return drawing;
}

std::vector<std::pair<double, double>> positions(const document::Drawing& drawing)
{
    std::vector<std::pair<double, double>> at;
    for (const document::Drawing::Node& n : drawing.nodes)
        at.emplace_back(n.x, n.y);
    return at;
}

TEST(Layout, ParallelLinksAndLoopsLeaveEveryPositionAsItIs)
{
    document::Drawing plain = unplacedDrawing(30);
    document::Drawing doubled = plain;
    // Each of the 60 links is added once reversed and once as it is, then a loop on node 3: 60 +
    // 120 + 1 = 181 links. The loop runs over plain, whose list stays untouched while the copy
    // grows.
    for (const graph::Nodes::Link& link : plain.links) {
        doubled.links.push_back({link.b, link.a});
        doubled.links.push_back(link);
    }
    doubled.links.push_back({3, 3});
    EXPECT_EQ(document::layoutLinks(doubled.links), document::layoutLinks(plain.links));
    // What neato would make of the links as the file has them: loops and duplicates given to it.
    QString error;
    ASSERT_EQ(document::layOut(plain, error), document::LayoutOutcome::Done) << error.toStdString();
    ASSERT_EQ(document::layOut(doubled, error), document::LayoutOutcome::Done) << error.toStdString();
    EXPECT_EQ(positions(plain), positions(doubled));
}

TEST(Layout, ALargeNetworkIsLaidOutTheSameEveryTimeWithoutHoldingAllPairs)
{
    // Past 5,000 nodes sfdp lays it out: neato would hold the distances of all pairs.
    EXPECT_LT(document::layoutMemory(20000), uint64_t{256} << 20);
    // Four bytes for each pair of 5,000 nodes make 100,000,000 bytes, and neato's estimate must
    // lie above that. For 20,000 nodes the same sum would be 1,600,000,000, while the estimate
    // above has to stay below 256 MiB, which is 268,435,456.
    EXPECT_GT(document::layoutMemory(5000), uint64_t{4} * 5000 * 5000);
    // Around pinned nodes neato stays, whatever the size: only it keeps them exactly.
    EXPECT_GT(document::layoutMemory(20000, true), uint64_t{4} * 20000 * 20000);
    // 6,000 nodes lie past the limit of 5,000, so this layout takes the path of the large
    // networks.
    document::Drawing once = unplacedDrawing(6000);
    document::Drawing again = once;
    QString error;
    ASSERT_EQ(document::layOut(once, error), document::LayoutOutcome::Done) << error.toStdString();
    ASSERT_EQ(document::layOut(again, error), document::LayoutOutcome::Done) << error.toStdString();
    EXPECT_EQ(positions(once), positions(again));
    std::set<std::pair<double, double>> places;
    for (const document::Drawing::Node& n : once.nodes) {
        EXPECT_TRUE(n.placed);
        places.insert({n.x, n.y});
    }
    EXPECT_EQ(places.size(), once.nodes.size());
}

TEST(Layout, SixHundredThousandLinksBetweenTwoNodesAreLaidOut)
{
    // Given to neato as they stand, they overflowed libcdt's stack.
    document::Drawing drawing = unplacedDrawing(3);
    // assign replaces the links made by unplacedDrawing with 600,000 copies of one. The last link
    // ties node 2 to the others, so the layout has to place it by a link of its own.
    drawing.links.assign(600000, {0, 1});
    drawing.links.push_back({1, 2});
    QString error;
    ASSERT_EQ(document::layOut(drawing, error), document::LayoutOutcome::Done) << error.toStdString();
    EXPECT_TRUE(drawing.nodes[0].placed && drawing.nodes[2].placed);
    EXPECT_NE(positions(drawing)[0], positions(drawing)[2]);
}

TEST(Layout, GivenUpItReturnsAtOnceAndTheNextLayoutStillComesOut)
{
    document::Drawing drawing = unplacedDrawing(600);
    const document::Drawing before = drawing;
    QString error;
    const auto started = std::chrono::steady_clock::now();
    // The callback answers false as soon as it is asked, which tells layOut to give up. The
    // drawing must then be as it was before the call, which the copy in before shows: no position
    // changed and node 0 still not placed.
    EXPECT_EQ(document::layOut(drawing, error, [](std::chrono::milliseconds) { return false; }),
              document::LayoutOutcome::Cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(positions(drawing), positions(before));
    EXPECT_FALSE(drawing.nodes[0].placed);
    // The abandoned layout still runs; this one waits for it, then gives the usual result.
    document::Drawing small = unplacedDrawing(20);
    document::Drawing alone = small;
    ASSERT_EQ(document::layOut(small, error), document::LayoutOutcome::Done);
    ASSERT_EQ(document::layOut(alone, error), document::LayoutOutcome::Done);
    // Two layouts of equal drawings agree, so nothing of the abandoned one has leaked into them.
    EXPECT_EQ(positions(small), positions(alone));
}

}  // namespace
