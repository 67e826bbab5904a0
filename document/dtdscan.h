#pragma once
// Entity declarations in a document type declaration, found before any XML reader parses
// it: QXmlStreamReader expands the entities of the internal subset while it parses, the
// parameter entities already inside the declaration, and one entity may be used as often
// as a file has room for, so that a small file would cost gigabytes. GraphML needs none.

#include <QByteArray>

namespace document {

// The line of the first entity declaration in the document's type declaration, or 0 when
// it declares none. The document is decoded as the reader decodes it (byte order mark,
// UTF-16 and UTF-32 without one, the declared encoding); where the declaration holds
// anything this scan does not know, an entity declaration anywhere after it counts.
qint64 entityDeclarationLine(const QByteArray& data);

}  // namespace document
