#pragma once
// The shown table as a CSV file, the same CSV the command line writes.

#include "graph/resulttable.h"

#include <QString>

namespace tableexport {

// False with `error` set when the file cannot be written; an old file then stays whole.
bool writeCsv(const graph::ResultTable& table, const QString& path, QString& error);

}  // namespace tableexport
