/*
 * Checks raw bytes as text and cuts text into rows of fields. lineText decodes and validates the
 * whole; firstNonTextLine runs it again line by line to find where it refuses; textRows takes
 * decoded text and picks a separator for each line on its own, so one text may mix them.
 */
#include "textrows.h"

#include <QStringDecoder>

namespace document {

std::optional<QString> lineText(const QByteArray& data)
{
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(data.startsWith("\xEF\xBB\xBF") ? data.sliced(3) : data);
    if (decode.hasError())
        return std::nullopt;
    for (QChar c : text)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f') || c.unicode() == 0x7F)
            return std::nullopt;
    return text;
}

qint64 firstNonTextLine(const QByteArray& data)
{
    qint64 number = 0;
    // The line feed byte never occurs inside a multi-byte UTF-8 character, so cutting here splits
    // none. The bound includes data.size(), where the piece after a final line feed is empty and
    // passes.
    for (qsizetype at = 0; at <= data.size();) {
        qsizetype end = data.indexOf('\n', at);
        if (end < 0)
            end = data.size();
        ++number;
        if (!lineText(data.sliced(at, end - at)))
            return number;
        at = end + 1;
    }
    return 0;
}

namespace {

QStringList commaFields(QStringView line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"')
                field += line[++i];
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"' && field.trimmed().isEmpty()) {
            // Only blanks stood before this quote, and they are dropped; in a"b the quote is an
            // ordinary character.
            field.clear();
            quoted = true;
        } else if (c == separator) {
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field.trimmed();
    return fields;
}

}  // namespace

std::vector<TextRow> textRows(const QString& text, QStringView comments, bool commas)
{
    std::vector<TextRow> rows;
    qint64 number = 0;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        // Counted before any line is skipped, so that row.line stays the line's position in the
        // text.
        ++number;
        const QStringView content = line.trimmed();
        if (content.isEmpty() || comments.contains(content.front()))
            continue;
        TextRow row;
        row.line = number;
        if (content.contains(u'\t')) {
            for (QStringView field : content.split(u'\t'))
                row.fields << field.trimmed().toString();
        } else if (commas && (content.contains(u';') || content.contains(u','))) {
            // A spreadsheet in German writes ";" and decimal commas.
            row.fields = commaFields(content, content.contains(u';') ? u';' : u',');
        } else {
            for (QStringView field : content.split(u' ', Qt::SkipEmptyParts))
                row.fields << field.toString();
        }
        // A line of separators alone, such as ;; with commas set, becomes a row without fields, so
        // check before taking the first.
        while (!row.fields.isEmpty() && row.fields.last().isEmpty())
            row.fields.removeLast();
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace document
