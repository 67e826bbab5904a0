/*
 * Reads GraphML in one forward pass, together with the ways in which several tools store
 * positions, sizes and labels in it. Key elements are turned into known fields first, and a node's
 * data elements are then looked up by key id, so a key has to stand before the graph that uses it.
 * Each node gathers its raw texts and a possible box, fills gaps from the keys' defaults, and only
 * then settles its position, size and label by a fixed precedence. Edges stay pairs of ids until
 * the graph has been read. A false return means that the fault is recorded in the shared input,
 * and reading stops.
 */
#include "graphmlreader.h"

#include "graphmlvocabulary.h"
#include "filenumbers.h"
#include "nodeids.h"
#include "xmlinput.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace document {

namespace {

// What elements must belong to, unless the root element has no namespace at all.
const QString& GraphMlNamespace = graphml::Namespace;
// yEd and every yFiles edition put their drawing data into namespaces under this one.
const QString YWorksNamespaces = QStringLiteral("http://www.yworks.com/xml/");

// At most this many groups named in the message that refuses them.
constexpr int GroupsNamed = 5;

// What a <key> declares, for the fields this program reads.
enum class Field { None, X, Y, Size, Cells, Label, Point };
// The number of values in Field, None included. It sizes an array indexed by Field, so it must
// grow with the enumeration.
constexpr int FieldCount = 7;

// A default-made Key has field None. Looking up an unknown key id gives exactly that, so
// undeclared keys and uninteresting ones are treated alike.
struct Key {
    Field field = Field::None;
    std::optional<QString> defaultValue;
    qint64 defaultLine = 0;
};

// A <data> element's text, or a key's <default>, and where it stands.
struct FieldText {
    // Set but empty for an element without content; unset when there was no element. Only the
    // unset state lets a default step in.
    std::optional<QString> text;
    qint64 line = 0;
};

// A node's box as yEd (y:Geometry: x, y of the top-left corner, width, height) or yFiles
// for HTML (y:RectD: X, Y, Width, Height) give it.
struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

// The Wolfram Language's VertexCoordinates, "List[1.8560865896864513`, 1.975257397361217`]":
// the centre, y upward.
std::optional<std::pair<double, double>> wolframPoint(QStringView text)
{
    text = text.trimmed();
    if (!text.startsWith(u"List[") || !text.endsWith(u']'))
        return std::nullopt;
    // Drops the five characters of "List[" and the closing bracket: "List[1, 2]" has 10
    // characters, and the 4 from index 5 on are "1, 2". Both tests above passing means at least 6
    // characters, so the length cannot be negative.
    const QList<QStringView> parts = text.sliced(5, text.size() - 6).split(u',');
    // A point with three coordinates, or an empty list, is refused here.
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> x = parseWolframNumber(parts[0]);
    const std::optional<double> y = parseWolframNumber(parts[1]);
    if (!x || !y)
        return std::nullopt;
    return std::pair{*x, *y};
}

class GraphMlReader {
public:
    explicit GraphMlReader(const QByteArray& data) : in_(data) {}

    ReadResult read();

private:
    QXmlStreamReader& xml() { return in_.xml; }
    bool fail(qint64 line, const QString& fault) { return in_.fail(line, fault); }
    bool readKey();
    bool readGraph();
    bool readNode();
    bool readEdge();
    // Passes over a node's data element, keeping the first y:Geometry or y:RectD inside it,
    // and the first y:NodeLabel's text.
    bool readDrawingData(const QString& nodeId, std::optional<Box>& box, std::optional<QString>& label);
    // Graph Online's <nodes> or <edges>, which hold what GraphML puts into <graph>.
    bool readWrapped();
    // Graph Online's positionX and positionY, where a node has no other position.
    bool graphOnlinePosition(Drawing::Node& node, const QXmlStreamAttributes& attributes);
    // Remembers the first element that looks like nodes written where GraphML has none.
    void noteLookalike()
    {
        if (lookalike_.isEmpty()) {
            lookalike_ = xml().qualifiedName().toString();
            // Another namespace is named; GraphML's own goes without saying.
            if (xml().namespaceUri() != namespace_)
                lookalikeSpace_ = xml().namespaceUri().toString();
            lookalikeLine_ = xml().lineNumber();
        }
    }
    // Needs value.text to be set, as it is dereferenced without a test.
    bool numberField(const QString& nodeId, const char* name, const FieldText& value, double& out);
    bool cellsField(const QString& text, qint64 line);
    // The namespace has to match as well as the name, so a foreign module's "node" or "graph" is
    // not taken for GraphML's.
    bool isGraphMl(const char* name)
    {
        return xml().namespaceUri() == namespace_ && xml().name() == QLatin1String(name);
    }

