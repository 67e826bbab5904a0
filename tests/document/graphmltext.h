#pragma once
// Small GraphML documents for the reader's tests, with known line numbers: the XML
// declaration is line 1, the root line 2, the keys line 3, <graph> line 4 and the body's
// lines follow from line 5 (FirstBodyLine) on.

#include "document/networkfile.h"
#include "document/pixelnetwork.h"

#include <QBuffer>
#include <QByteArray>

#include <string>
#include <vector>

namespace graphmltext {

constexpr int FirstBodyLine = 5;

// The keys our writer declares, on one line.
inline const std::string standardKeys =
    R"(<key id="d0" for="graph" attr.name="cells" attr.type="string"/>)"
    R"(<key id="d1" for="node" attr.name="x" attr.type="int"/>)"
    R"(<key id="d2" for="node" attr.name="y" attr.type="int"/>)"
    R"(<key id="d3" for="node" attr.name="size" attr.type="int"/>)";

inline std::string document(const std::vector<std::string>& body, const std::string& keys = standardKeys,
                            const std::string& graphAttributes = R"(edgedefault="undirected")")
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n" +
                       keys + "\n<graph " + graphAttributes + ">\n";
    for (const std::string& line : body)
        text += line + "\n";
    return text + "</graph>\n</graphml>\n";
}

// One node line with the standard keys; an empty text leaves that field out.
inline std::string node(const std::string& id, const std::string& x, const std::string& y,
                        const std::string& size = "")
{
    std::string line = "<node id=\"" + id + "\">";
    if (!x.empty())
        line += "<data key=\"d1\">" + x + "</data>";
    if (!y.empty())
        line += "<data key=\"d2\">" + y + "</data>";
    if (!size.empty())
        line += "<data key=\"d3\">" + size + "</data>";
    return line + "</node>";
}

inline std::string edge(const std::string& source, const std::string& target)
{
    return "<edge source=\"" + source + "\" target=\"" + target + "\"/>";
}

// `count` values separated by single spaces, all `value`.
inline std::string cellsData(int count, const std::string& value = "7")
{
    std::string text = "<data key=\"d0\">";
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + value;
    return text + "</data>";
}

inline document::ReadResult read(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return document::readNetwork(buffer);
}

inline document::ReadResult read(const std::string& text)
{
    return read(QByteArray::fromStdString(text));
}

// What was read, at whole pixels as the file gives it.
inline document::Network pixels(const document::ReadResult& result)
{
    return document::atPixels(result.drawing).network;
}

inline QByteArray written(const document::Network& network)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    document::writeNetwork(network, buffer);
    return bytes;
}

}  // namespace graphmltext
