#pragma once
// The network file: GraphML 1.0 (http://graphml.graphdrawing.org/xmlns), UTF-8. Nodes in
// creation order with their centre and size, one edge per link in the order the links
// were made, and the cell values. Qt Core only, so the command line needs no display.

#include "cellvalues.h"
#include "graph/nodegraph.h"

#include <QString>

#include <cstdint>
#include <vector>

class QIODevice;

namespace document {

constexpr int32_t DefaultSize = graph::DefaultSize;  // a node without size data
constexpr int32_t MinimumSize = graph::MinSize;      // the sizes the resize gesture allows
constexpr int32_t MaximumSize = graph::MaxSize;
// Centres a file may hold: far beyond any place a pointer reaches, and small enough that
// Left/Top, sums of centres and distances never leave 32 bits.
constexpr int32_t CoordinateLimit = 100000;

// Everything a user drew, as a file holds it. Panel pixels.
struct Network {
    struct Node {
        int32_t x = 0;  // centre, CenterX
        int32_t y = 0;  // centre, CenterY
        int32_t size = DefaultSize;
        bool operator==(const Node&) const = default;
    };
    std::vector<Node> nodes;                 // node k is node k of Nodes
    std::vector<graph::Nodes::Link> links;   // in the order they were made
    std::vector<int32_t> cells = std::vector<int32_t>(CellCount, CellStartValue);
    bool operator==(const Network&) const = default;
};

// The drawing as a file holds it; `cells` row by row.
Network fromGraph(const graph::Nodes& nodes, const std::vector<int32_t>& cells);
// Into a bare graph (cleared first): Left = x - round(size / 2), likewise Top; the links
// replayed in order, so every node's Edges come back in the same order.
void toGraph(const Network& network, graph::Nodes& nodes);

struct ReadResult {
    bool ok = false;
    Network network;
    QString error;  // German; names the fault, and the line where the reader has one
};

// Reads a whole GraphML document. Data fields are found by their attr.name.
ReadResult readNetwork(QIODevice& device);
// Opens and reads `path`; an error names the file by its native name.
ReadResult readNetworkFile(const QString& path);

void writeNetwork(const Network& network, QIODevice& device);
// Writes through QSaveFile: a failed save leaves the old file whole, returns false and
// puts a German message naming the file into `error`.
bool saveNetworkFile(const Network& network, const QString& path, QString* error);

}  // namespace document
