#pragma once
// Shapes that cost a library time with the square of their size, found before the library
// sees the text: libcgraph's lexer on one long token of DOT (a quoted string, a chain of
// them joined by +, a comment, a bare ID or an HTML label), and QXmlStreamReader, which
// compares every attribute of an element with every other. No network file needs either
// anywhere near the bounds, which keep the worst case at a few hundredths of a second.

#include <QByteArray>
#include <QString>

#include <optional>

namespace document {

// The longest DOT token read, in bytes.
constexpr qsizetype MaximumTokenBytes = 64 * 1024;
// The most attributes (namespace declarations included) one XML element may have.
constexpr int MaximumAttributes = 256;

struct InputBound {
    qint64 line = 0;
    QString fault;  // German, without the line
};

// The first DOT token longer than MaximumTokenBytes.
std::optional<InputBound> overlongToken(const QByteArray& dot);
// The first XML element with more than MaximumAttributes attributes. UTF-16 and UTF-32 are
// scanned by their ASCII characters.
std::optional<InputBound> crowdedElement(const QByteArray& xml);

}  // namespace document
