#include "gexfreader.h"

namespace document {

ReadResult readGexf(const QByteArray&)
{
    ReadResult result;
    result.error = QStringLiteral("Gexf wird nicht gelesen.");
    return result;
}

}  // namespace document
