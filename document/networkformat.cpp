#include "networkformat.h"

#include "edgelistreader.h"
#include "filenumbers.h"
#include "graphmlvocabulary.h"
#include "textrows.h"
#include "xmlinput.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace document {

namespace {

const QString& GraphMlNamespace = graphml::Namespace;
const QString XgmmlNamespace = QStringLiteral("http://www.cs.rpi.edu/XGMML");

// Byte order marks, and the zero bytes of UTF-16 and UTF-32 without one: text that only
// the XML reader decodes.
bool encodedAsXmlOnly(const QByteArray& data)
{
    return data.startsWith("\xFE\xFF") || data.startsWith("\xFF\xFE") ||
           (data.size() >= 2 && (data[0] == '\0' || data[1] == '\0'));
}

// The first word or character that is neither white space nor a comment, as GML (# to
// the line's end) and DOT (//, /* */, and # lines) write them, and its line.
struct Token {
    QByteArray word;  // letters, or one other character
    qint64 line = 1;
    qsizetype end = 0;
};

Token nextToken(const QByteArray& data, qsizetype from, qint64 line)
{
    qsizetype i = from;
    while (i < data.size()) {
        const char c = data[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '#' || (c == '/' && i + 1 < data.size() && data[i + 1] == '/')) {
            while (i < data.size() && data[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < data.size() && data[i + 1] == '*') {
            const qsizetype close = data.indexOf("*/", i + 2);
            const qsizetype stop = close < 0 ? data.size() : close + 2;
            line += std::count(data.begin() + i, data.begin() + stop, '\n');
            i = stop;
        } else {
            break;
        }
    }
    Token token;
    token.line = line;
    qsizetype end = i;
    auto isWordChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    while (end < data.size() && isWordChar(data[end]))
        ++end;
    if (end == i && i < data.size())
        ++end;
    token.word = data.mid(i, end - i);
    token.end = end;
    return token;
}

// UTF-16 and UTF-32, by their byte order mark or by the zero bytes of their first
// character, as the XML reader tells them.
struct WideEncoding {
    QStringConverter::Encoding encoding;
    const char* name;
};

std::optional<WideEncoding> wideEncoding(const QByteArray& data)
{
    using E = QStringConverter::Encoding;
    const auto at = [&data](qsizetype i) { return i < data.size() ? static_cast<unsigned char>(data[i]) : 0x100; };
    if (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0)
        return WideEncoding{E::Utf32LE, "UTF-32"};
    if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF)
        return WideEncoding{E::Utf32BE, "UTF-32"};
    if (at(0) == 0xFF && at(1) == 0xFE)
        return WideEncoding{E::Utf16LE, "UTF-16"};
    if (at(0) == 0xFE && at(1) == 0xFF)
        return WideEncoding{E::Utf16BE, "UTF-16"};
    if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) != 0 && at(3) < 0x100)
        return WideEncoding{E::Utf32BE, "UTF-32"};
    if (at(0) != 0 && at(1) == 0 && at(2) == 0 && at(3) == 0)
        return WideEncoding{E::Utf32LE, "UTF-32"};
    if (at(0) == 0 && at(1) != 0 && at(1) < 0x100)
        return WideEncoding{E::Utf16BE, "UTF-16"};
    if (at(0) != 0 && at(0) < 0x100 && at(1) == 0)
        return WideEncoding{E::Utf16LE, "UTF-16"};
    return std::nullopt;
}

QString formatRefused(const QString& format)
{
    return QStringLiteral("Das ist %1; %2").arg(format, readFormats());
}

QString noNetworkFile()
{
    return QStringLiteral("Das ist keine Netzdatei; %1").arg(readFormats());
}

Recognised xmlFormat(const QByteArray& data);

// Wide text is XML, or GML or DOT in an encoding their readers do not take, or no text.
Recognised wideFormat(const QByteArray& data)
{
    const std::optional<WideEncoding> wide = wideEncoding(data);
    const QString noText =
        QStringLiteral("Die Datei hat ein Nullbyte in den ersten beiden Bytes und ist weder XML in UTF-16 oder "
                       "UTF-32 noch UTF-8-Text; das ist keine Netzdatei.");
    if (!wide)
        return {std::nullopt, noText, 1};
    // Enough to recognise the format by its first words.
    constexpr qsizetype head = 64 * 1024;
    QStringDecoder decode(wide->encoding);
    const QString text = decode(QByteArrayView(data).first(std::min(data.size(), head)));
    const qsizetype first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace() && c != u'\uFEFF'; }) -
                            text.cbegin();
    if (first < text.size() && text[first] == u'<')
        return xmlFormat(data);
    const QByteArray utf8 = text.toUtf8();
    if (!encodedAsXmlOnly(utf8)) {
        const Recognised inUtf8 = recogniseFormat(utf8);
        if (inUtf8.format == FileFormat::Gml || inUtf8.format == FileFormat::Dot) {
            const char* format = *inUtf8.format == FileFormat::Gml ? "GML" : "DOT";
            return {std::nullopt,
                    QStringLiteral("Das ist %1 in %2; %1 wird nur in UTF-8 gelesen (ASCII eingeschlossen).")
                        .arg(QLatin1String(format), QLatin1String(wide->name)),
                    1};
        }
    }
    return {std::nullopt, noText, 1};
}

