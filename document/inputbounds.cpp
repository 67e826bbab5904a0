/*
 * Two forward scans that look for the first oversized item in raw text and report its line with a
 * German message, or nothing. Neither checks syntax: they follow just enough of DOT or XML to know
 * where tokens, comments and quoted values end. Both carry a line counter, so a branch that moves
 * past text has to count the newlines in it. Unclosed constructs run to the end of the input and
 * finish the scan.
 */
#include "inputbounds.h"

#include <QLocale>

#include <algorithm>

namespace document {

namespace {

// German grouping: 65536 is shown as 65.536.
QString count(qint64 n)
{
    return QLocale(QLocale::German).toString(n);
}

// Takes an unsigned char because bytes from 0x80 up, such as those of UTF-8 letters, would be
// negative in a signed char and fail the test. The minus is left out, so a->b is two short names.
bool idByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c >= 0x80;
}

InputBound tooLong(qint64 line)
{
    return {line, QStringLiteral("Ein einzelnes Wort des DOT-Texts (Name, Text in Anführungszeichen, Kommentar "
                                 "oder HTML-Text) ist länger als %1 Bytes; so lange liest Graphviz nur sehr "
                                 "langsam, und keine Netzdatei braucht sie.")
                      .arg(count(MaximumTokenBytes))};
}

}  // namespace

std::optional<InputBound> overlongToken(const QByteArray& dot)
{
    const char* const text = dot.constData();
    const qsizetype size = dot.size();
    qint64 line = 1;
    // Quoted strings joined by + are one string to the lexer.
    qsizetype chain = 0;
    bool joinable = false;
    bool joining = false;
    qsizetype i = 0;
    // The bound itself is still allowed: 65536 bytes pass, 65537 do not.
    auto over = [](qsizetype length) { return length > MaximumTokenBytes; };
    while (i < size) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const qint64 startLine = line;
        const qsizetype start = i;
        if (c == '"') {
            for (++i; i < size && text[i] != '"'; ++i) {
                // Steps over the escaped character so that \" does not end the string. An escaped
                // newline is still counted by the next test.
                if (text[i] == '\\' && i + 1 < size)
                    ++i;
                if (text[i] == '\n')
                    ++line;
            }
            ++i;
            // Quotes count, the + and the space around it do not: "a" + "bc" gives 3, then 3 + 4 =
            // 7. The line reported is that of the string which crosses the bound; with three of
            // 30000 bytes each, the third.
            chain = joining ? chain + (i - start) : i - start;
            if (over(chain))
                return tooLong(startLine);
            joinable = true;
            joining = false;
            continue;
        }
        // White space leaves both flags alone, so a chain may spread over several lines.
        if (c == '\n' || c == ' ' || c == '\t' || c == '\r') {
            line += c == '\n';
            ++i;
            continue;
        }
        if (c == '+' && joinable) {
            joining = true;
            joinable = false;
            ++i;
            continue;
        }
        joinable = joining = false;
        const bool lineStart = start == 0 || text[start - 1] == '\n';
        if (c == '/' && i + 1 < size && text[i + 1] == '*') {
            for (i += 2; i < size && !(text[i] == '*' && i + 1 < size && text[i + 1] == '/'); ++i)
                line += text[i] == '\n';
            i += 2;
        } else if ((c == '/' && i + 1 < size && text[i + 1] == '/') || (c == '#' && lineStart)) {
            // Stops on the newline and leaves it to the main loop, which counts it.
            while (i < size && text[i] != '\n')
                ++i;
        } else if (c == '<') {
            // Angle brackets nest: in <a<b>c> the depth runs 1, 2, 1, 0 and the last > ends the
            // text.
            int depth = 0;
            for (; i < size; ++i) {
                depth += text[i] == '<';
                depth -= text[i] == '>';
                line += text[i] == '\n';
                if (depth == 0)
                    break;
            }
            ++i;
        } else if (idByte(c)) {
            while (i < size && idByte(static_cast<unsigned char>(text[i])))
                ++i;
        } else {
            ++i;
            continue;
        }
        // An unclosed comment or HTML text leaves i beyond the end, hence the cap at size.
        if (over(std::min(i, size) - start))
            return tooLong(startLine);
    }
    return std::nullopt;
}

std::optional<InputBound> crowdedElement(const QByteArray& xml)
{
    // UTF-16 and UTF-32 keep their markup in the ASCII range: without the zero bytes the
    // markup reads as in UTF-8.
    QByteArray ascii;
    const bool wide = xml.left(4).contains('\0') || xml.startsWith("\xFF\xFE") || xml.startsWith("\xFE\xFF");
    if (wide) {
        ascii = xml;
        ascii.removeIf([](char c) { return c == '\0'; });
    }
    // Narrow input is scanned in place; only wide input costs a copy.
    const QByteArray& data = wide ? ascii : xml;
    const char* const text = data.constData();
    const qsizetype size = data.size();
    qint64 line = 1;
    // Moves i past the end mark, or to the end of the text if there is none, counting the newlines
    // on the way.
    auto skipTo = [&](qsizetype& i, const char* end) {
        const qsizetype found = data.indexOf(end, i);
        const qsizetype stop = found < 0 ? size : found + static_cast<qsizetype>(qstrlen(end));
        line += std::count(text + i, text + stop, '\n');
        i = stop;
    };
    for (qsizetype i = 0; i < size;) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (c != '<') {
            ++i;
            continue;
        }
        // A view, never a copy of the rest: that would make the scan itself quadratic.
        const QByteArrayView rest = QByteArrayView(data).sliced(i);
        // Comments and CDATA are tested before the general <! case because they may contain a >
        // that does not end them.
        if (rest.startsWith("<!--")) {
            skipTo(i, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            skipTo(i, "]]>");
        } else if (i + 1 < size && (text[i + 1] == '?' || text[i + 1] == '!' || text[i + 1] == '/')) {
            skipTo(i, ">");
        } else {
            // A start tag: every attribute has its =, and a value may hold > in quotes.
            const qint64 tagLine = line;
            int attributes = 0;
            char quote = 0;
            for (++i; i < size; ++i) {
                const char t = text[i];
                line += t == '\n';
                if (quote) {
                    // Only the quote that opened a value closes it, so an apostrophe inside double
                    // quotes is plain text.
                    quote = t == quote ? 0 : quote;
                } else if (t == '"' || t == '\'') {
                    quote = t;
                } else if (t == '=') {
                    // In <a b="1>2" c='='> this counts two: the > and = inside quotes are skipped.
                    // The 257th attribute ends the scan, reported at the line where the tag opens.
                    if (++attributes > MaximumAttributes)
                        return InputBound{tagLine, QStringLiteral("Ein Element hat mehr als %1 Attribute; so viele "
                                                                  "hat keine Netzdatei, und sie werden nicht gelesen.")
                                                       .arg(count(MaximumAttributes))};
                } else if (t == '>') {
                    ++i;
                    break;
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace document
