/*
 * Reads a GEXF document in one forward pass over the XML stream and turns it into a drawing. The
 * handlers for graph, nodes, node and edges are entered with the stream on their element's start
 * tag and return true once that element is used up. A false return means that the fault is already
 * recorded in the shared input, so callers stop at once and pass it on. Edges are kept as pairs of
 * id strings and become links only after the root element has been read, so an edge may stand
 * before the nodes it names.
 */
#include "gexfreader.h"

#include "filenumbers.h"
#include "nodeids.h"
#include "xmlinput.h"

#include <QHash>

namespace document {

namespace {

class GexfReader {
public:
    explicit GexfReader(const QByteArray& data) : in_(data) {}

    ReadResult read();

private:
    QXmlStreamReader& xml() { return in_.xml; }
    bool fail(qint64 line, const QString& fault) { return in_.fail(line, fault); }
    bool readGraph();
    bool readNodes();
    bool readNode();
    bool readEdges();
    // The visualisation module's elements, in whichever version's namespace.
    bool isViz(QStringView name) { return xml().name() == name && xml().namespaceUri().endsWith(u"/viz"); }
    bool number(const QString& nodeId, QStringView name, double& out);

    XmlInput in_;
    NodeIds ids_;
    std::vector<EdgeRef> edges_;
    Drawing drawing_;
    // Lets readGraph refuse a second graph, and read tell a file without a graph from one whose
    // graph is empty.
    bool graphSeen_ = false;
    // A <node> where GEXF has none (directly in <graph>), for a graph without nodes.
    qint64 strayNodeLine_ = 0;
};

ReadResult GexfReader::read()
{
    bool ok = xml().readNextStartElement();
    if (!ok)
        in_.failXml();
    // Taken now, because a missing graph is noticed only when the stream has moved on to the end
    // of the document.
    const qint64 rootLine = xml().lineNumber();
    const QString root = xml().qualifiedName().toString();
    // Testing ok first keeps the stream where it is after a fault. The loop ends alike at the
    // root's end tag and at malformed XML, so its end alone does not mean success.
    while (ok && xml().readNextStartElement())
        ok = xml().name() == u"graph" ? readGraph() : in_.skipElement();
    ok = ok && in_.finish();
    if (ok && !graphSeen_)
        ok = fail(rootLine, QStringLiteral("Die GEXF-Datei enthält keinen Graphen: im Element %1 steht kein „graph“.")
                                .arg(quotedFromFile(root)));
    if (ok) {
        qint64 line = 0;
        // An empty fault means that the edges were resolved; otherwise the message is reported
        // with the line that came back with it.
        const QString fault = ids_.links(edges_, drawing_.links, drawing_.selfLoops, line);
        ok = fault.isEmpty() || fail(line, fault);
    }
    return readOutcome(ok, drawing_, in_.error());
}

bool GexfReader::readGraph()
{
    if (graphSeen_)
        return fail(xml().lineNumber(), QStringLiteral("Die Datei enthält mehr als einen Graphen."));
    graphSeen_ = true;
    while (xml().readNextStartElement()) {
        // Only the first stray node's line is kept, 0 meaning none. It cannot be refused here,
        // since a proper "nodes" element may still follow.
        if (xml().name() == u"node" && strayNodeLine_ == 0)
            strayNodeLine_ = xml().lineNumber();
        const bool ok = xml().name() == u"nodes"   ? readNodes()
                        : xml().name() == u"edges" ? readEdges()
                                                   : in_.skipElement();
        if (!ok)
            return false;
    }
    // readNextStartElement returns false both at the closing tag and on an XML error, so the two
    // have to be told apart after the loop.
    if (xml().hasError())
        return in_.failXml();
    // Nodes where GEXF has none would be dropped without a word.
    if (drawing_.nodes.empty() && strayNodeLine_ > 0)
        return fail(strayNodeLine_, QStringLiteral("Der Graph hat keine Nodes in „nodes“, wo GEXF sie erwartet, aber "
                                                   "ein Element „node“ direkt in „graph“; so geschriebene Nodes "
                                                   "werden nicht gelesen."));
    return true;
}

bool GexfReader::readNodes()
{
    while (xml().readNextStartElement()) {
        if (!(xml().name() == u"node" ? readNode() : in_.skipElement()))
            return false;
    }
    return !xml().hasError() || in_.failXml();
}

// Works on the current element's attributes, so it must run before the element is skipped. A
// missing attribute reads as empty text and is refused like any other text that is no number: a
// position with x="1" and no y fails on y. On failure `out` keeps its value.
bool GexfReader::number(const QString& nodeId, QStringView name, double& out)
{
    const QStringView text = xml().attributes().value(name.toString());
    const std::optional<double> value = parseNumber(text);
    if (!value)
        return fail(xml().lineNumber(), QStringLiteral("%1 %2 von Node %3 ist keine Zahl: %4.")
                                            .arg(xml().qualifiedName().toString(), name.toString(),
                                                 quotedFromFile(nodeId), quotedFromFile(text.trimmed())));
    out = *value;
    return true;
}

bool GexfReader::readNode()
{
    // The node's own line, saved before reading its children moves the stream on; later faults of
    // this node refer to it.
    const qint64 line = xml().lineNumber();
    const QXmlStreamAttributes attributes = xml().attributes();
    if (!attributes.hasAttribute(QLatin1String("id")))
        return fail(line, QStringLiteral("Ein Node hat keine id."));
    Drawing::Node node;
    node.id = attributes.value(QLatin1String("id")).toString();
    node.line = line;
    node.label = attributes.value(QLatin1String("label")).toString();
    if (const QString fault = ids_.add(node.id); !fault.isEmpty())
        return fail(line, fault);
    // A hierarchy written flat: the node belongs to its parent, as a nested one does.
    if (!attributes.value(QLatin1String("pid")).trimmed().isEmpty())
        return fail(line, QStringLiteral("Node %1 gehört zu Node %2 (pid, eine Hierarchie); verschachtelte Graphen "
                                         "werden nicht gelesen.")
                              .arg(quotedFromFile(node.id), quotedFromFile(attributes.value(QLatin1String("pid")))));
    while (xml().readNextStartElement()) {
        bool ok = true;
        if (isViz(u"position")) {
            ok = number(node.id, u"x", node.x) && number(node.id, u"y", node.y) && in_.skipElement();
            node.placed = true;
        } else if (isViz(u"size")) {
            ok = number(node.id, u"value", node.size) && in_.skipElement();
        } else if (xml().name() == u"nodes") {
            // A hierarchy: its members would lose the node they belong to.
            return fail(xml().lineNumber(),
                        QStringLiteral("Node %1 enthält Nodes (eine Hierarchie); verschachtelte Graphen werden "
                                       "nicht gelesen.")
                            .arg(quotedFromFile(node.id)));
        } else {
            ok = in_.skipElement();
        }
        if (!ok)
            return false;
    }
    if (xml().hasError())
        return in_.failXml();
    // Pushed once the whole element has been read. As nested nodes are refused, ids are added and
    // nodes are pushed in the same order, one for one.
    drawing_.nodes.push_back(std::move(node));
    return true;
}

bool GexfReader::readEdges()
{
    while (xml().readNextStartElement()) {
        if (xml().name() == u"edge") {
            const QXmlStreamAttributes attributes = xml().attributes();
            if (!attributes.hasAttribute(QLatin1String("source")) || !attributes.hasAttribute(QLatin1String("target")))
                return fail(xml().lineNumber(), QStringLiteral("Eine Kante hat kein source oder kein target."));
            // Only the presence of both ends is checked here; whether they name nodes is settled
            // when the links are made.
            edges_.push_back({attributes.value(QLatin1String("source")).toString(),
                              attributes.value(QLatin1String("target")).toString(), xml().lineNumber()});
        }
        if (!in_.skipElement())
            return false;
    }
    return !xml().hasError() || in_.failXml();
}

}  // namespace

ReadResult readGexf(const QByteArray& data)
{
    // One reader per document: its ids, edges and graphSeen_ are not reset between reads.
    return GexfReader(data).read();
}

}  // namespace document
