#pragma once
// A network as a file gives it, before it becomes pixels: every reader, whatever the format,
// hands over nodes and links in document order with the file's own coordinates, decimals
// kept. Rounding to whole pixels (pixelnetwork.h) and fitting into the panel (panelfit.h)
// are steps of their own, taken alike by the window and the command line.

#include "cellvalues.h"
#include "graph/nodegraph.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace document {

// The formats a network is read from, told apart by their content.
enum class FileFormat { GraphMl, Gexf, Gml, Dot, Pajek, Json, Sif, EdgeList };

struct Drawing {
    struct Node {
        QString id;         // as the file names it, for messages
        double x = 0.0;     // centre, in the file's units, y downwards as on the panel
        double y = 0.0;
        double size = graph::DefaultSize;  // diameter as the file gives it, any number
        bool placed = false;  // the file gives the node a position
        qint64 line = 0;      // where the node stands, 0 where the reader knows no line
        QString label;        // the name the file shows for the node, empty where it gives none
        bool operator==(const Node&) const = default;
    };
    std::vector<Node> nodes;                // node k becomes node k of Nodes
    std::vector<graph::Nodes::Link> links;  // in document order, duplicates included
    std::vector<int32_t> cells = std::vector<int32_t>(CellCount, CellStartValue);
    FileFormat format = FileFormat::GraphMl;
    // Links of a node with itself, left out: the search closes a node before it follows its
    // links, so they change no route.
    int64_t selfLoops = 0;
    // Networks of a project file (Pajek's .paj) after the one read, left out.
    int64_t leftOutNetworks = 0;
    // This program wrote the file and reads back all it holds: Save may write over it.
    bool ownFile = false;
    // The file's y axis runs upward (Graphviz, a geographic network): fitted upright.
    bool yUp = false;
    // Another tool's file: a node without a label is named by its id (atPixels).
    bool idsAreNames = false;

    // No node has a position: the network is laid out before it is drawn (layout.h).
    bool unplaced() const
    {
        for (const Node& n : nodes)
            if (n.placed)
                return false;
        return !nodes.empty();
    }
    // Some nodes have a position and some have none: those are laid out around the others.
    bool partlyPlaced() const
    {
        bool placed = false, unplaced = false;
        for (const Node& n : nodes)
            (n.placed ? placed : unplaced) = true;
        return placed && unplaced;
    }
};

}  // namespace document
