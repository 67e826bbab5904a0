/*
 * Turns the table into CSV text and writes it as UTF-8, passing on the writer's result.
 */
#include "tableexport.h"

#include "document/outputfile.h"
#include "document/tablecsv.h"

namespace tableexport {

bool writeCsv(const graph::ResultTable& table, const QString& path, QString& error)
{
    return document::OutputFile::writeAll(path, document::tableCsv(table).toUtf8(), error);
}

}  // namespace tableexport
