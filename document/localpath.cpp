/*
 * Converts file paths between the system's bytes and QString without losing bytes that are not
 * UTF-8, and asks the system about files by those bytes. pathFromBytes() hides such a byte in a
 * lone low surrogate, and pathBytes() turns it back; sameFile() and nameLimit() go through
 * pathBytes() before their system calls. Both directions rely on utf8Length() and foreignByte()
 * agreeing on which characters stand for a kept byte. systemErrorText() is separate and puts errno
 * values into German sentences.
 */
#include "localpath.h"

#include "messagetext.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace document {

namespace {

// Kept bytes are 0x80 to 0xFF, so they occupy U+DC80 to U+DCFF; byte 0xE9 becomes U+DCE9.
constexpr char16_t ForeignBase = 0xDC00;

// The length of the valid UTF-8 sequence at `at`, or 0.
qsizetype utf8Length(QByteArrayView bytes, qsizetype at)
{
    // Unsigned, since a plain char may be negative from 0x80 up and would fail the range tests.
    // `at` must lie inside the bytes.
    const auto b = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = b(at);
    qsizetype length = 0;
    char32_t value = 0;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could start only overlong forms, and leads above 0xF4 only values beyond
    // Unicode, so they are left out. The mask keeps the lead's payload bits.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, value = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, value = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, value = lead & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the name is not valid either.
    if (at + length > bytes.size())
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((b(at + i) & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E2 82 AC gives 2, then 130, then 8364, which is
        // U+20AC.
        value = (value << 6) | (b(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length, so the first two entries are fillers. The surrogate test also keeps the
    // mapping unambiguous: ED B2 80 would decode to U+DC80, the character that stands for a kept
    // byte 0x80.
    if (value < lowest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    return length;
}

}  // namespace

QString pathFromBytes(QByteArrayView bytes)
{
    QString path;
    // Enough for the whole result: a sequence never takes more UTF-16 units than it has bytes.
    path.reserve(bytes.size());
    qsizetype start = 0;  // of the valid stretch not yet decoded
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = utf8Length(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        // Flushes the valid stretch before the odd byte. Then just one byte is skipped, so the
        // bytes after a broken lead are examined afresh: "a", E9, "b" becomes a, U+DCE9, b.
        path += QString::fromUtf8(bytes.sliced(start, i - start));
        path += QChar(static_cast<char16_t>(ForeignBase + static_cast<unsigned char>(bytes[i])));
        start = ++i;
    }
    path += QString::fromUtf8(bytes.sliced(start));
    return path;
}

int foreignByte(QChar c)
{
    // Looks at one character alone and cannot see whether it is half of a pair; callers have to
    // check the character before it.
    const char16_t u = c.unicode();
    return u >= ForeignBase + 0x80 && u <= ForeignBase + 0xFF ? u - ForeignBase : -1;
}

QByteArray pathBytes(QStringView path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        // A low surrogate right after a high one is half of a pair, never a kept byte.
        const bool paired = i > 0 && path[i - 1].isHighSurrogate();
        // U+1F480 is stored as D83D DC80; without the pair test its second half would be written
        // as the byte 0x80.
        const int byte = paired ? -1 : foreignByte(path[i]);
        if (byte < 0)
            continue;
        bytes += path.sliced(start, i - start).toUtf8();
        bytes += static_cast<char>(byte);
        start = i + 1;
    }
    bytes += path.sliced(start).toUtf8();
    return bytes;
}

bool hasForeignBytes(QStringView path)
{
    // The same test as in pathBytes(), so it is true exactly when that function would write a raw
    // byte.
    for (qsizetype i = 0; i < path.size(); ++i)
        if (foreignByte(path[i]) >= 0 && !(i > 0 && path[i - 1].isHighSurrogate()))
            return true;
    return false;
}

QString shownPath(const QString& path)
{
    return quotedText(QDir::toNativeSeparators(path));
}

bool sameFile(const QString& a, const QString& b)
{
    // stat() follows symbolic links, and inode numbers are unique only within one device, so both
    // numbers are compared. If either path cannot be examined, the answer is false, even for two
    // equal names.
    struct stat first {}, second {};
    return ::stat(pathBytes(a).constData(), &first) == 0 && ::stat(pathBytes(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

long nameLimit(const QString& dir)
{
    const QByteArray bytes = pathBytes(dir);
    errno = 0;
    // pathconf() gives -1 both on failure and where there is no limit, and both come out as -1.
    // The limit counts bytes, so it is to be compared with the size of pathBytes(), where "ü"
    // counts two.
    const long limit = ::pathconf(bytes.constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : -1;
}

// Expects a saved errno value, as later calls may overwrite errno itself.
QString systemErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("Ein Ordner des Pfads fehlt.");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfads ist kein Ordner.");
    case EISDIR:
        return QStringLiteral("Das ist ein Ordner.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung.");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ENOSPC:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr.");
    case EDQUOT:
        return QStringLiteral("Das Speicherkontingent ist erschöpft.");
    case EFBIG:
        return QStringLiteral("Die Datei würde größer, als die Grenze für Dateigrößen erlaubt.");
    case ENXIO:
        return QStringLiteral("Dort nimmt niemand etwas an (ein Socket oder ein Gerät ohne Gegenstelle).");
    case ENAMETOOLONG:
        return QStringLiteral("Der Name ist zu lang.");
    case ELOOP:
        return QStringLiteral("Zu viele symbolische Verweise hintereinander.");
    case EIO:
        return QStringLiteral("Ein Ein-/Ausgabefehler des Geräts.");
    case EPIPE:
        return QStringLiteral("Der Leser der Pipe hat sie geschlossen.");
    case EINTR:
        return QStringLiteral("Der Vorgang wurde unterbrochen.");
    case EAGAIN:
        return QStringLiteral("Das Gerät nimmt gerade nichts an.");
    case ENOMEM:
        return QStringLiteral("Der Speicher reicht nicht.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Die Datei wird gerade benutzt.");
    case ENODEV:
        return QStringLiteral("Das Gerät gibt es nicht.");
    case EINVAL:
    // On Linux ENOTSUP has the same value as EOPNOTSUPP, so a case of its own would not compile;
    // the same goes for EWOULDBLOCK and EAGAIN.
    case EOPNOTSUPP:
        return QStringLiteral("Das Ziel nimmt so nichts an.");
    case ECONNRESET:
        return QStringLiteral("Die Gegenstelle hat die Verbindung getrennt.");
    case ESTALE:
        return QStringLiteral("Die Datei auf dem Netzlaufwerk gibt es nicht mehr.");
    case 0:
        return QStringLiteral("Der Grund ist unbekannt.");
    default: {
        // The symbol, never the C library's English sentence.
        const char* const symbol = strerrorname_np(error);
        // The symbol is null for a number the C library does not know; the message then gives the
        // number alone.
        return symbol ? QStringLiteral("Der Systemaufruf ist gescheitert (%1, errno %2).").arg(QLatin1String(symbol)).arg(error)
                      : QStringLiteral("Der Systemaufruf ist gescheitert (errno %1).").arg(error);
    }
    }
}

}  // namespace document