    XmlInput in_;
    // Emptied when the root element has no namespace. An empty value also switches on Graph
    // Online's spellings: wrapped nodes and edges, positionX and positionY, vertex1 and vertex2,
    // and mainText.
    QString namespace_ = GraphMlNamespace;
    // By key id. Keys without a known field are stored too.
    QHash<QString, Key> keys_;
    FieldText defaults_[FieldCount];  // by Field: the last <default> declared for it
    NodeIds ids_;
    std::vector<EdgeRef> edges_;
    QStringList groups_;  // nodes that hold a graph of their own
    qint64 firstGroupLine_ = 0;
    Drawing drawing_;
    bool graphSeen_ = false;
    // The root's first child that is neither a key nor a graph, for a file without a graph.
    QString otherChild_;
    qint64 otherChildLine_ = 0;
    // Set once, by noteLookalike, and used only if the graph turns out to have no nodes.
    QString lookalike_, lookalikeSpace_;
    qint64 lookalikeLine_ = 0;
    // A node placed by Wolfram's VertexCoordinates, whose y runs upward.
    bool wolframPlaced_ = false;
};

// Accepts a graphml root with keys and one graph below it; other children are skipped, and the
// first of them is remembered for the message about a missing graph.
ReadResult GraphMlReader::read()
{
    bool ok = false;
    if (!xml().readNextStartElement()) {
        // Without a start element, either the XML is broken or it has ended without one; the two
        // get different messages.
        ok = xml().hasError() ? in_.failXml()
                              : fail(xml().lineNumber(), QStringLiteral("Die Datei enthält kein XML-Element."));
    } else {
        // GraphML's elements without its namespace are still GraphML.
        if (xml().namespaceUri().isEmpty())
            namespace_.clear();
        // Kept for the message after the loop, when the stream no longer stands on the root.
        const qint64 rootLine = xml().lineNumber();
        const QString root = xml().qualifiedName().toString();
        ok = isGraphMl("graphml") ||
             fail(xml().lineNumber(), QStringLiteral("Das ist XML, aber kein GraphML (Wurzelelement %1).")
                                          .arg(quotedFromFile(xml().qualifiedName())));
        while (ok && xml().readNextStartElement()) {
            if (isGraphMl("key")) {
                ok = readKey();
            } else if (isGraphMl("graph")) {
                ok = readGraph();
            } else {
                if (otherChild_.isEmpty()) {
                    otherChild_ = xml().qualifiedName().toString();
                    otherChildLine_ = xml().lineNumber();
                }
                ok = in_.skipElement();
            }
        }
        ok = ok && in_.finish();
        // One flag for the whole drawing, so it can be set only after all nodes have been read.
        drawing_.yUp = wolframPlaced_;
        if (ok && !graphSeen_)
            ok = fail(rootLine,
                      QStringLiteral("Die GraphML-Datei enthält keinen Graphen: im Element %1 steht kein „graph“%2.")
                          .arg(quotedFromFile(root),
                               otherChild_.isEmpty() ? QString()
                                                     : QStringLiteral(", nur %1 (Zeile %2)")
                                                           .arg(quotedFromFile(otherChild_))
                                                           .arg(otherChildLine_)));
    }
    return readOutcome(ok, drawing_, in_.error());
}

// Decides what a key stands for by its name and the kind of element it is for, and keeps its
// default. Unknown keys are no fault; their data is passed over later.
bool GraphMlReader::readKey()
{
    const QXmlStreamAttributes attributes = xml().attributes();
    const QString id = attributes.value(QLatin1String("id")).toString();
    const QStringView name = attributes.value(QLatin1String("attr.name"));
    // A key without "for" is for every kind of element.
    const QStringView domain =
        attributes.hasAttribute(QLatin1String("for")) ? attributes.value(QLatin1String("for")) : QStringView(u"all");
    // "all", also assumed when "for" is missing, makes both of these true, so such a key may serve
    // nodes or the graph and its name decides.
    const bool forNodes = domain == u"node" || domain == u"all";
    const bool forGraph = domain == u"graph" || domain == u"all";
    Key key;
    // SocNetV names the centre x_coordinate and y_coordinate.
    if (forNodes && (name == u"x" || name == u"x_coordinate"))
        key.field = Field::X;
    else if (forNodes && (name == u"y" || name == u"y_coordinate"))
        key.field = Field::Y;
    else if (forNodes && (name == u"label" || name == u"name"))
        key.field = Field::Label;
    else if (forNodes && name == u"size")
        key.field = Field::Size;
    // The Wolfram Language writes a node's position as one string.
    else if (forNodes && name == u"VertexCoordinates")
        key.field = Field::Point;
    else if (forGraph && name == u"cells")
        key.field = Field::Cells;
    else if (forNodes && name == u"label")
        key.field = Field::Label;
    while (xml().readNextStartElement()) {
        if (isGraphMl("default")) {
            // Taken before the text is read, which moves the stream past the element.
            key.defaultLine = xml().lineNumber();
            QString text;
            if (!in_.readText(text))
                return false;
            key.defaultValue = text;
        } else if (!in_.skipElement()) {
            return false;
        }
    }
    if (xml().hasError())
        return in_.failXml();
    // A later key with the same id replaces the earlier one.
    keys_.insert(id, key);
    // Defaults are filed by field, not by key id, because a node that leaves a field out names no
    // key for it.
    if (key.field != Field::None && key.defaultValue)
        defaults_[static_cast<int>(key.field)] = {key.defaultValue, key.defaultLine};
    return true;
}

bool GraphMlReader::numberField(const QString& nodeId, const char* name, const FieldText& value, double& out)
{
    const std::optional<double> number = parseNumber(*value.text);
    if (!number)
        return fail(value.line, QStringLiteral("%1 von Node %2 ist keine Zahl: %3.")
                                    .arg(QLatin1String(name), quotedFromFile(nodeId),
                                         quotedFromFile(value.text->trimmed())));
    out = *number;
    return true;
}

// Splits the text in place and parses word by word. The values go into a local vector, so the
// drawing's cells change only when all of them are good and their count is right.
bool GraphMlReader::cellsField(const QString& text, qint64 line)
{
    std::vector<int32_t> cells;
    cells.reserve(CellCount);
    // Any white space separates; the writer puts single spaces.
    qsizetype start = -1;
    // Runs one step past the last character, where the end counts as white space and closes the
    // last word. For "3 14" the words end at i = 1 and i = 4, the latter being the size of the
    // text.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text[i].isSpace();
        if (!space && start < 0)
            start = i;
        // Goes on only at the first space after a word; inside a word and between spaces there is
        // nothing to cut.
        if (!space || start < 0)
            continue;
        const QStringView word = QStringView(text).sliced(start, i - start);
        start = -1;
        // Tested before parsing, so an overlong list stops at the first value too many instead of
        // being read to its end.
        if (cells.size() == CellCount)
            return fail(line, QStringLiteral("cells hat mehr als %1 Werte.").arg(CellCount));
        bool tooLarge = false;
        const std::optional<int64_t> value = parseInteger(word, tooLarge);
        // A number beyond 64 bits comes back as no value and gets the same message as one out of
        // range, so tooLarge is not looked at. The range is tested before the value is narrowed to
        // 32 bits.
        if (!value || *value < CellMinValue || *value > CellMaxValue)
            return fail(line, QStringLiteral("Wert %1 von cells ist keine Zahl von %2 bis %3: %4.")
                                  .arg(cells.size() + 1)
                                  .arg(CellMinValue)
                                  .arg(CellMaxValue)
                                  .arg(quotedFromFile(word)));
        cells.push_back(static_cast<int32_t>(*value));
    }
    if (cells.size() != CellCount)
        return fail(line, QStringLiteral("cells hat %1 statt %2 Werte.").arg(cells.size()).arg(CellCount));
    drawing_.cells = std::move(cells);
    return true;
}

