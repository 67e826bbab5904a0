/*
 * Turns the bytes of a JSON graph file into a drawing, or into a German message saying why it is
 * refused. readJson() parses the bytes and hands the document to a fresh JsonReader, whose read()
 * picks one of two shapes by the top-level keys. Both shapes feed node() and edge(): nodes go
 * straight into the drawing, while edges wait as pairs of id texts until links() resolves them at
 * the end, so an edge may name a node that comes later. A step that fails records its fault and
 * returns false, which stops the reading.
 */
#include "jsonreader.h"

#include "networkformat.h"
#include "nodeids.h"
#include "xmlinput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace document {

namespace {

const QString ReadFormats = readFormats();

// For refusals decided before a node has been read: the result carries the fault alone and does
// not pass through readOutcome().
ReadResult refusedWith(const QString& fault)
{
    ReadResult result;
    result.error = fault;
    return result;
}

// An id as JSON writes it: a string, or a number (NetworkX's cytoscape_data links its nodes
// by number and names them by string).
std::optional<QString> idText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double v = value.toDouble();
        // Whole numbers are written without fraction or exponent, so the number 3 and the string
        // "3" become the same id. Below 9.0e15 a double still holds whole numbers exactly and the
        // cast cannot overflow; 2.5 fails the test and becomes "2.5" below.
        if (v == std::nearbyint(v) && std::abs(v) < 9.0e15)
            return QString::number(static_cast<qint64>(v));
        // 17 significant digits tell any two different doubles apart, so two ids cannot merge by
        // rounding.
        return QString::number(v, 'g', 17);
    }
    // Null, booleans, lists, objects and missing keys have no id text. For a node's id or an
    // edge's end that is a fault, for a label it just means an empty one.
    return std::nullopt;
}

// Which other graph JSON `root` is, by the keys its writers give it; empty where none.
QString otherGraphJson(const QJsonObject& root)
{
    // Has to be asked before gephi() is chosen: such a file has a "nodes" array too, and without
    // an "edges" key it could be read there as a network with no edges.
    if (root.contains(QLatin1String("links")) && root.contains(QLatin1String("nodes")))
        return QStringLiteral("JSON mit „nodes“ und „links“ (D3, NetworkX node_link_data)");
    const QJsonObject graph = root.value(QLatin1String("graph")).toObject();
    if (root.contains(QLatin1String("vertices")) || graph.contains(QLatin1String("vertices")) ||
        root.contains(QLatin1String("outE")) || root.contains(QLatin1String("inE")) ||
        root.value(QLatin1String("@type")).toString().startsWith(QLatin1String("g:")))
        return QStringLiteral("GraphSON (TinkerPop)");
    return {};
}

// One reader serves one document: ids, edges and nodes pile up in its fields and nothing clears
// them between calls.
class JsonReader {
public:
    ReadResult read(const QJsonDocument& document);

private:
    // Keeps the first fault and ignores later ones. It returns false so that a caller can record
    // the fault and give up in one statement.
    bool fail(const QString& fault)
    {
        if (error_.isEmpty())
            error_ = fault;
        return false;
    }
    bool cytoscape(const QJsonValue& elements);
    bool cytoscapeNode(const QJsonObject& element, qsizetype index);
    bool gephi(const QJsonObject& root);
    bool node(const QJsonObject& fields, std::optional<QString> id, const QJsonValue& x, const QJsonValue& y,
              qsizetype index);
    bool edge(const QJsonValue& source, const QJsonValue& target, qsizetype index, const QString& where);
    bool links();

    NodeIds ids_;
    std::vector<EdgeRef> edges_;
    // Where the file has an edge, worded for messages; entry i belongs to edges_[i].
    QStringList edgePlaces_;
    Drawing drawing_;
    QString error_;
};

ReadResult JsonReader::read(const QJsonDocument& document)
{
    bool ok = false;
    if (document.isArray()) {
        ok = cytoscape(document.array());
    } else {
        const QJsonObject root = document.object();
        const QString other = otherGraphJson(root);
        if (!other.isEmpty())
            return refusedWith(QStringLiteral("Das ist %1; %2").arg(other, ReadFormats));
        // "elements" wins where a file has both it and "nodes". A "nodes" that is not an array
        // falls through to the refusal.
        if (root.contains(QLatin1String("elements")))
            ok = cytoscape(root.value(QLatin1String("elements")));
        else if (root.value(QLatin1String("nodes")).isArray())
            ok = gephi(root);
        else
            return refusedWith(QStringLiteral("Das ist JSON, aber weder Cytoscape.js („elements“) noch Gephi "
                                              "(„nodes“ und „edges“); %1")
                                   .arg(ReadFormats));
    }
    // Runs after the shape has been read whole, since an id can be looked up only once its node
    // has been added; after a failure it is skipped.
    ok = ok && links();
    if (ok && drawing_.nodes.empty())
        ok = fail(QStringLiteral("Das JSON enthält keinen Node."));
    drawing_.idsAreNames = true;
    return readOutcome(ok, drawing_, error_);
}

