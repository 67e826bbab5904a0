#include "networkfile.h"

#include "dtdscan.h"
#include "localpath.h"
#include "messagetext.h"
#include "outputfile.h"
#include "graph/analysismemory.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace document {

namespace {

const QString GraphMlNamespace = QStringLiteral("http://graphml.graphdrawing.org/xmlns");
const QString XsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString SchemaLocation =
    QStringLiteral("http://graphml.graphdrawing.org/xmlns "
                   "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd");

// Quotes a text from inside a file for a message on one line, cut short, so that no file
// makes a message long.
QString quoted(QStringView text)
{
    return quotedText(text, 40);
}

// A whole decimal number with an optional sign and surrounding white space. Returns
// nullopt for anything else; `tooLarge` tells digits beyond 64 bits from no number.
std::optional<int64_t> parseInteger(QStringView text, bool& tooLarge)
{
    tooLarge = false;
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    if (i == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (value > (INT64_MAX - (c - u'0')) / 10) {
            tooLarge = true;
            // Still a number: read on only to tell a later non-digit.
            for (++i; i < text.size(); ++i)
                if (text[i].unicode() < u'0' || text[i].unicode() > u'9') {
                    tooLarge = false;
                    return std::nullopt;
                }
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

// What a <key> declares, for the fields this program reads.
enum class Field { None, X, Y, Size, Cells };

struct Key {
    Field field = Field::None;
    std::optional<QString> defaultValue;
    qint64 defaultLine = 0;
};

// A <data> element's text, or a key's <default>, and where it stands.
struct FieldText {
    std::optional<QString> text;
    qint64 line = 0;
};

struct EdgeRef {
    QString source;
    QString target;
    qint64 line = 0;
};

class GraphMlReader {
public:
    explicit GraphMlReader(const QByteArray& data) : xml_(data) {}

    ReadResult read();

private:
    bool fail(qint64 line, const QString& fault);
    bool failXml();
    bool readKey();
    bool readGraph();
    bool readNode();
    bool readEdge();
    // Reads a <data> element's text, that of its children included; false on an XML error
    // or nesting deeper than MaximumNesting.
    bool readText(QString& text);
    // Passes over the current element and everything inside it, likewise.
    bool skipElement();
    // Reads to the end of the current element, adding its text to `text` if given.
    bool readNested(QString* text);
    bool failNesting();
    bool integerField(const QString& nodeId, const char* name, const QString& text, qint64 line,
                      int64_t lowest, int64_t highest, int32_t& out);
    bool cellsField(const QString& text, qint64 line);
    bool isGraphMl(const char* name) const
    {
        return xml_.namespaceUri() == GraphMlNamespace && xml_.name() == QLatin1String(name);
    }

    QXmlStreamReader xml_;
    QHash<QString, Key> keys_;
    FieldText defaults_[5];  // by Field: the last <default> declared for it
    QHash<QString, int32_t> nodeIndex_;
    std::vector<EdgeRef> edges_;
    Network network_;
    bool graphSeen_ = false;
    QString error_;
};

bool GraphMlReader::fail(qint64 line, const QString& fault)
{
    error_ = line > 0 ? QStringLiteral("Zeile %1: %2").arg(line).arg(fault) : fault;
    return false;
}

bool GraphMlReader::failXml()
{
    if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return fail(xml_.lineNumber(),
                    QStringLiteral("Die Datei bricht mitten im XML ab (unvollständig)."));
    return fail(xml_.lineNumber(), QStringLiteral("Das ist kein gültiges XML."));
}

ReadResult GraphMlReader::read()
{
    ReadResult result;
    bool ok = false;
    if (!xml_.readNextStartElement()) {
        ok = xml_.hasError() ? failXml()
                             : fail(xml_.lineNumber(), QStringLiteral("Die Datei enthält kein XML-Element."));
    } else if (!isGraphMl("graphml")) {
        ok = fail(xml_.lineNumber(),
                  QStringLiteral("Das ist XML, aber kein GraphML (Wurzelelement %1).")
                      .arg(quoted(xml_.qualifiedName())));
    } else {
        ok = true;
        while (ok && xml_.readNextStartElement()) {
            if (isGraphMl("key"))
                ok = readKey();
            else if (isGraphMl("graph"))
                ok = readGraph();
            else
                ok = skipElement();
        }
        if (ok && xml_.hasError())
            ok = failXml();
        // Whatever follows the root element must still be well-formed XML.
        while (ok && !xml_.atEnd())
            xml_.readNext();
        if (ok && xml_.hasError())
            ok = failXml();
        if (ok && !graphSeen_)
            ok = fail(0, QStringLiteral("Die GraphML-Datei enthält keinen Graphen."));
    }
    result.ok = ok;
    if (ok)
        result.network = std::move(network_);
    else
        result.error = error_;
    return result;
}

bool GraphMlReader::readKey()
{
    const QXmlStreamAttributes attributes = xml_.attributes();
    const QString id = attributes.value(QLatin1String("id")).toString();
    const QStringView name = attributes.value(QLatin1String("attr.name"));
    // A key without "for" is for every kind of element.
    const QStringView domain =
        attributes.hasAttribute(QLatin1String("for")) ? attributes.value(QLatin1String("for"))
                                                      : QStringView(u"all");
    const bool forNodes = domain == u"node" || domain == u"all";
    const bool forGraph = domain == u"graph" || domain == u"all";
    Key key;
    if (forNodes && name == u"x")
        key.field = Field::X;
    else if (forNodes && name == u"y")
        key.field = Field::Y;
    else if (forNodes && name == u"size")
        key.field = Field::Size;
    else if (forGraph && name == u"cells")
        key.field = Field::Cells;
    while (xml_.readNextStartElement()) {
        if (isGraphMl("default")) {
            key.defaultLine = xml_.lineNumber();
            QString text;
            if (!readText(text))
                return false;
            key.defaultValue = text;
        } else if (!skipElement()) {
            return false;
        }
    }
    if (xml_.hasError())
        return failXml();
    keys_.insert(id, key);
    if (key.field != Field::None && key.defaultValue)
        defaults_[static_cast<int>(key.field)] = {key.defaultValue, key.defaultLine};
    return true;
}

bool GraphMlReader::failNesting()
{
    return fail(xml_.lineNumber(),
                QStringLiteral("Die Elemente sind tiefer als %1 Ebenen verschachtelt.").arg(MaximumNesting));
}

// A loop, not QXmlStreamReader::readElementText, which calls itself for every level.
bool GraphMlReader::readNested(QString* text)
{
    int depth = 0;
    for (;;) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (text)
                *text += xml_.text();
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > MaximumNesting)
                return failNesting();
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return true;
            break;
        case QXmlStreamReader::Invalid:
            return failXml();
        default:
            break;
        }
    }
}

bool GraphMlReader::readText(QString& text)
{
    text.clear();
    return readNested(&text);
}

bool GraphMlReader::skipElement()
{
    return readNested(nullptr);
}

bool GraphMlReader::integerField(const QString& nodeId, const char* name, const QString& text,
                                 qint64 line, int64_t lowest, int64_t highest, int32_t& out)
{
    bool tooLarge = false;
    const std::optional<int64_t> value = parseInteger(text, tooLarge);
    if (!value && !tooLarge)
        return fail(line, QStringLiteral("%1 von Knoten %2 ist keine ganze Zahl: %3.")
                              .arg(QLatin1String(name), quoted(nodeId), quoted(text.trimmed())));
    if (tooLarge || *value < lowest || *value > highest)
        return fail(line, QStringLiteral("%1 von Knoten %2 liegt außerhalb von %3 bis %4: %5.")
                              .arg(QLatin1String(name), quoted(nodeId))
                              .arg(lowest)
                              .arg(highest)
                              .arg(quoted(text.trimmed())));
    out = static_cast<int32_t>(*value);
    return true;
}

bool GraphMlReader::cellsField(const QString& text, qint64 line)
{
    std::vector<int32_t> cells;
    cells.reserve(CellCount);
    // Any white space separates; the writer puts single spaces.
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text[i].isSpace();
        if (!space && start < 0)
            start = i;
        if (!space || start < 0)
            continue;
        const QStringView word = QStringView(text).sliced(start, i - start);
        start = -1;
        if (cells.size() == CellCount)
            return fail(line, QStringLiteral("cells hat mehr als %1 Werte.").arg(CellCount));
        bool tooLarge = false;
        const std::optional<int64_t> value = parseInteger(word, tooLarge);
        if (!value || *value < CellMinValue || *value > CellMaxValue)
            return fail(line, QStringLiteral("Wert %1 von cells ist keine Zahl von %2 bis %3: %4.")
                                  .arg(cells.size() + 1)
                                  .arg(CellMinValue)
                                  .arg(CellMaxValue)
                                  .arg(quoted(word)));
        cells.push_back(static_cast<int32_t>(*value));
    }
    if (cells.size() != CellCount)
        return fail(line, QStringLiteral("cells hat %1 statt %2 Werte.").arg(cells.size()).arg(CellCount));
    network_.cells = std::move(cells);
    return true;
}

