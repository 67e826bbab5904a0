#pragma once
// The network file: written as GraphML 1.0 (http://graphml.graphdrawing.org/xmlns), UTF-8,
// nodes in creation order with their centre and size, one edge per link in the order the
// links were made, and the cell values; read from GraphML and the formats other graph
// tools write (GEXF, GML, DOT, Pajek, JSON, SIF, edge lists), recognised by their content. Qt Core only, so the command
// line needs no display.

#include "cellvalues.h"
#include "dotcount.h"
#include "drawing.h"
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
// The largest file read, stream or not: room for the largest network an analysis can take
// on a large machine (some 40,000 nodes), with another tool's drawing data beside each node,
// while reading it costs a small part of what analysing it does.
constexpr qint64 MaximumFileBytes = qint64{64} * 1024 * 1024;
// Elements inside one another: GraphML needs five levels, other tools' data a few more.
constexpr int MaximumNesting = 64;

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
    // labels[k] is the name the file gave node k, empty for one drawn in the window; the
    // list is empty when no node has a name, else one per node.
    std::vector<QString> labels;
    bool operator==(const Network&) const = default;

    QString label(size_t k) const { return k < labels.size() ? labels[k] : QString(); }
    // Node k's name, once the nodes are there; the list stays empty without names.
    void setLabel(size_t k, const QString& label)
    {
        if (label.isEmpty() && labels.empty())
            return;
        labels.resize(nodes.size());
        labels[k] = label;
    }
};

// The drawing as a file holds it; `cells` row by row.
Network fromGraph(const graph::Nodes& nodes, const std::vector<int32_t>& cells);
// Into a bare graph (cleared first): Left = x - round(size / 2), likewise Top; the links
// replayed in order, so every node's Edges come back in the same order.
void toGraph(const Network& network, graph::Nodes& nodes);

struct ReadResult {
    bool ok = false;
    Drawing drawing;  // as the file gives it: rounding and fitting come after (pixelnetwork.h)
    QString error;    // German; names the fault, and the line where the reader has one
};

// Reads a whole network document, up to MaximumFileBytes (a read that gives nothing ends
// it), in whichever format its content shows (networkformat.h; `suffix`, the name's last
// suffix, tells SIF from an edge list where the content does not). GraphML's data fields are
// found by their attr.name. A document type declaration that declares entities or
// attribute defaults is refused before the XML reader sees it (dtdscan.h). Nodes without a
// position are laid out after reading (networkopening.h), around those that have one.
ReadResult readNetwork(QIODevice& device, const QString& suffix = {});
// Opens and reads `path`, a file or a stream, by the bytes of its name (localpath.h); an
// error names the file by its native name.
ReadResult readNetworkFile(const QString& path);
// As readNetworkFile, and refuses a network whose analysis needs more memory than the
// program has on this machine, before anything is made of it: the window and --analyse
// open files through this.
ReadResult readAnalysableNetworkFile(const QString& path);
// Empty when the analysis of `nodes` nodes and `links` links, after their layout when
// `laidOut` (around the nodes placed when `pinned`), fits into `usable` bytes; else why not,
// German, with the network's size, what it needs and what there is.
QString analysisTooLarge(int32_t nodes, uint64_t usable, uint64_t links = 0, bool laidOut = false,
                         bool pinned = false);
// The same for a DOT text counted before it is read (dotcount.h): what libcgraph holds while
// it reads counts too. readNetwork refuses with it before libcgraph sees the text.
QString dotTooLarge(const DotCount& count, uint64_t usable);

void writeNetwork(const Network& network, QIODevice& device);
// Writes through OutputFile: a failed save leaves the old file whole, returns false and
// puts a German message naming the file and the reason into `error`.
bool saveNetworkFile(const Network& network, const QString& path, QString* error);

}  // namespace document
