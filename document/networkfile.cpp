#include "networkfile.h"

#include "dotcount.h"
#include "dotreader.h"
#include "dtdscan.h"
#include "edgelistreader.h"
#include "gexfreader.h"
#include "gmlreader.h"
#include "inputbounds.h"
#include "jsonreader.h"
#include "layout.h"
#include "graphmlreader.h"
#include "graphmlsurvey.h"
#include "graphmlvocabulary.h"
#include "localpath.h"
#include "messagetext.h"
#include "networkformat.h"
#include "outputfile.h"
#include "pajekreader.h"
#include "textrows.h"
#include "xmlinput.h"
#include "graph/analysismemory.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace document {

namespace {

const QString& GraphMlNamespace = graphml::Namespace;
const QString& XsiNamespace = graphml::XsiNamespace;
const QString& SchemaLocation = graphml::SchemaLocation;

}  // namespace

Network fromGraph(const graph::Nodes& nodes, const std::vector<int32_t>& cells)
{
    Network network;
    network.nodes.reserve(static_cast<size_t>(nodes.count()));
    for (int32_t i = 0; i < nodes.count(); ++i)
        network.nodes.push_back({nodes[i].CenterX, nodes[i].CenterY, nodes[i].Size});
    for (int32_t i = 0; i < nodes.count(); ++i)
        network.setLabel(static_cast<size_t>(i), QString::fromStdString(nodes[i].Label));
    network.links = nodes.links();
    network.cells = cells;
    return network;
}