bool GraphMlReader::readGraph()
{
    if (graphSeen_)
        return fail(xml_.lineNumber(), QStringLiteral("Die Datei enthält mehr als einen Graphen."));
    graphSeen_ = true;
    const QString direction = xml_.attributes().value(QLatin1String("edgedefault")).toString();
    if (!direction.isEmpty() && direction != u"directed" && direction != u"undirected")
        return fail(xml_.lineNumber(),
                    QStringLiteral("edgedefault %1 ist weder directed noch undirected.").arg(quoted(direction)));
    std::optional<QString> cells;
    qint64 cellsLine = 0;
    while (xml_.readNextStartElement()) {
        bool ok = true;
        if (isGraphMl("node")) {
            ok = readNode();
        } else if (isGraphMl("edge")) {
            ok = readEdge();
        } else if (isGraphMl("hyperedge")) {
            ok = fail(xml_.lineNumber(), QStringLiteral("Hyperkanten werden nicht unterstützt."));
        } else if (isGraphMl("data")) {
            const Key key = keys_.value(xml_.attributes().value(QLatin1String("key")).toString());
            if (key.field == Field::Cells) {
                if (cells)
                    return fail(xml_.lineNumber(), QStringLiteral("Der Graph hat cells doppelt."));
                cellsLine = xml_.lineNumber();
                cells.emplace();
                ok = readText(*cells);
            } else {
                ok = skipElement();
            }
        } else {
            ok = skipElement();
        }
        if (!ok)
            return false;
    }
    if (xml_.hasError())
        return failXml();

    if (!cells) {
        cells = defaults_[static_cast<int>(Field::Cells)].text;
        cellsLine = defaults_[static_cast<int>(Field::Cells)].line;
    }
    if (cells && !cellsField(*cells, cellsLine))
        return false;

    // Edges may name nodes that come after them; they are links in document order.
    network_.links.reserve(edges_.size());
    for (const EdgeRef& edge : edges_) {
        const auto a = nodeIndex_.constFind(edge.source);
        const auto b = nodeIndex_.constFind(edge.target);
        if (a == nodeIndex_.constEnd() || b == nodeIndex_.constEnd())
            return fail(edge.line, QStringLiteral("Die Kante verweist auf den unbekannten Knoten %1.")
                                       .arg(quoted(a == nodeIndex_.constEnd() ? edge.source : edge.target)));
        if (*a == *b)
            return fail(edge.line,
                        QStringLiteral("Die Kante verbindet Knoten %1 mit sich selbst.").arg(quoted(edge.source)));
        network_.links.push_back({*a, *b});
    }
    return true;
}