// Collects nodes and edges, then checks the graph as a whole: misplaced nodes first, then groups,
// then cells, and the links last. An earlier check thus explains a fault that would otherwise show
// up as a less helpful one from a later check.
bool GraphMlReader::readGraph()
{
    if (graphSeen_)
        return fail(xml().lineNumber(), QStringLiteral("Die Datei enthält mehr als einen Graphen."));
    graphSeen_ = true;
    const QString direction = xml().attributes().value(QLatin1String("edgedefault")).toString();
    // A missing edgedefault is accepted. The value is only checked here and not kept.
    if (!direction.isEmpty() && direction != u"directed" && direction != u"undirected")
        return fail(xml().lineNumber(), QStringLiteral("edgedefault %1 ist weder directed noch undirected.")
                                            .arg(quotedFromFile(direction)));
    std::optional<QString> cells;
    qint64 cellsLine = 0;
    while (xml().readNextStartElement()) {
        bool ok = true;
        if (isGraphMl("node")) {
            ok = readNode();
        } else if (isGraphMl("edge")) {
            ok = readEdge();
        } else if (isGraphMl("hyperedge")) {
            ok = fail(xml().lineNumber(), QStringLiteral("Hyperkanten werden nicht unterstützt."));
        } else if (isGraphMl("graph")) {
            const QStringView id = xml().attributes().value(QLatin1String("id"));
            ok = fail(xml().lineNumber(),
                      QStringLiteral("Der Graph enthält einen weiteren Graphen%1 ohne Node dazwischen; "
                                     "verschachtelte Graphen werden nicht gelesen.")
                          .arg(id.isEmpty() ? QString() : QLatin1Char(' ') + quotedFromFile(id)));
        } else if (namespace_.isEmpty() && (isGraphMl("nodes") || isGraphMl("edges"))) {
            // Only without a namespace; in a file that uses GraphML's own, a "nodes" element is
            // passed over and remembered as a lookalike.
            ok = readWrapped();
        } else if (isGraphMl("data")) {
            const Key key = keys_.value(xml().attributes().value(QLatin1String("key")).toString());
            if (key.field == Field::Cells) {
                // Two keys may both stand for cells; a second value is refused even if it comes
                // under another key.
                if (cells)
                    return fail(xml().lineNumber(), QStringLiteral("Der Graph hat cells doppelt."));
                cellsLine = xml().lineNumber();
                cells.emplace();
                ok = in_.readText(*cells);
            } else {
                ok = in_.skipElement();
            }
        } else {
            // Catches a "nodes" wrapper from any namespace, and a "node" that is not in GraphML's.
            // It is no fault yet, since proper nodes may still follow.
            if (xml().name() == u"nodes" || (xml().name() == u"node" && xml().namespaceUri() != namespace_))
                noteLookalike();
            ok = in_.skipElement();
        }
        if (!ok)
            return false;
    }
    // The loop also ends on broken XML, and the checks below would then judge half a graph.
    if (xml().hasError())
        return in_.failXml();
    // Nodes written where GraphML has none would be dropped without a word.
    if (drawing_.nodes.empty() && !lookalike_.isEmpty())
        return fail(lookalikeLine_,
                    QStringLiteral("Der Graph hat keine Nodes, wo GraphML sie erwartet (direkt in „graph“), aber ein "
                                   "Element %1%2; so geschriebene Nodes werden nicht gelesen.")
                        .arg(quotedFromFile(lookalike_),
                             lookalikeSpace_.isEmpty()
                                 ? QString()
                                 : QStringLiteral(" im Namensraum %1").arg(quotedFromFile(lookalikeSpace_))));

    // Members of a group would lose the group they belong to, and links to the group would
    // have no node: such a file is refused before its links are looked at.
    if (!groups_.isEmpty()) {
        QStringList named;
        // With seven groups the message names five and adds that there are 2 more.
        for (qsizetype i = 0; i < std::min<qsizetype>(groups_.size(), GroupsNamed); ++i)
            named << quotedFromFile(groups_[i]);
        QString list = named.join(QStringLiteral(", "));
        if (groups_.size() > GroupsNamed)
            list += QStringLiteral(" und %1 weitere").arg(groups_.size() - GroupsNamed);
        return fail(firstGroupLine_,
                    QStringLiteral("Die Datei enthält verschachtelte Graphen (Gruppen), die nicht gelesen werden: "
                                   "%1 %2.")
                        .arg(groups_.size() == 1 ? QStringLiteral("Node") : QStringLiteral("Nodes"), list));
    }

    // The default can be chosen only now, because the graph's own cells may stand after its nodes
    // and edges. With neither, the drawing's cells are left as they were.
    if (!cells) {
        cells = defaults_[static_cast<int>(Field::Cells)].text;
        cellsLine = defaults_[static_cast<int>(Field::Cells)].line;
    }
    if (cells && !cellsField(*cells, cellsLine))
        return false;

    // Edges may name nodes that come after them; they are links in document order.
    qint64 line = 0;
    // Runs after all nodes are known. An empty fault means success; otherwise `line` goes into the
    // message with it.
    const QString fault = ids_.links(edges_, drawing_.links, drawing_.selfLoops, line);
    return fault.isEmpty() || fail(line, fault);
}