bool JsonReader::cytoscape(const QJsonValue& elements)
{
    // Either {"nodes": […], "edges": […]} or one array, edges told by data.source.
    QJsonArray nodes, edges, mixed;
    // One form fills nodes and edges, the other fills mixed; the loops over whatever stayed empty
    // do nothing. A missing "nodes" or "edges" counts as an empty list.
    if (elements.isObject()) {
        nodes = elements.toObject().value(QLatin1String("nodes")).toArray();
        edges = elements.toObject().value(QLatin1String("edges")).toArray();
    } else if (elements.isArray()) {
        mixed = elements.toArray();
    } else {
        return fail(QStringLiteral("„elements“ ist weder eine Liste noch ein Objekt mit „nodes“ und „edges“."));
    }
    for (qsizetype i = 0; i < nodes.size(); ++i)
        if (!cytoscapeNode(nodes[i].toObject(), i))
            return false;
    for (qsizetype i = 0; i < mixed.size(); ++i) {
        const QJsonObject element = mixed[i].toObject();
        const QJsonObject data = element.value(QLatin1String("data")).toObject();
        // The exact opposite of the test in the edge pass below, so an element is taken once, as a
        // node or as an edge. One of group "edges" without a source is left to edge(), which
        // reports the missing end.
        if (!data.contains(QLatin1String("source")) && element.value(QLatin1String("group")).toString() != u"edges" &&
            !cytoscapeNode(element, i))
            return false;
    }
    const QString inEdges = QStringLiteral("in „edges“");
    const QString inElements = QStringLiteral("in „elements“");
    for (qsizetype i = 0; i < edges.size(); ++i) {
        const QJsonObject data = edges[i].toObject().value(QLatin1String("data")).toObject();
        if (!edge(data.value(QLatin1String("source")), data.value(QLatin1String("target")), i, inEdges))
            return false;
    }
    // A second pass over the same list, so that a fault in a node is reported ahead of one in an
    // edge. The index counts nodes and edges together: an edge after a single node is number 2 in
    // "elements".
    for (qsizetype i = 0; i < mixed.size(); ++i) {
        const QJsonObject element = mixed[i].toObject();
        const QJsonObject data = element.value(QLatin1String("data")).toObject();
        if ((data.contains(QLatin1String("source")) || element.value(QLatin1String("group")).toString() == u"edges") &&
            !edge(data.value(QLatin1String("source")), data.value(QLatin1String("target")), i, inElements))
            return false;
    }
    return true;
}

bool JsonReader::cytoscapeNode(const QJsonObject& element, qsizetype index)
{
    const QJsonObject data = element.value(QLatin1String("data")).toObject();
    const QJsonObject position = element.value(QLatin1String("position")).toObject();
    // Without a "position" both coordinates come out undefined, which node() takes as a node not
    // yet placed, not as a fault.
    return node(data, idText(data.value(QLatin1String("id"))), position.value(QLatin1String("x")),
                position.value(QLatin1String("y")), index);
}

bool JsonReader::gephi(const QJsonObject& root)
{
    const QJsonArray nodes = root.value(QLatin1String("nodes")).toArray();
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        // An entry that is not an object becomes an empty one here and is then refused by node()
        // for having no id.
        const QJsonObject item = nodes[i].toObject();
        // graphology keeps x, y, size and label in "attributes"; Gephi's older export beside the id.
        const QJsonObject fields = item.value(QLatin1String("attributes")).isObject() &&
                                           !item.contains(QLatin1String("x"))
                                       ? item.value(QLatin1String("attributes")).toObject()
                                       : item;
        const QJsonValue key = item.contains(QLatin1String("key")) ? item.value(QLatin1String("key"))
                                                                   : item.value(QLatin1String("id"));
        // A copy, because a label standing beside "attributes" is added to it; a label inside
        // "attributes" takes precedence.
        QJsonObject named = fields;
        if (!named.contains(QLatin1String("label")) && item.contains(QLatin1String("label")))
            named.insert(QLatin1String("label"), item.value(QLatin1String("label")));
        if (!node(named, idText(key), fields.value(QLatin1String("x")), fields.value(QLatin1String("y")), i))
            return false;
    }
    // A missing "edges" gives an empty array, so a file with nodes alone is accepted.
    const QJsonArray edges = root.value(QLatin1String("edges")).toArray();
    const QString where = QStringLiteral("in „edges“");
    for (qsizetype i = 0; i < edges.size(); ++i) {
        const QJsonObject item = edges[i].toObject();
        if (!edge(item.value(QLatin1String("source")), item.value(QLatin1String("target")), i, where))
            return false;
    }
    // Gephi's y axis runs upward.
    drawing_.yUp = true;
    return true;
}