Recognised xmlFormat(const QByteArray& data)
{
    QXmlStreamReader xml(data);
    if (!xml.readNextStartElement())
        return {FileFormat::GraphMl, {}, 0};  // its reader says what is wrong
    const QStringView name = xml.name();
    const QStringView space = xml.namespaceUri();
    if (name == u"graphml" && (space.isEmpty() || space == GraphMlNamespace))
        return {FileFormat::GraphMl, {}, 0};
    if (name == u"gexf")
        return {FileFormat::Gexf, {}, 0};
    const qint64 line = xml.lineNumber();
    if (space == XgmmlNamespace)
        return {std::nullopt, formatRefused(QStringLiteral("eine XGMML-Datei (Cytoscape)")), line};
    return {std::nullopt,
            QStringLiteral("Das ist XML, aber kein GraphML (Wurzelelement %1); %2")
                .arg(quotedFromFile(xml.qualifiedName()), readFormats()),
            line};
}

// The first line that holds something, trimmed, passing over lines that start with one of
// `comments`, and its number.
std::pair<QByteArray, qint64> firstLine(const QByteArray& data, qsizetype from, const char* comments)
{
    qint64 number = 0;
    for (qsizetype at = from; at < data.size();) {
        qsizetype end = data.indexOf('\n', at);
        if (end < 0)
            end = data.size();
        ++number;
        const QByteArray line = data.sliced(at, end - at).trimmed();
        if (!line.isEmpty() && !std::strchr(comments, line[0]))
            return {line, number};
        at = end + 1;
    }
    return {{}, number};
}

// graph6's printable form (one graph a line): the first character gives the number of
// vertices, the rest the upper triangle of the matrix six bits a character; sparse6 starts
// with ':', digraph6 with '&'.
const char* graph6Form(const QByteArray& data)
{
    auto printable = [](QByteArrayView text) {
        return std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= 63 && c <= 126; });
    };
    const char* form = nullptr;
    for (const QByteArray& raw : data.trimmed().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            return nullptr;
        const char* lineForm = line[0] == ':' ? "sparse6" : line[0] == '&' ? "digraph6" : "graph6";
        if (line[0] == ':' || line[0] == '&') {
            if (line.size() < 2 || !printable(QByteArrayView(line).sliced(1)))
                return nullptr;
        } else {
            if (!printable(line))
                return nullptr;
            // Up to 62 vertices in one character, more in 126 and three; the bits fill the line.
            uint64_t n = 0;
            qsizetype head = 1;
            if (line[0] != 126)
                n = static_cast<uint64_t>(line[0] - 63);
            else if (line.size() >= 4 && line[1] != 126) {
                n = (static_cast<uint64_t>(line[1] - 63) << 12) | (static_cast<uint64_t>(line[2] - 63) << 6) |
                    static_cast<uint64_t>(line[3] - 63);
                head = 4;
            } else {
                return nullptr;
            }
            const uint64_t bits = n > 0 ? n * (n - 1) / 2 : 0;
            if (static_cast<uint64_t>(line.size() - head) != (bits + 5) / 6)
                return nullptr;
        }
        if (form && std::strcmp(form, lineForm) != 0)
            return nullptr;
        form = lineForm;
    }
    return form;
}

// Formats of other graph tools this program does not read, named by their first line.
std::optional<QString> unreadFormat(const QByteArray& data, qsizetype from)
{
    const QByteArray line = firstLine(data, from, "").first;
    const QByteArray lower = line.toLower();
    static const QRegularExpression ucinet(QStringLiteral("^dl(\\s*$|\\s.*\\bn[mr]?\\s*=)"));
    if (ucinet.match(QString::fromLatin1(lower)).hasMatch())
        return QStringLiteral("eine UCINET-DL-Datei");
    if (lower.startsWith("(tlp"))
        return QStringLiteral("eine Tulip-Datei (TLP)");
    if (line.startsWith("DGS00"))
        return QStringLiteral("eine GraphStream-Datei (DGS)");
    if (line.startsWith(">>graph6<<"))
        return QStringLiteral("graph6");
    if (line.startsWith(">>sparse6<<"))
        return QStringLiteral("sparse6");
    if (line.startsWith(">>digraph6<<"))
        return QStringLiteral("digraph6");
    if (lower.startsWith("leda.graph"))
        return QStringLiteral("eine LEDA-Datei");
    if (lower.startsWith("nodedef>"))
        return QStringLiteral("eine GDF-Datei (GUESS)");
    if (const char* form = graph6Form(data.sliced(from)))
        return QLatin1String(form);
    return std::nullopt;
}