// Serves both wrappers and takes nodes and edges in either. They go through the same readers as
// unwrapped ones, so the same checks apply.
bool GraphMlReader::readWrapped()
{
    while (xml().readNextStartElement()) {
        const bool ok = isGraphMl("node") ? readNode() : isGraphMl("edge") ? readEdge() : in_.skipElement();
        if (!ok)
            return false;
    }
    return !xml().hasError() || in_.failXml();
}

// Returning true without touching the node is the normal case: it is already placed, the file has
// a namespace, or one of the two attributes is missing. Only a value that is present but no number
// is a fault.
bool GraphMlReader::graphOnlinePosition(Drawing::Node& node, const QXmlStreamAttributes& attributes)
{
    const QLatin1String names[2] = {QLatin1String("positionX"), QLatin1String("positionY")};
    if (node.placed || !namespace_.isEmpty() || !attributes.hasAttribute(names[0]) ||
        !attributes.hasAttribute(names[1]))
        return true;
    // In the same order as the names, so one loop fills x and then y.
    double* const values[2] = {&node.x, &node.y};
    for (int i = 0; i < 2; ++i) {
        const std::optional<double> value = parseNumber(attributes.value(names[i]));
        if (!value)
            return fail(node.line, QStringLiteral("%1 von Node %2 ist keine Zahl: %3.")
                                       .arg(names[i], quotedFromFile(node.id),
                                            quotedFromFile(attributes.value(names[i]).trimmed())));
        *values[i] = *value;
    }
    // Set only after both values have been parsed.
    node.placed = true;
    return true;
}

