#include "networkformat.h"

#include "graphmlvocabulary.h"
#include "xmlinput.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>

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

const QString NoNetworkFile = QStringLiteral("Das ist keine Netzdatei: weder XML (GraphML, GEXF) noch GML noch DOT.");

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
        return {std::nullopt,
                QStringLiteral("Das ist XGMML (Cytoscape); dieses Format wird nicht gelesen, nur GraphML, GEXF, GML "
                               "und DOT."),
                line};
    return {std::nullopt,
            QStringLiteral("Das ist XML, aber kein GraphML (Wurzelelement %1).")
                .arg(quotedFromFile(xml.qualifiedName())),
            line};
}

}  // namespace

Recognised recogniseFormat(const QByteArray& data)
{
    if (encodedAsXmlOnly(data))
        return wideFormat(data);
    const qsizetype start = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const Token first = nextToken(data, start, 1);
    if (first.word == "<")
        return xmlFormat(data);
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
    return {std::nullopt, NoNetworkFile, first.line};
}

}  // namespace document
