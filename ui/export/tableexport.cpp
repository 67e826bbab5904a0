#include "tableexport.h"

#include "document/tablecsv.h"

#include <QSaveFile>

namespace tableexport {

bool writeCsv(const graph::ResultTable& table, const QString& path, QString& error)
{
    QSaveFile file(path);
    const QByteArray text = document::tableCsv(table).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace tableexport