// SIF or an edge list, where the rows say which; else by the file's suffix.
Recognised lineFormat(const QString& text, const QString& suffix, qint64 firstLineNumber)
{
    if (suffix == u"sif")
        return {FileFormat::Sif, {}, 0};
    if (suffix == u"csv" || suffix == u"tsv" || suffix == u"edgelist" || suffix == u"edges")
        return {FileFormat::EdgeList, {}, 0};
    const std::vector<TextRow> rows = textRows(text, EdgeListComments, true);
    if (rows.empty())
        return {std::nullopt, noNetworkFile(), firstLineNumber};
    const size_t first = headerRow(rows) ? 1 : 0;
    bool pairs = true, sameCount = true, weighted = true, data = true;
    for (size_t i = first; i < rows.size(); ++i) {
        const QStringList& fields = rows[i].fields;
        pairs = pairs && fields.size() == 2;
        sameCount = sameCount && fields.size() == rows[first].fields.size();
        // A weight, or NetworkX's data dictionary, which may hold spaces.
        weighted = weighted && fields.size() >= 3 && parseNumber(fields[2]);
        data = data && fields.size() >= 3 && fields[2].startsWith(u'{');
    }
    if (first == 1 || pairs || (sameCount && weighted) || data)
        return {FileFormat::EdgeList, {}, 0};
    // SIF: a name alone or a name, a relation and partners; relations are no nodes.
    const std::vector<TextRow> sif = textRows(text, SifComments, false);
    QSet<QString> names, relations, starts;
    bool startsOnce = true, partners = false, twoFields = false, alone = false;
    qsizetype related = 0;
    for (const TextRow& row : sif) {
        twoFields = twoFields || row.fields.size() == 2;
        partners = partners || row.fields.size() >= 3;
        alone = alone || row.fields.size() == 1;
        related += row.fields.size() >= 3 ? 1 : 0;
        if (starts.contains(row.fields[0]))
            startsOnce = false;
        starts.insert(row.fields[0]);
        for (qsizetype k = 0; k < row.fields.size(); ++k)
            (k == 1 ? relations : names).insert(row.fields[k]);
    }
    const bool disjoint = !relations.intersects(names);
    // A few relations that recur (pp, pd), a node alone or Cytoscape's tabs: not a text of words.
    const bool tabs = text.contains(u'\t');
    if (partners && !twoFields && disjoint && (tabs || alone || relations.size() * 2 <= related))
        return {FileFormat::Sif, {}, 0};
    // Every node once at the start of its line, followed by its neighbours.
    if (partners && startsOnce && !disjoint)
        return {std::nullopt, formatRefused(QStringLiteral("eine Adjazenzliste (ein Node und seine Nachbarn je Zeile)")),
                sif.front().line};
    return {std::nullopt, noNetworkFile(), firstLineNumber};
}

}  // namespace

QString readFormats()
{
    return QStringLiteral("gelesen werden GraphML, GEXF, GML, DOT, Pajek, JSON (Cytoscape, Gephi), SIF und "
                          "Kantenlisten.");
}

Recognised recogniseFormat(const QByteArray& data, const QString& suffix)
{
    if (encodedAsXmlOnly(data))
        return wideFormat(data);
    const qsizetype start = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const Token first = nextToken(data, start, 1);
    if (first.word == "<")
        return xmlFormat(data);
    if (first.word == "{" || first.word == "[")
        return {FileFormat::Json, {}, 0};
    // Pajek: a section such as *Vertices after its % comments.
    if (firstLine(data, start, "%").first.startsWith('*'))
        return {FileFormat::Pajek, {}, 0};
    const QByteArray word = first.word.toLower();
    // DOT: [strict] (graph | digraph) [ID] {; GML: graph [ after any other keys.
    if (word == "strict" || word == "digraph")
        return {FileFormat::Dot, {}, 0};
    if (word == "graph")
        return {nextToken(data, first.end, first.line).word == "[" ? FileFormat::Gml : FileFormat::Dot, {}, 0};
    // GML files often start with keys such as Creator or Version before the graph.
    for (Token t = first; !t.word.isEmpty(); t = nextToken(data, t.end, t.line))
        if (t.word.toLower() == "graph" && nextToken(data, t.end, t.line).word == "[")
            return {FileFormat::Gml, {}, 0};
    if (const std::optional<QString> other = unreadFormat(data, start))
        return {std::nullopt, formatRefused(*other), firstLine(data, start, "").second};
    const std::optional<QString> text = lineText(data);
    if (!text)
        return {std::nullopt, noNetworkFile(), first.line};
    return lineFormat(*text, suffix.toLower(), first.line);
}

}  // namespace document
