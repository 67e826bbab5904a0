#pragma once
// The line formats' common reading (Pajek, SIF, edge lists): UTF-8 text without control
// characters, cut into lines, each line into fields.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace document {

struct TextRow {
    qint64 line = 0;
    QStringList fields;
};

// The text of a line format, or nullopt where it is not UTF-8 or holds a control character
// other than tab, line feed, carriage return and form feed: then it is no text file.
std::optional<QString> lineText(const QByteArray& data);
// The first line that makes lineText refuse, 0 where none does.
qint64 firstNonTextLine(const QByteArray& data);

// The lines of `text` that hold something, without those whose first character is one of
// `comments`. A line with a tab is cut at its tabs (names may hold spaces), with `commas`
// a line without one at its semicolons, or where it has none at its commas (a field in
// double quotes may hold either, "" is a quote), any other at runs of spaces. Fields are trimmed; empty ones at the line's end dropped.
std::vector<TextRow> textRows(const QString& text, QStringView comments, bool commas);

}  // namespace document
