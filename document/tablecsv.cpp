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
    out += QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\""));
    out += QLatin1Char('"');
}

}  // namespace

QString tableCsv(const graph::ResultTable& table)
{
    QString out;
    const size_t columns = table.Columns.size();
    if (columns == 0)
        return out;
    for (size_t c = 0; c < columns; ++c) {
        if (c > 0)
            out += QLatin1Char(',');
        appendField(out, QString::fromStdString(table.Columns[c].Caption));
    }
    out += QStringLiteral("\r\n");
    // One field per column, as the list view has one cell per column: sub-items beyond the
    // columns are not shown, missing ones show empty.
    for (const graph::ResultRow& row : table.Rows) {
        appendField(out, QString::fromStdString(row.Caption));
        for (size_t c = 1; c < columns; ++c) {
            out += QLatin1Char(',');
            if (c - 1 < row.SubItems.size())
                appendField(out, QString::fromStdString(row.SubItems[c - 1]));
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

}  // namespace document
