#pragma once
// Declarations in a document type declaration that make a small file cost gigabytes, found
// before any XML reader parses it: QXmlStreamReader expands the entities of the internal
// subset while it parses (the parameter entities already inside the declaration), and one
// entity may be used as often as a file has room for; it also gives every element the
// default values of its attribute list, a long id on a million empty edges. GraphML needs
// neither.

#include <QByteArray>

namespace document {

struct DtdDeclaration {
    enum class Kind { None, Entity, AttributeDefault };
    Kind kind = Kind::None;
    qint64 line = 0;
    bool operator==(const DtdDeclaration&) const = default;
};

// The first entity declaration, or attribute list with a default value, in the document's
// type declaration. The document is decoded as the reader decodes it (byte order mark,
// UTF-16 and UTF-32 without one, the declared encoding); where the declaration holds
// anything this scan does not know, such a declaration anywhere after it counts.
DtdDeclaration amplifyingDeclaration(const QByteArray& data);

}  // namespace document
