#include "dotreader.h"

#include "filenumbers.h"
#include "xmlinput.h"

#include <graphviz/cgraph.h>

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

namespace document {

namespace {

// Graphviz's points per inch: width and height are in inches, pos in points.
constexpr double PointsPerInch = 72.0;

char* name(const char* text)
{
    return const_cast<char*>(text);
}

// The graph the library read, closed when it goes.
struct Graph {
    Agraph_t* graph = nullptr;
    ~Graph()
    {
        if (graph)
            agclose(graph);
    }
};

ReadResult refused(qint64 line, const QString& fault)
{
    ReadResult result;
    result.error = atLine(line, fault);
    return result;
}

// "x,y" with an optional third value and "!" (pinned), as neato writes it.
bool position(QStringView text, double& x, double& y)
{
    if (text.endsWith(u'!'))
        text.chop(1);
    const QList<QStringView> parts = text.split(u',');
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    const std::optional<double> px = parseNumber(parts[0]);
    const std::optional<double> py = parseNumber(parts[1]);
    if (!px || !py || (parts.size() == 3 && !parseNumber(parts[2])))
        return false;
    x = *px;
    y = *py;
    return true;
}

}  // namespace

ReadResult readDot(const QByteArray& data)
{
    // The library keeps its messages instead of printing them to standard error.
    const agerrlevel_t level = agseterr(AGMAX);
    Graph g;
    g.graph = agmemread(data.constData());
    agseterr(level);
    if (!g.graph || agerrors() > 0) {
        // A copy of the library's own, for the caller to free.
        char* last = aglasterr();
        const QString said = QString::fromUtf8(last ? last : "").simplified();
        std::free(last);
        agreseterrors();
        const QRegularExpressionMatch line = QRegularExpression(QStringLiteral("line (\\d+)")).match(said);
        return refused(line.hasMatch() ? line.captured(1).toLongLong() : 0,
                       QStringLiteral("Das ist kein gültiges DOT (Graphviz meldet %1).")
                           .arg(quotedFromFile(said.isEmpty() ? QStringLiteral("nichts") : said)));
    }

    ReadResult result;
    Drawing& drawing = result.drawing;
    Agsym_t* const pos = agattr(g.graph, AGNODE, name("pos"), nullptr);
    Agsym_t* const width = agattr(g.graph, AGNODE, name("width"), nullptr);
    Agsym_t* const height = agattr(g.graph, AGNODE, name("height"), nullptr);
    QHash<Agnode_t*, int32_t> index;
    for (Agnode_t* n = agfstnode(g.graph); n; n = agnxtnode(g.graph, n)) {
        if (drawing.nodes.size() >= static_cast<size_t>(INT32_MAX))
            return refused(0, QStringLiteral("Die Datei enthält zu viele Nodes."));
        Drawing::Node node;
        node.id = QString::fromUtf8(agnameof(n));
        const QString place = pos ? QString::fromUtf8(agxget(n, pos)).trimmed() : QString();
        if (!place.isEmpty()) {
            if (!position(place, node.x, node.y))
                return refused(0, QStringLiteral("pos von Node %1 ist keine Position „x,y“: %2.")
                                      .arg(quotedFromFile(node.id), quotedFromFile(place)));
            node.placed = true;
        }
        // The disc inscribed in the node's box, as for other tools' files.
        double side = -1;
        for (Agsym_t* extent : {width, height}) {
            const std::optional<double> inches = extent ? parseNumber(QString::fromUtf8(agxget(n, extent)))
                                                        : std::nullopt;
            if (inches)
                side = side < 0 ? *inches * PointsPerInch : std::min(side, *inches * PointsPerInch);
        }
        if (side >= 0)
            node.size = side;
        index.insert(n, static_cast<int32_t>(drawing.nodes.size()));
        drawing.nodes.push_back(std::move(node));
    }
    // Every edge once, as an out-edge of its tail, then in the order the file made them.
    struct Edge {
        uint64_t seq;
        int32_t tail, head;
    };
    std::vector<Edge> edges;
    for (Agnode_t* n = agfstnode(g.graph); n; n = agnxtnode(g.graph, n))
        for (Agedge_t* e = agfstout(g.graph, n); e; e = agnxtout(g.graph, e))
            edges.push_back({AGSEQ(e), index.value(agtail(e)), index.value(aghead(e))});
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.seq < b.seq; });
    for (const Edge& e : edges) {
        if (e.tail == e.head)
            return refused(0, QStringLiteral("Die Kante verbindet Node %1 mit sich selbst.")
                                  .arg(quotedFromFile(drawing.nodes[static_cast<size_t>(e.tail)].id)));
        drawing.links.push_back({e.tail, e.head});
    }
    result.ok = true;
    return result;
}

}  // namespace document
