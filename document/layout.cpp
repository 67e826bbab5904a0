#include "layout.h"

#include <graphviz/gvc.h>

#include <QByteArray>

namespace document {

namespace {

char* name(const char* text)
{
    return const_cast<char*>(text);
}

}  // namespace

bool layOut(Drawing& drawing, QString& error)
{
    GVC_t* const gvc = gvContext();
    Agraph_t* const g = agopen(name("layout"), Agundirected, nullptr);
    // A fixed start instead of a random one: the layout depends on the file alone.
    agattr(g, AGRAPH, name("start"), name("regular"));
    // Stress majorization stops once the stress changes by less than this share: the
    // default's hundredth costs ten times as long on a thousand nodes and moves little.
    agattr(g, AGRAPH, name("epsilon"), name("0.01"));
    agattr(g, AGNODE, name("shape"), name("circle"));
    agattr(g, AGNODE, name("fixedsize"), name("true"));
    agattr(g, AGNODE, name("label"), name(""));
    Agsym_t* const width = agattr(g, AGNODE, name("width"), name("0.28"));
    // Nodes the file places stay where it puts them, in its units taken as points, and the
    // others are laid out around them; nothing is moved to the origin afterwards.
    const bool pinned = drawing.partlyPlaced();
    Agsym_t* const pos = pinned ? agattr(g, AGNODE, name("pos"), name("")) : nullptr;
    if (pinned) {
        agattr(g, AGRAPH, name("inputscale"), name("72"));
        agattr(g, AGRAPH, name("notranslate"), name("true"));
        // Neato takes positions only from a random start, and keeps pins exactly only in
        // Kamada-Kawai's mode; a fixed seed keeps the layout the file's alone.
        agattr(g, AGRAPH, name("start"), name("random1"));
        agattr(g, AGRAPH, name("mode"), name("KK"));
    }
    std::vector<Agnode_t*> nodes;
    nodes.reserve(drawing.nodes.size());
    for (size_t i = 0; i < drawing.nodes.size(); ++i) {
        Agnode_t* n = agnode(g, name(std::to_string(i).c_str()), 1);
        agxset(n, width, name(std::to_string(drawing.nodes[i].size / 72.0).c_str()));
        if (pinned && drawing.nodes[i].placed) {
            const QByteArray place = QByteArray::number(drawing.nodes[i].x, 'g', 17) + ',' +
                                     QByteArray::number(drawing.nodes[i].y, 'g', 17) + '!';
            agxset(n, pos, name(place.constData()));
        }
        nodes.push_back(n);
    }
    for (const graph::Nodes::Link& link : drawing.links)
        agedge(g, nodes[static_cast<size_t>(link.a)], nodes[static_cast<size_t>(link.b)], nullptr, 1);
    // Graphviz keeps its messages instead of printing them to standard error.
    const agerrlevel_t level = agseterr(AGMAX);
    const bool laidOut = gvLayout(gvc, g, "neato") == 0;
    agseterr(level);
    agreseterrors();
    if (laidOut) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            Drawing::Node& node = drawing.nodes[i];
            // The file's own figures, decimals kept.
            if (node.placed)
                continue;
            node.x = ND_coord(nodes[i]).x;
            // As a DOT file's pos gives them: points, taken as pixels.
            node.y = ND_coord(nodes[i]).y;
            node.placed = true;
        }
        gvFreeLayout(gvc, g);
    } else {
        error = QStringLiteral("Graphviz (neato) kann das Netz ohne Positionen nicht anordnen.");
    }
    agclose(g);
    gvFreeContext(gvc);
    return laidOut;
}

}  // namespace document
