/*
 * Writes a result table as CSV text. tableCsv sends the header's cells and then each row's through
 * csvLine, and since both cell lists follow the table's columns, every line has the same number of
 * fields.
 */
#include "tablecsv.h"

namespace document {

namespace {

void appendField(QString& out, const QString& text)
{
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quote) {
        out += text;
        return;
    }
    out += QLatin1Char('"');
    // Inner quotes are doubled, or a reader would end the field at the first one: a"b is written
    // as "a""b".
    out += QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\""));
    out += QLatin1Char('"');
}

}  // namespace

QStringList headerCells(const graph::ResultTable& table)
{
    QStringList cells;
    for (const graph::ResultColumn& column : table.Columns)
        cells << QString::fromStdString(column.Caption);
    return cells;
}

QStringList rowCells(const graph::ResultTable& table, const graph::ResultRow& row)
{
    QStringList cells;
    const size_t columns = table.Columns.size();
    if (columns == 0)
        return cells;
    cells << QString::fromStdString(row.Caption);
    // The caption fills column 0, so column c shows sub-item c - 1. With three columns and one
    // sub-item the last cell is empty.
    for (size_t c = 1; c < columns; ++c)
        cells << (c - 1 < row.SubItems.size() ? QString::fromStdString(row.SubItems[c - 1]) : QString());
    return cells;
}

QString csvLine(const QStringList& cells)
{
    QString out;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        if (c > 0)
            out += QLatin1Char(',');
        appendField(out, cells[c]);
    }
    out += QStringLiteral("\r\n");
    return out;
}

QString tableCsv(const graph::ResultTable& table)
{
    QString out;
    if (table.Columns.empty())
        return out;
    out += csvLine(headerCells(table));
    for (const graph::ResultRow& row : table.Rows)
        out += csvLine(rowCells(table, row));
    return out;
}

}  // namespace document