bool GraphMlReader::readNode()
{
    const qint64 line = xml_.lineNumber();
    const QXmlStreamAttributes attributes = xml_.attributes();
    if (!attributes.hasAttribute(QLatin1String("id")))
        return fail(line, QStringLiteral("Ein Knoten hat keine id."));
    const QString id = attributes.value(QLatin1String("id")).toString();
    if (nodeIndex_.contains(id))
        return fail(line, QStringLiteral("Die Knoten-id %1 kommt doppelt vor.").arg(quoted(id)));
    if (network_.nodes.size() >= static_cast<size_t>(INT32_MAX))
        return fail(line, QStringLiteral("Die Datei enthält zu viele Knoten."));

    FieldText values[3];  // x, y, size
    const char* const names[3] = {"x", "y", "size"};
    while (xml_.readNextStartElement()) {
        if (isGraphMl("data")) {
            const Key key = keys_.value(xml_.attributes().value(QLatin1String("key")).toString());
            const int slot = key.field == Field::X ? 0 : key.field == Field::Y ? 1 : key.field == Field::Size ? 2 : -1;
            if (slot < 0) {
                if (!skipElement())
                    return false;
                continue;
            }
            FieldText& value = values[slot];
            if (value.text)
                return fail(xml_.lineNumber(),
                            QStringLiteral("Knoten %1 hat %2 doppelt.").arg(quoted(id), QLatin1String(names[slot])));
            value.line = xml_.lineNumber();
            value.text.emplace();
            if (!readText(*value.text))
                return false;
        } else if (isGraphMl("graph")) {
            return fail(xml_.lineNumber(), QStringLiteral("Verschachtelte Graphen werden nicht unterstützt."));
        } else if (!skipElement()) {
            return false;
        }
    }
    if (xml_.hasError())
        return failXml();

    // A field the node leaves out takes its key's default.
    const Field fields[3] = {Field::X, Field::Y, Field::Size};
    for (int slot = 0; slot < 3; ++slot)
        if (!values[slot].text)
            values[slot] = defaults_[static_cast<int>(fields[slot])];
    Network::Node node;
    for (int slot = 0; slot < 2; ++slot)
        if (!values[slot].text)
            return fail(line, QStringLiteral("Knoten %1 hat keinen Wert %2.").arg(quoted(id), QLatin1String(names[slot])));
    if (!integerField(id, "x", *values[0].text, values[0].line, -CoordinateLimit, CoordinateLimit, node.x) ||
        !integerField(id, "y", *values[1].text, values[1].line, -CoordinateLimit, CoordinateLimit, node.y))
        return false;
    if (values[2].text &&
        !integerField(id, "size", *values[2].text, values[2].line, MinimumSize, MaximumSize, node.size))
        return false;
    nodeIndex_.insert(id, static_cast<int32_t>(network_.nodes.size()));
    network_.nodes.push_back(node);
    return true;
}

