#include "dotreader.h"

#include "dotlabel.h"
#include "filenumbers.h"
#include "messagetext.h"
#include "xmlinput.h"

#include <graphviz/cgraph.h>

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Exported by libcgraph, though not in its header: what the library itself calls after a
// parse that fails, to drop what its lexer has buffered.
extern "C" void aglexbad(void);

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

// The file in memory, handed to the library a line at a time as its own memory reader does,
// so that a second graph after the first can be looked for.
struct MemoryChannel {
    const char* data;
    size_t size;
    size_t at = 0;
};

int readLine(void* channel, char* buffer, int room)
{
    auto* in = static_cast<MemoryChannel*>(channel);
    int n = 0;
    // The whole room: the lexer asks for a single byte when its buffer is nearly full, and
    // 0 read means the end of the file.
    while (in->at < in->size && n < room) {
        const char c = in->data[in->at++];
        buffer[n++] = c;
        if (c == '\n')
            break;
    }
    return n;
}

// Graphviz's last message, whole but for the text from the file it quotes ("near '…'"),
// which is cut as every text from a file is.
QString graphvizReason(const QString& said)
{
    constexpr qsizetype longest = 40;
    static const QRegularExpression near(QStringLiteral("^(.*) near '(.*)'$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = near.match(said);
    if (!match.hasMatch())
        return quotedText(said, 1000);
    QString token = match.captured(2);
    if (token.size() > longest)
        token = token.first(token[longest - 1].isHighSurrogate() ? longest - 1 : longest) + QStringLiteral("…");
    return quotedText(match.captured(1) + QStringLiteral(" near '") + token + QLatin1Char('\''), 0);
}

// What is wrong, in German where the library speaks of its own limits.
QString syntaxFault(const QString& said)
{
    const QString reason = QStringLiteral("Graphviz meldet %1").arg(graphvizReason(said));
    // Bison's "memory exhausted": the parser's stack is full, not the machine's memory.
    if (said.startsWith(QLatin1String("memory exhausted")))
        return QStringLiteral("Das DOT ist tiefer verschachtelt, als der Parser von Graphviz fassen kann (sein Stapel "
                              "ist voll; %1).")
            .arg(reason);
    if (said.contains(QLatin1String("scanning a quoted string")))
        return QStringLiteral("Eine Zeichenkette in Anführungszeichen wird nicht geschlossen (%1).").arg(reason);
    return QStringLiteral("Das ist kein gültiges DOT (%1).").arg(reason);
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

QString secondGraphFault(const char* name)
{
    // The library names a graph without a name by a number of its own.
    return QStringLiteral("Die Datei enthält mehr als einen Graphen: nach dem ersten folgt %1; "
                          "gelesen wird nur eine Datei mit einem Graphen.")
        .arg(name && name[0] != '\0' && name[0] != '%'
                 ? QStringLiteral("der Graph %1").arg(quotedFromFile(QString::fromUtf8(name)))
                 : QStringLiteral("ein Graph ohne Namen"));
}

ReadResult readDot(const QByteArray& data)
{
    // The library keeps its messages instead of printing them to standard error.
    const agerrlevel_t level = agseterr(AGMAX);
    Agiodisc_t io = AgIoDisc;
    io.afread = readLine;
    Agdisc_t discipline = {&AgMemDisc, &AgIdDisc, &io};
    MemoryChannel channel{data.constData(), std::strlen(data.constData())};
    Graph g;
    Graph second;
    // The library's lexer keeps what it buffered of the file before when a parse stopped
    // with an error, and counts lines on from it: each file starts afresh.
    aglexbad();
    agreadline(1);
    g.graph = agread(&channel, &discipline);
    // Read on to the end: a graph after the first would be dropped without a word.
    if (g.graph && agerrors() == 0)
        second.graph = agread(&channel, &discipline);
    agseterr(level);
    if (!g.graph || agerrors() > 0) {
        // A copy of the library's own, for the caller to free.
        char* last = aglasterr();
        const QString said = QString::fromUtf8(last ? last : "").simplified();
        std::free(last);
        agreseterrors();
        const QRegularExpressionMatch line = QRegularExpression(QStringLiteral("line (\\d+)")).match(said);
        return refused(line.hasMatch() ? line.captured(1).toLongLong() : 0,
                       said.isEmpty() ? QStringLiteral("Das ist kein gültiges DOT (Graphviz meldet nichts).")
                                      : syntaxFault(said));
    }
    if (second.graph)
        return refused(0, secondGraphFault(agnameof(second.graph)));

    ReadResult result;
    Drawing& drawing = result.drawing;
    Agsym_t* const pos = agattr(g.graph, AGNODE, name("pos"), nullptr);
    Agsym_t* const width = agattr(g.graph, AGNODE, name("width"), nullptr);
    Agsym_t* const height = agattr(g.graph, AGNODE, name("height"), nullptr);
    Agsym_t* const label = agattr(g.graph, AGNODE, name("label"), nullptr);
    Agsym_t* const shape = agattr(g.graph, AGNODE, name("shape"), nullptr);
    QHash<Agnode_t*, int32_t> index;
    for (Agnode_t* n = agfstnode(g.graph); n; n = agnxtnode(g.graph, n)) {
        if (drawing.nodes.size() >= static_cast<size_t>(INT32_MAX))
            return refused(0, QStringLiteral("Die Datei enthält zu viele Nodes."));
        Drawing::Node node;
        node.id = QString::fromUtf8(agnameof(n));
        node.label = dotNodeLabel(g.graph, n, label, shape);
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
            ++drawing.selfLoops;
        else
            drawing.links.push_back({e.tail, e.head});
    }
    result.ok = true;
    return result;
}

}  // namespace document
