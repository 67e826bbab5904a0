/*
 * Makes text fit for a one-line message; quotedText cuts before escapedText escapes, so the limit
 * counts UTF-16 units of the source and the result can be longer.
 */
#include "messagetext.h"

#include "localpath.h"

namespace document {

namespace {

bool hidden(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F;
}

QString hex(char32_t value, int digits)
{
    return QString::number(static_cast<uint>(value), 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

}  // namespace

QString escapedText(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A whole pair is copied and its second half skipped, so foreignByte sees a low surrogate
        // only when it is unpaired.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            shown += c;
            shown += text[++i];
        } else if (const int byte = foreignByte(c); byte >= 0)
            shown += QStringLiteral("\\x") + hex(static_cast<char32_t>(byte), 2);
        else if (hidden(c.unicode()))
            shown += QStringLiteral("\\u") + hex(c.unicode(), 4);
        else
            shown += c;
    }
    return shown;
}

QString quotedText(QStringView text, qsizetype longest)
{
    const bool cut = longest > 0 && text.size() > longest;
    if (cut) {
        // Never half a surrogate pair.
        qsizetype keep = longest;
        // With longest 1 and a pair in front, keep falls to 0 and only the ellipsis is left.
        if (text[keep - 1].isHighSurrogate())
            --keep;
        text = text.first(keep);
    }
    // One arg call fills both places, so a %2 inside the text itself is not replaced.
    return QStringLiteral("„%1%2“").arg(escapedText(text), cut ? QStringLiteral("…") : QString());
}

}  // namespace document