bool JsonReader::node(const QJsonObject& fields, std::optional<QString> id, const QJsonValue& x,
                      const QJsonValue& y, qsizetype index)
{
    const QString which = QStringLiteral("Node %1 (Nummer %2 in der Liste)");
    if (!id)
        return fail(QStringLiteral("Node Nummer %1 in der Liste hat keine id.").arg(index + 1));
    // add() answers with a fault text, empty when the id was taken. It and the push_back below
    // each run once for an accepted node, so ids_ and drawing_.nodes keep the same order; a return
    // in between ends the whole reading.
    if (const QString fault = ids_.add(*id); !fault.isEmpty())
        return fail(fault);
    Drawing::Node node;
    node.id = *id;
    // "name" is preferred by its presence, not its value: with "name": null the label stays empty
    // even if "label" has text.
    const QJsonValue name = fields.contains(QLatin1String("name")) ? fields.value(QLatin1String("name"))
                                                                   : fields.value(QLatin1String("label"));
    node.label = idText(name).value_or(QString());
    // One coordinate is enough to demand both: x without y is a fault, and so is null, which
    // differs from an absent key. With neither, the node stays unplaced.
    if (!x.isUndefined() || !y.isUndefined()) {
        if (!x.isDouble() || !y.isDouble())
            return fail(QStringLiteral("Die Position von %1 ist keine Zahl.")
                            .arg(which.arg(quotedFromFile(*id)).arg(index + 1)));
        node.x = x.toDouble();
        node.y = y.toDouble();
        node.placed = true;
    }
    // An absent size leaves the node's default; anything present must be a JSON number, so "12" in
    // quotes is refused.
    if (const QJsonValue size = fields.value(QLatin1String("size")); !size.isUndefined()) {
        if (!size.isDouble())
            return fail(QStringLiteral("Die Größe von %1 ist keine Zahl.")
                            .arg(which.arg(quotedFromFile(*id)).arg(index + 1)));
        node.size = size.toDouble();
    }
    drawing_.nodes.push_back(std::move(node));
    return true;
}

bool JsonReader::edge(const QJsonValue& source, const QJsonValue& target, qsizetype index, const QString& where)
{
    // Checks just that both ends have an id text. Whether such nodes exist is settled in links().
    const std::optional<QString> a = idText(source), b = idText(target);
    if (!a || !b)
        return fail(QStringLiteral("Kante Nummer %1 %2 hat kein source oder kein target.").arg(index + 1).arg(where));
    // The third value is the index that the place appended next will get, 0 for the first edge, so
    // this line has to come before the append.
    edges_.push_back({*a, *b, static_cast<qint64>(edgePlaces_.size())});
    edgePlaces_ << QStringLiteral("Kante Nummer %1 %2").arg(index + 1).arg(where);
    return true;
}

bool JsonReader::links()
{
    // links() of ids_ sets this to the failing edge's index, which picks its place from
    // edgePlaces_ for the message.
    qint64 at = 0;
    const QString fault = ids_.links(edges_, drawing_.links, drawing_.selfLoops, at);
    if (fault.isEmpty())
        return true;
    return fail(QStringLiteral("%1: %2").arg(edgePlaces_.value(at), fault));
}

// The line of byte `offset`, for the parser's fault.
qint64 lineAt(const QByteArray& data, qsizetype offset)
{
    // Keeps the count inside the data whatever offset the parser reports. For "{\n}\nx" and offset
    // 4, two line breaks precede it, so the line is 3.
    offset = std::clamp<qsizetype>(offset, 0, data.size());
    return 1 + std::count(data.cbegin(), data.cbegin() + offset, '\n');
}

}  // namespace

ReadResult readJson(const QByteArray& data)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        // GraphSON writes one vertex as one JSON object a line.
        const qsizetype end = data.indexOf('\n');
        // With one object a line, the parser stops after the first object with garbage at the end,
        // so the first line is parsed alone and judged by its keys. Indented JSON fails this
        // second parse, as its first line is incomplete, and gets the general message.
        if (error.error == QJsonParseError::GarbageAtEnd && end > 0) {
            const QJsonDocument first = QJsonDocument::fromJson(data.first(end));
            if (first.isObject() && first.object().contains(QLatin1String("id")) &&
                (first.object().contains(QLatin1String("outE")) || first.object().contains(QLatin1String("inE")) ||
                 first.object().contains(QLatin1String("properties"))))
                return refusedWith(QStringLiteral("Das ist GraphSON (TinkerPop); %1").arg(ReadFormats));
        }
        return refusedWith(atLine(lineAt(data, error.offset),
                                  QStringLiteral("Das ist kein gültiges JSON (%1).").arg(error.errorString())));
    }
    return JsonReader().read(document);
}

}  // namespace document