bool GraphMlReader::readEdge()
{
    const qint64 line = xml_.lineNumber();
    const QXmlStreamAttributes attributes = xml_.attributes();
    if (!attributes.hasAttribute(QLatin1String("source")) || !attributes.hasAttribute(QLatin1String("target")))
        return fail(line, QStringLiteral("Eine Kante hat kein source oder kein target."));
    edges_.push_back({attributes.value(QLatin1String("source")).toString(),
                      attributes.value(QLatin1String("target")).toString(), line});
    // Edge data and nested graphs carry nothing this program keeps.
    return skipElement();
}

}  // namespace

Network fromGraph(const graph::Nodes& nodes, const std::vector<int32_t>& cells)
{
    Network network;
    network.nodes.reserve(static_cast<size_t>(nodes.count()));
    for (int32_t i = 0; i < nodes.count(); ++i)
        network.nodes.push_back({nodes[i].CenterX, nodes[i].CenterY, nodes[i].Size});
    network.links = nodes.links();
    network.cells = cells;
    return network;
}

void toGraph(const Network& network, graph::Nodes& nodes)
{
    nodes.clear();
    for (const Network::Node& n : network.nodes) {
        graph::NodeRecord& record = nodes.add(n.x - graph::halfOf(n.size), n.y - graph::halfOf(n.size));
        record.Size = n.size;
        graph::UpdateCenter(record);
    }
    for (const graph::Nodes::Link& link : network.links)
        nodes.Connect(link.a, link.b);
}

