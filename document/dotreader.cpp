#include "dotreader.h"

namespace document {

ReadResult readDot(const QByteArray&)
{
    ReadResult result;
    result.error = QStringLiteral("Dot wird nicht gelesen.");
    return result;
}

}  // namespace document
