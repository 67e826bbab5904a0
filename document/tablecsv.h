#pragma once
// The analysis table as CSV (RFC 4180): comma-separated, CRLF line ends, double quotes
// only around fields that need them. First the column captions, then every row (its
// caption, then its sub-items), the totals row last; texts exactly as the list view shows.

#include "graph/resulttable.h"

#include <QString>
#include <QStringList>

namespace document {

QString tableCsv(const graph::ResultTable& table);

// One line of it: the cells, comma-separated and quoted where they need it, then CRLF.
QString csvLine(const QStringList& cells);

// The cells of the header and of one row as the list view shows them, one per column:
// sub-items beyond the columns are not shown, missing ones show empty.
QStringList headerCells(const graph::ResultTable& table);
QStringList rowCells(const graph::ResultTable& table, const graph::ResultRow& row);

}  // namespace document