namespace {

ReadResult refused(const QString& error)
{
    ReadResult result;
    result.error = error;
    return result;
}

// "12 MiB", "4,4 TiB": a number of bytes as a message gives it, rounded.
QString bytesText(uint64_t bytes)
{
    const char* const units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    double value = static_cast<double>(bytes) / 1024.0;
    size_t unit = 0;
    while (value >= 1024.0 && unit + 1 < std::size(units)) {
        value /= 1024.0;
        ++unit;
    }
    QString number = value < 10.0 ? QString::number(value, 'f', 1) : QString::number(std::nearbyint(value), 'f', 0);
    number.replace(QLatin1Char('.'), QLatin1Char(','));
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

}  // namespace

ReadResult readNetwork(QIODevice& device)
{
    // In pieces up to one past the limit: a stream without end is refused as too large.
    QByteArray data;
    constexpr qint64 piece = 64 * 1024;
    for (;;) {
        const qsizetype had = data.size();
        data.resize(had + piece);
        const qint64 got = device.read(data.data() + had, piece);
        data.resize(had + std::max<qint64>(got, 0));
        if (data.size() > MaximumFileBytes)
            return refused(QStringLiteral("Sie ist größer als %1; so groß ist keine Netzdatei.")
                               .arg(bytesText(MaximumFileBytes)));
        if (got <= 0)
            break;
    }
    if (std::all_of(data.cbegin(), data.cend(), [](char c) { return QChar::isSpace(static_cast<unsigned char>(c)); }))
        return refused(QStringLiteral("Die Datei ist leer."));
    const DtdDeclaration declaration = amplifyingDeclaration(data);
    if (declaration.kind == DtdDeclaration::Kind::Entity)
        return refused(QStringLiteral("Zeile %1: Die Dokumenttypdeklaration deklariert Entitäten; eine "
                                      "GraphML-Datei braucht keine, und diese werden nicht gelesen.")
                           .arg(declaration.line));
    if (declaration.kind == DtdDeclaration::Kind::AttributeDefault)
        return refused(QStringLiteral("Zeile %1: Die Dokumenttypdeklaration gibt Attributen Vorgabewerte; eine "
                                      "GraphML-Datei braucht keine, und diese werden nicht gelesen.")
                           .arg(declaration.line));
    return GraphMlReader(data).read();
}

ReadResult readNetworkFile(const QString& path)
{
    auto failed = [&path](const QString& fault) {
        return refused(QStringLiteral("Die Datei %1 lässt sich nicht öffnen: %2").arg(shownPath(path), fault));
    };
    // By its bytes, so that a name that is not UTF-8 still opens its file.
    const int fd = ::open(pathBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        return failed(error == ENOENT                     ? QStringLiteral("Es gibt sie nicht.")
                      : error == EACCES || error == EPERM ? QStringLiteral("Keine Berechtigung zum Lesen.")
                                                          : systemErrorText(error));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(QStringLiteral("Sie lässt sich nicht lesen."));
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        return failed(QStringLiteral("Das ist ein Ordner."));
    // A regular file too large is refused before a byte of it is read.
    if (S_ISREG(info.st_mode) && info.st_size > MaximumFileBytes)
        return failed(QStringLiteral("Sie ist mit %1 größer als %2; so groß ist keine Netzdatei.")
                          .arg(bytesText(static_cast<uint64_t>(info.st_size)), bytesText(MaximumFileBytes)));
    errno = 0;
    ReadResult result = readNetwork(file);
    if (file.error() != QFileDevice::NoError)
        return failed(QStringLiteral("Sie lässt sich nicht lesen: %1").arg(systemErrorText(errno)));
    if (!result.ok)
        return failed(result.error);
    return result;
}

QString analysisTooLarge(int32_t nodes, uint64_t usable)
{
    const uint64_t needed = graph::analysisMemory(nodes);
    if (needed <= usable)
        return QString();
    return QStringLiteral("Das Netz hat %1 Knoten; ihre Analyse bräuchte etwa %2 Speicher, das Programm hat "
                          "auf diesem Rechner höchstens %3.")
        .arg(nodes)
        .arg(bytesText(needed), bytesText(usable));
}

ReadResult readAnalysableNetworkFile(const QString& path)
{
    ReadResult result = readNetworkFile(path);
    if (!result.ok)
        return result;
    const QString tooLarge = analysisTooLarge(static_cast<int32_t>(result.network.nodes.size()), graph::usableMemory());
    if (tooLarge.isEmpty())
        return result;
    return refused(QStringLiteral("Die Datei %1 lässt sich nicht öffnen: %2").arg(shownPath(path), tooLarge));
}

void writeNetwork(const Network& network, QIODevice& device)
{
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(GraphMlNamespace);
    xml.writeNamespace(XsiNamespace, QStringLiteral("xsi"));
    xml.writeStartElement(GraphMlNamespace, QStringLiteral("graphml"));
    xml.writeAttribute(XsiNamespace, QStringLiteral("schemaLocation"), SchemaLocation);

    struct KeyDeclaration {
        const char* id;
        const char* domain;
        const char* name;
        const char* type;
    };
    static constexpr KeyDeclaration declarations[] = {
        {"d0", "graph", "cells", "string"},
        {"d1", "node", "x", "int"},
        {"d2", "node", "y", "int"},
        {"d3", "node", "size", "int"},
    };
    for (const KeyDeclaration& key : declarations) {
        xml.writeEmptyElement(GraphMlNamespace, QStringLiteral("key"));
        xml.writeAttribute(QStringLiteral("id"), QLatin1String(key.id));
        xml.writeAttribute(QStringLiteral("for"), QLatin1String(key.domain));
        xml.writeAttribute(QStringLiteral("attr.name"), QLatin1String(key.name));
        xml.writeAttribute(QStringLiteral("attr.type"), QLatin1String(key.type));
    }

    // Links are symmetric: each edge is one link, whichever way it is read.
    xml.writeStartElement(GraphMlNamespace, QStringLiteral("graph"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("G"));
    xml.writeAttribute(QStringLiteral("edgedefault"), QStringLiteral("undirected"));

    QString cells;
    cells.reserve(static_cast<qsizetype>(network.cells.size()) * 4);
    for (size_t i = 0; i < network.cells.size(); ++i) {
        if (i > 0)
            cells += QLatin1Char(' ');
        cells += QString::number(network.cells[i]);
    }
    xml.writeStartElement(GraphMlNamespace, QStringLiteral("data"));
    xml.writeAttribute(QStringLiteral("key"), QStringLiteral("d0"));
    xml.writeCharacters(cells);
    xml.writeEndElement();

    const QString nodeId = QStringLiteral("n%1");
    for (size_t i = 0; i < network.nodes.size(); ++i) {
        const Network::Node& node = network.nodes[i];
        xml.writeStartElement(GraphMlNamespace, QStringLiteral("node"));
        xml.writeAttribute(QStringLiteral("id"), nodeId.arg(i));
        const std::pair<const char*, int32_t> data[] = {{"d1", node.x}, {"d2", node.y}, {"d3", node.size}};
        for (const auto& [key, value] : data) {
            xml.writeStartElement(GraphMlNamespace, QStringLiteral("data"));
            xml.writeAttribute(QStringLiteral("key"), QLatin1String(key));
            xml.writeCharacters(QString::number(value));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    for (const graph::Nodes::Link& link : network.links) {
        xml.writeEmptyElement(GraphMlNamespace, QStringLiteral("edge"));
        xml.writeAttribute(QStringLiteral("source"), nodeId.arg(link.a));
        xml.writeAttribute(QStringLiteral("target"), nodeId.arg(link.b));
    }
    xml.writeEndElement();  // graph
    xml.writeEndElement();  // graphml
    xml.writeEndDocument();
}

bool saveNetworkFile(const Network& network, const QString& path, QString* error)
{
    QByteArray text;
    {
        QBuffer buffer(&text);
        buffer.open(QIODevice::WriteOnly);
        writeNetwork(network, buffer);
    }
    OutputFile file(path);
    if (file.open() && file.write(text) && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Die Datei %1 lässt sich nicht speichern: %2%3")
                     .arg(shownPath(path), file.reason(),
                          file.direct() ? QString() : QStringLiteral(" Eine vorhandene Datei bleibt, wie sie war."));
    return false;
}

}  // namespace document