bool GraphMlReader::readDrawingData(const QString& nodeId, std::optional<Box>& box, std::optional<QString>& label)
{
    // The callback returns true for elements that do not matter as well as for those it has used;
    // false is kept for faults.
    return in_.walkElement([&] {
        // The first label wins even if it is empty, because `label` is set from then on.
        if (!label && xml().name() == u"NodeLabel" && xml().namespaceUri().startsWith(YWorksNamespaces)) {
            label.emplace();
            if (!in_.readText(*label))
                return false;
            *label = label->trimmed();
            return true;
        }
        // Also the row index into the name table below: false picks the capitalised names of
        // RectD, true the lower-case ones of Geometry.
        const bool geometry = xml().name() == u"Geometry";
        if (box || !(geometry || xml().name() == u"RectD") || !xml().namespaceUri().startsWith(YWorksNamespaces))
            return true;
        // yEd writes x, y, width, height; yFiles for HTML X, Y, Width, Height.
        const char* const names[2][4] = {{"X", "Y", "Width", "Height"}, {"x", "y", "width", "height"}};
        const QXmlStreamAttributes attributes = xml().attributes();
        // Without all four it is no box of a node.
        if (!std::all_of(std::begin(names[geometry]), std::end(names[geometry]),
                         [&](const char* n) { return attributes.hasAttribute(QLatin1String(n)); }))
            return true;
        double values[4] = {};
        // A missing attribute only disqualifies the element, and a later one may still give the
        // box; an attribute that is present but no number is a fault of the file.
        for (int i = 0; i < 4; ++i) {
            const QLatin1String name(names[geometry][i]);
            const std::optional<double> value = parseNumber(attributes.value(name));
            if (!value)
                return fail(xml().lineNumber(), QStringLiteral("%1 %2 von Node %3 ist keine Zahl: %4.")
                                                    .arg(xml().qualifiedName().toString(), name,
                                                         quotedFromFile(nodeId),
                                                         quotedFromFile(attributes.value(name).trimmed())));
            values[i] = *value;
        }
        box = Box{values[0], values[1], values[2], values[3]};
        return true;
    });
}

