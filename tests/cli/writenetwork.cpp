// Writes a seeded network file as the program saves it, and beside it the same network as
// JSON, so that other readers of the file can be checked against what was written.
//
//     write_network SEED FILE.graphml FILE.json

#include "document/networkfile.h"
#include "tests/support/randomnetwork.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("write_network SEED FILE.graphml FILE.json\n", stderr);
        return 2;
    }
    const auto seed = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    testsupport::NetworkShape shape;
    shape.nodes = 30;
    shape.neighbours = 2;
    shape.randomSizes = true;
    shape.duplicateShare = 0.3;
    shape.isolatedShare = 0.1;
    graph::Nodes nodes;
    testsupport::makeNetwork(nodes, shape, seed);
    std::vector<int32_t> cells(document::CellCount);
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<int32_t>((i * 53 + seed) % 256);
    const document::Network network = document::fromGraph(nodes, cells);

    QString error;
    if (!document::saveNetworkFile(network, QString::fromLocal8Bit(argv[2]), &error)) {
        std::fputs((error + QLatin1Char('\n')).toUtf8().constData(), stderr);
        return 1;
    }
    QJsonArray jsonNodes, jsonLinks, jsonCells;
    for (const document::Network::Node& n : network.nodes)
        jsonNodes.append(QJsonObject{{"x", n.x}, {"y", n.y}, {"size", n.size}});
    for (const graph::Nodes::Link& l : network.links)
        jsonLinks.append(QJsonArray{l.a, l.b});
    for (int32_t c : network.cells)
        jsonCells.append(c);
    QFile json(QString::fromLocal8Bit(argv[3]));
    if (!json.open(QIODevice::WriteOnly))
        return 1;
    json.write(QJsonDocument(QJsonObject{{"nodes", jsonNodes}, {"links", jsonLinks}, {"cells", jsonCells}}).toJson());
    return json.error() == QFileDevice::NoError ? 0 : 1;
}