void toGraph(const Network& network, graph::Nodes& nodes)
{
    nodes.clear();
    for (size_t k = 0; k < network.nodes.size(); ++k) {
        const Network::Node& n = network.nodes[k];
        graph::NodeRecord& record = nodes.add(n.x - graph::halfOf(n.size), n.y - graph::halfOf(n.size));
        record.Size = n.size;
        record.Label = network.label(k).toStdString();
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

// Nodes or links that libcgraph would record too often, in every subgraph around each.
QString nestedTooDeep(const QString& what, const QString& each)
{
    return QStringLiteral("Der DOT-Text verschachtelt %1 so tief in Untergraphen, dass Graphviz sie mehr als %2-mal "
                          "eintragen müsste (%3 in jeden Untergraphen um sie herum); so viele Einträge liest Graphviz "
                          "nur sehr langsam, und keine Netzdatei braucht sie.")
        .arg(what, QLocale(QLocale::German).toString(static_cast<qulonglong>(MaximumSubgraphMemberships)), each);
}

// "12 MiB", "4,4 TiB": a number of bytes as a message gives it, rounded; with `decimals`,
// that many places after the comma.
QString bytesText(uint64_t bytes, int decimals = -1)
{
    const char* const units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    double value = static_cast<double>(bytes) / 1024.0;
    size_t unit = 0;
    while (value >= 1024.0 && unit + 1 < std::size(units)) {
        value /= 1024.0;
        ++unit;
    }
    QString number = decimals >= 0 ? QString::number(value, 'f', decimals)
                     : value < 10.0 ? QString::number(value, 'f', 1)
                                    : QString::number(std::nearbyint(value), 'f', 0);
    number.replace(QLatin1Char('.'), QLatin1Char(','));
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

// "123.456.789 Bytes", in full, where the rounded figures of a size and a limit look alike.
QString exactBytes(uint64_t bytes)
{
    QString digits = QString::number(bytes);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return digits + QStringLiteral(" Bytes");
}

// A size beyond a limit, in figures that tell the two apart.
QString largerThan(uint64_t bytes, uint64_t limit)
{
    if (bytesText(bytes) != bytesText(limit))
        return QStringLiteral("mit %1 größer als %2").arg(bytesText(bytes), bytesText(limit));
    return QStringLiteral("mit %1 größer als %2 (%3)").arg(exactBytes(bytes), bytesText(limit), exactBytes(limit));
}

// Every value as this program keeps it: whole pixels within the limits, sizes a node may
// have. Another value would come back changed from a save.
bool keptWhole(const Drawing& drawing)
{
    auto whole = [](double v, double low, double high) { return v == std::nearbyint(v) && v >= low && v <= high; };
    return std::all_of(drawing.nodes.begin(), drawing.nodes.end(), [&](const Drawing::Node& n) {
        return n.placed && whole(n.x, -CoordinateLimit, CoordinateLimit) &&
               whole(n.y, -CoordinateLimit, CoordinateLimit) && whole(n.size, MinimumSize, MaximumSize);
    });
}

}  // namespace

ReadResult readNetwork(QIODevice& device, const QString& suffix)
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
    const Recognised format = recogniseFormat(data, suffix);
    if (!format.format)
        return refused(atLine(format.line, format.fault));
    // Before the libraries see it: what would cost them the square of its size.
    const bool xml = *format.format == FileFormat::GraphMl || *format.format == FileFormat::Gexf;
    const std::optional<InputBound> bound = *format.format == FileFormat::Dot ? overlongToken(data)
                                            : xml                             ? crowdedElement(data)
                                                                              : std::nullopt;
    if (bound)
        return refused(atLine(bound->line, bound->fault));
    // A few bytes of DOT can make millions of links: counted before libcgraph makes them.
    if (*format.format == FileFormat::Dot) {
        const DotCount count = countDot(data);
        // Before libcgraph builds it, as large as it may be.
        if (count.secondGraph)
            return refused(secondGraphFault(count.secondGraphName.constData()));
        if (count.memberships > MaximumSubgraphMemberships)
            return refused(nestedTooDeep(QStringLiteral("seine Nodes"), QStringLiteral("jede Node")));
        if (count.subgraphLinks > MaximumSubgraphMemberships)
            return refused(nestedTooDeep(QStringLiteral("seine Verbindungen"), QStringLiteral("jede Verbindung")));
        const QString tooLarge = dotTooLarge(count, graph::usableMemory());
        if (!tooLarge.isEmpty())
            return refused(tooLarge);
    }
    // The line formats are UTF-8 text; where a line is not, it is named.
    std::optional<QString> text;
    const bool lines = *format.format == FileFormat::Pajek || *format.format == FileFormat::Sif ||
                       *format.format == FileFormat::EdgeList;
    if (lines && !(text = lineText(data)))
        return refused(atLine(firstNonTextLine(data),
                              QStringLiteral("Die Zeile ist kein UTF-8-Text oder enthält ein Steuerzeichen; Pajek, "
                                             "SIF und Kantenlisten werden als UTF-8 gelesen.")));
    ReadResult result;
    switch (*format.format) {
    case FileFormat::GraphMl:
        result = readGraphMl(data);
        break;
    case FileFormat::Gexf:
        result = readGexf(data);
        break;
    case FileFormat::Gml:
        result = readGml(data);
        break;
    case FileFormat::Dot: {
        const std::unique_lock<std::mutex> turn = graphvizTurn();
        result = readDot(data);
        break;
    }
    case FileFormat::Pajek:
        result = readPajek(*text);
        break;
    case FileFormat::Json:
        result = readJson(data);
        break;
    case FileFormat::Sif:
        result = readSif(*text);
        break;
    case FileFormat::EdgeList:
        result = readEdgeList(*text);
        break;
    }
    if (!result.ok)
        return result;
    result.drawing.format = *format.format;
    // Another tool's node is named by its id where it has no label; ours are numbered n0,
    // n1, … by the writer and have no names but their labels.
    bool names = true;
    if (*format.format == FileFormat::GraphMl) {
        const GraphMlSurvey survey = surveyGraphMl(data);
        // A self-loop left out would not come back.
        result.drawing.ownFile = survey.ownFile && keptWhole(result.drawing) && result.drawing.selfLoops == 0;
        // Wolfram's positions run upward too; the reader says so.
        result.drawing.yUp = result.drawing.yUp || survey.northUp;
        names = !survey.writtenHere;
    }
    // Graphviz's y axis runs upward.
    if (*format.format == FileFormat::Dot)
        result.drawing.yUp = true;
    result.drawing.idsAreNames = names;
    return result;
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
        return failed(QStringLiteral("Sie ist %1; so groß ist keine Netzdatei.")
                          .arg(largerThan(static_cast<uint64_t>(info.st_size), MaximumFileBytes)));
    errno = 0;
    ReadResult result = readNetwork(file, QFileInfo(path).suffix());
    if (file.error() != QFileDevice::NoError)
        return failed(QStringLiteral("Sie lässt sich nicht lesen: %1").arg(systemErrorText(errno)));
    if (!result.ok)
        return failed(result.error);
    return result;
}

namespace {

// Bytes libcgraph holds while it reads, beyond what the analysis counts: per edge its record
// in both nodes' dictionaries and the graph's, per node its record, name and attributes, as
// measured. They count on top of the analysis: freed, they stay in the address space.
constexpr uint64_t DotBytesPerLink = 260;
constexpr uint64_t DotBytesPerNode = 540;

// Empty when `needed` fits into `usable`; else why not, with the network's size.
QString tooLarge(const QString& size, const QString& what, uint64_t needed, uint64_t usable)
{
    if (needed <= usable)
        return QString();
    // Never "needs 1,8 GiB, has 1,8 GiB": as many places as show the difference.
    QString need = bytesText(needed), have = bytesText(usable);
    for (int decimals = 1; need == have && decimals < 10; ++decimals) {
        need = bytesText(needed, decimals);
        have = bytesText(usable, decimals);
    }
    return QStringLiteral("Das Netz hat %1; %2 etwa %3 Speicher, das Programm hat auf diesem Rechner "
                          "höchstens %4.")
        .arg(size, what, need, have);
}

QString sizeText(uint64_t nodes, uint64_t links, bool laidOut)
{
    const QLocale german(QLocale::German);
    const QString count = german.toString(static_cast<qulonglong>(nodes));
    if (links == 0 && !laidOut)
        return QStringLiteral("%1 Nodes").arg(count);
    return QStringLiteral("%1 Nodes%2 und %3 Verbindungen")
        .arg(count, laidOut ? QStringLiteral(" ohne Positionen") : QString(),
             german.toString(static_cast<qulonglong>(links)));
}

}  // namespace

QString analysisTooLarge(int32_t nodes, uint64_t usable, uint64_t links, bool laidOut, bool pinned)
{
    const uint64_t needed =
        graph::analysisMemory(nodes, links) + (laidOut ? layoutMemory(static_cast<uint64_t>(std::max(nodes, 0)), pinned) : 0);
    return tooLarge(sizeText(static_cast<uint64_t>(std::max(nodes, 0)), links, laidOut),
                    laidOut ? QStringLiteral("ihre Anordnung und Analyse bräuchte")
                            : QStringLiteral("ihre Analyse bräuchte"),
                    needed, usable);
}

QString dotTooLarge(const DotCount& count, uint64_t usable)
{
    // Past what a node's index can hold the analysis could not run at all.
    const int32_t nodes = static_cast<int32_t>(std::min<uint64_t>(count.nodes, INT32_MAX));
    const uint64_t reading = count.nodes * DotBytesPerNode + count.links * DotBytesPerLink;
    const uint64_t analysis = graph::analysisMemory(nodes, count.links);
    const uint64_t needed = analysis > UINT64_MAX - reading ? UINT64_MAX : analysis + reading;
    return tooLarge(sizeText(count.nodes, count.links, false),
                    QStringLiteral("ihr Einlesen und ihre Analyse bräuchten"), needed, usable);
}

ReadResult readAnalysableNetworkFile(const QString& path)
{
    ReadResult result = readNetworkFile(path);
    if (!result.ok)
        return result;
    const QString tooLarge = analysisTooLarge(static_cast<int32_t>(result.drawing.nodes.size()), graph::usableMemory(),
                                              result.drawing.links.size(), result.drawing.unplaced(),
                                              result.drawing.partlyPlaced());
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

    for (const graphml::Key& key : graphml::Keys) {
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

    // The mark that tells this program's own files, which Save may write over.
    xml.writeStartElement(GraphMlNamespace, QStringLiteral("data"));
    xml.writeAttribute(QStringLiteral("key"), QStringLiteral("d5"));
    xml.writeCharacters(GeneratorMark);
    xml.writeEndElement();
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
        // A name from another tool's file; nodes drawn here have none.
        if (const QString label = network.label(i); !label.isEmpty()) {
            xml.writeStartElement(GraphMlNamespace, QStringLiteral("data"));
            xml.writeAttribute(QStringLiteral("key"), QStringLiteral("d4"));
            xml.writeCharacters(label);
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