// Reads the children first and decides afterwards, because a node's data elements may come in any
// order and the choice of position depends on which of them exist.
bool GraphMlReader::readNode()
{
    const qint64 line = xml().lineNumber();
    const QXmlStreamAttributes attributes = xml().attributes();
    if (!attributes.hasAttribute(QLatin1String("id")))
        return fail(line, QStringLiteral("Ein Node hat keine id."));
    const QString id = attributes.value(QLatin1String("id")).toString();
    // Registered before the children are read, so a refused id is reported before any fault inside
    // the node.
    if (const QString fault = ids_.add(id); !fault.isEmpty())
        return fail(line, fault);

    // The slot numbers tie this array to `names`, to the choice of slot below and to `fields`; a
    // change of order must be made in all of them.
    FieldText values[5];  // x, y, size, label, point
    const char* const names[5] = {"x", "y", "size", "label", "VertexCoordinates"};
    std::optional<Box> box;
    std::optional<QString> drawnLabel;  // yEd's
    while (xml().readNextStartElement()) {
        if (isGraphMl("data")) {
            const Key key = keys_.value(xml().attributes().value(QLatin1String("key")).toString());
            const int slot = key.field == Field::X       ? 0
                             : key.field == Field::Y     ? 1
                             : key.field == Field::Size  ? 2
                             : key.field == Field::Label ? 3
                             : key.field == Field::Point ? 4
                                                         : -1;
            if (slot < 0) {
                // Data under any key without a known field is searched, so a box or label is found
                // whatever its key is called.
                if (!readDrawingData(id, box, drawnLabel))
                    return false;
                continue;
            }
            FieldText& value = values[slot];
            // Slots belong to fields, not keys: one value under a key named x and another under
            // x_coordinate count as x given twice.
            if (value.text)
                return fail(xml().lineNumber(),
                            QStringLiteral("Node %1 hat %2 doppelt.").arg(quotedFromFile(id), QLatin1String(names[slot])));
            value.line = xml().lineNumber();
            value.text.emplace();
            if (!in_.readText(*value.text))
                return false;
        } else if (isGraphMl("graph")) {
            if (groups_.isEmpty())
                firstGroupLine_ = xml().lineNumber();
            // Noted but not refused yet, so that readGraph can name several groups in one message.
            // The nested graph's contents are skipped.
            groups_ << id;
            if (!in_.skipElement())
                return false;
        } else if (!in_.skipElement()) {
            return false;
        }
    }
    if (xml().hasError())
        return in_.failXml();

    // A field the node leaves out takes its key's default.
    const Field fields[5] = {Field::X, Field::Y, Field::Size, Field::Label, Field::Point};
    // An empty data element counts as given and does not take the default. A default for x or y
    // counts as a value of the node, so below it also takes precedence over a drawn box.
    for (int slot = 0; slot < 5; ++slot)
        if (!values[slot].text)
            values[slot] = defaults_[static_cast<int>(fields[slot])];
    Drawing::Node node;
    node.id = id;
    node.line = line;
    // Our x and y where the file has either, else the centre of yEd's or yFiles' box, else
    // Wolfram's point.
    if (values[0].text || values[1].text) {
        // One coordinate without the other is a fault, not a reason to fall back on the box.
        for (int slot = 0; slot < 2; ++slot)
            if (!values[slot].text)
                return fail(line, QStringLiteral("Node %1 hat keinen Wert %2.")
                                      .arg(quotedFromFile(id), QLatin1String(names[slot])));
        if (!numberField(id, "x", values[0], node.x) || !numberField(id, "y", values[1], node.y))
            return false;
        node.placed = true;
    } else if (box) {
        // The box gives its top-left corner: x 10 with width 30 has its centre at 25, y 20 with
        // height 40 at 40.
        node.x = box->x + box->width / 2;
        node.y = box->y + box->height / 2;
        node.placed = true;
    } else if (values[4].text) {
        const std::optional<std::pair<double, double>> point = wolframPoint(*values[4].text);
        if (!point)
            return fail(values[4].line,
                        QStringLiteral("VertexCoordinates von Node %1 ist kein Punkt „List[x, y]“: %2.")
                            .arg(quotedFromFile(id), quotedFromFile(values[4].text->trimmed())));
        std::tie(node.x, node.y) = *point;
        node.placed = true;
        // Set only when a Wolfram point was really used; a node that has one but is placed by x
        // and y or by a box leaves the drawing's y direction alone.
        wolframPlaced_ = true;
    }
    // Called last, as it acts only on a node that the choices above have left without a position.
    if (!graphOnlinePosition(node, attributes))
        return false;
    // Chosen apart from the position: a node placed by x and y can still take its size from a box,
    // and one placed by a box can have a size of its own.
    if (values[2].text) {
        if (!numberField(id, "size", values[2], node.size))
            return false;
    } else if (box) {
        // The disc inscribed in the node's box.
        node.size = std::min(box->width, box->height);
    }
    // Graph Online calls the node's name its mainText.
    node.label = values[3].text               ? values[3].text->trimmed()
                 : drawnLabel                 ? *drawnLabel
                 : namespace_.isEmpty()       ? attributes.value(QLatin1String("mainText")).toString()
                                              : QString();
    // Ids are added and nodes are pushed one for one and in document order, since the contents of
    // groups are skipped.
    drawing_.nodes.push_back(std::move(node));
    return true;
}

