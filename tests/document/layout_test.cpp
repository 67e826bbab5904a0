// Networks without positions: laid out by Graphviz the same way every time, fitted into the
// panel, and once saved opened exactly as laid out.

#include "document/networkopening.h"
#include "graph/analysis.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <set>

namespace {

// GraphML as igraph writes it: ids and edges, no positions.
QByteArray unplaced(int count)
{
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

graph::ResultTable analysed(const document::Network& network)
{
    graph::Nodes nodes;
    document::toGraph(network, nodes);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    graph::runAnalysis(nodes, search, table, ".");
    return table;
}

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
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(unplaced(40));
    }
    const document::OpenedDrawing first = document::openDrawing(path);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    EXPECT_TRUE(first.laidOut);
    const document::Network once = opened(path);
    const document::Network twice = opened(path);
    EXPECT_EQ(once, twice);
    EXPECT_EQ(analysed(once), analysed(twice));
    ASSERT_EQ(once.nodes.size(), 40u);
    for (const document::Network::Node& n : once.nodes) {
        const int32_t left = n.x - graph::halfOf(n.size), top = n.y - graph::halfOf(n.size);
        EXPECT_TRUE(left >= 0 && top >= 0 && left + n.size <= 496 && top + n.size <= 396) << n.x << ", " << n.y;
    }
    // Spread out, not piled up.
    std::set<std::pair<int32_t, int32_t>> places;
    for (const document::Network::Node& n : once.nodes)
        places.insert({n.x, n.y});
    EXPECT_EQ(places.size(), once.nodes.size());

    // Saved, it opens as laid out, and fits without asking.
    const QString saved = dir.filePath(QStringLiteral("angeordnet.graphml"));
    QString error;
    ASSERT_TRUE(document::saveNetworkFile(once, saved, &error)) << error.toStdString();
    const document::OpenedDrawing reopened = document::openDrawing(saved);
    ASSERT_TRUE(reopened.ok);
    EXPECT_FALSE(reopened.laidOut);
    EXPECT_TRUE(document::fitsPanel(reopened.drawing));
    EXPECT_EQ(opened(saved), once);
    EXPECT_EQ(analysed(opened(saved)), analysed(once));
}

}  // namespace
