#include "gmlreader.h"

namespace document {

ReadResult readGml(const QByteArray&)
{
    ReadResult result;
    result.error = QStringLiteral("Gml wird nicht gelesen.");
    return result;
}

}  // namespace document