// Records the two ends as written, without asking whether such nodes exist, because they may come
// later in the file.
bool GraphMlReader::readEdge()
{
    const qint64 line = xml().lineNumber();
    const QXmlStreamAttributes attributes = xml().attributes();
    // True only if both attributes are there, so an edge with source and vertex2 has neither
    // complete pair and is refused.
    auto has = [&](const char* a, const char* b) {
        return attributes.hasAttribute(QLatin1String(a)) && attributes.hasAttribute(QLatin1String(b));
    };
    // Graph Online names an edge's ends vertex1 and vertex2; GraphML's source and target come first.
    const bool graphOnline = namespace_.isEmpty() && !has("source", "target") && has("vertex1", "vertex2");
    if (!graphOnline && !has("source", "target"))
        return fail(line, namespace_.isEmpty()
                              ? QStringLiteral("Eine Kante hat weder source und target noch vertex1 und vertex2.")
                              : QStringLiteral("Eine Kante hat kein source oder kein target."));
    const QLatin1String ends[2] = {QLatin1String(graphOnline ? "vertex1" : "source"),
                                   QLatin1String(graphOnline ? "vertex2" : "target")};
    // The ends are copied into strings before the element is skipped.
    edges_.push_back({attributes.value(ends[0]).toString(), attributes.value(ends[1]).toString(), line});
    // Edge data and nested graphs carry nothing this program keeps.
    return in_.skipElement();
}

}  // namespace

ReadResult readGraphMl(const QByteArray& data)
{
    // A fresh reader for each call, because keys, defaults, ids and the flags gather over one
    // document and are not reset.
    return GraphMlReader(data).read();
}

}  // namespace document
