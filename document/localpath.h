#pragma once
// Paths as the system has them: bytes, mostly but not always UTF-8. A name that is not
// valid UTF-8 must still open the file it names, and show the bytes it has.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace document {

// The bytes decoded as UTF-8 where they are valid; every other byte b is kept as the lone
// surrogate U+DC00 + b (b is 0x80 or above), which no valid UTF-8 decodes to, so that
// pathBytes() gives the same bytes back.
QString pathFromBytes(QByteArrayView bytes);
QByteArray pathBytes(QStringView path);
// The byte a character of pathFromBytes() keeps, or -1 for a character of the name.
int foreignByte(QChar c);
// Whether the name holds bytes that are not UTF-8.
bool hasForeignBytes(QStringView path);

// The file's native name, escaped and quoted for a message.
QString shownPath(const QString& path);

// Whether both paths name one existing file (the same inode, whatever the links).
bool sameFile(const QString& a, const QString& b);

// The most bytes a name in the existing folder `dir` may have, or -1 when the folder
// does not tell (or is not there).
long nameLimit(const QString& dir);

// Why a system call on a file failed, German, one sentence: errno's meaning.
QString systemErrorText(int error);

}  // namespace document
