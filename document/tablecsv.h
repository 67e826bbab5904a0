#pragma once
// The analysis table as CSV (RFC 4180): comma-separated, CRLF line ends, double quotes
// only around fields that need them. First the column captions, then every row (its
// caption, then its sub-items), the totals row last; texts exactly as the list view shows.

#include "graph/resulttable.h"

#include <QString>

namespace document {

QString tableCsv(const graph::ResultTable& table);

}  // namespace document
