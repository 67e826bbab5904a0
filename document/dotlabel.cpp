#include "dotlabel.h"

#include <graphviz/cgraph.h>

#include <QStringList>

#include <cstdlib>
#include <cstring>

// Exported by libgvc, though not in its header: what Graphviz itself decodes the entities of
// an HTML-like label with (&amp;, &szlig;, &#9731;, &#x263A;), returning a copy to free.
extern "C" char* htmlEntityUTF8(char* s, Agraph_t* g);

namespace document {

namespace {

// The elements of an HTML-like label that part its texts: cells, rows, lines, rules, images.
bool partsText(QStringView element)
{
    for (const char* name : {"table", "tr", "td", "br", "hr", "vr", "img"})
        if (element.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The fields' texts of a record label, read as Graphviz's record shape reads them; false where
// Graphviz refuses the label. A loop, not recursion, however deep the braces nest.
bool readRecordFields(QStringView label, QStringList& texts)
{
    qsizetype depth = 0;  // braces open
    QString text;
    bool hasText = false, hasPort = false, inPort = false, afterBraces = false;
    bool lastHard = false;  // the text's last character is an escaped space
    for (qsizetype at = 0;;) {
        const bool end = at >= label.size();
        const QChar c = end ? QChar() : label[at];
        if (end || c == u'|' || c == u'}') {
            if ((end && depth > 0) || inPort)
                return false;
            // Graphviz drops a last space of its own, never an escaped one.
            if (text.endsWith(u' ') && !lastHard)
                text.chop(1);
            if (!text.isEmpty())
                texts << text;
            text.clear();
            hasText = hasPort = afterBraces = lastHard = false;
            // A closing brace at the top ends the label, as Graphviz reads it.
            if (end || (c == u'}' && depth == 0))
                return true;
            ++at;
            if (c == u'}') {
                --depth;
                afterBraces = true;
            }
            continue;
        }
        if (c == u'{') {
            ++at;
            if (hasText || hasPort || afterBraces || at >= label.size())
                return false;
            ++depth;
            continue;
        }
        if (c == u'<' || c == u'>') {
            if (c == u'<' ? hasPort || afterBraces : !inPort)
                return false;
            hasPort = true;
            inPort = c == u'<';
            ++at;
            continue;
        }
        QChar shown = c;
        bool hard = false;
        ++at;
        if (c == u'\\' && at < label.size()) {
            const QChar next = label[at];
            if (next == u'{' || next == u'}' || next == u'|' || next == u'<' || next == u'>' || next == u' ') {
                hard = next == u' ';
                shown = next;
                ++at;
            }
            // Any other escape stays as written, as in every label.
        }
        // After a field's braces only spaces may follow.
        if (afterBraces && shown != u' ')
            return false;
        if (inPort)
            continue;
        // Spaces before a field's text are dropped, and runs of them made one.
        if (shown == u' ' && (!hasText || (!hard && text.endsWith(u' '))))
            continue;
        hasText = true;
        text += shown;
        lastHard = hard;
    }
}

}  // namespace

QString htmlLabelText(Agraph_s* graph, QStringView html)
{
    QString text;
    for (qsizetype i = 0; i < html.size();) {
        if (html.sliced(i).startsWith(u"<!--")) {
            const qsizetype close = html.indexOf(u"-->", i + 4);
            i = close < 0 ? html.size() : close + 3;
            continue;
        }
        if (html[i] != u'<') {
            // Graphviz leaves out line breaks and other control characters inside the text.
            if (html[i] >= u' ')
                text += html[i];
            ++i;
            continue;
        }
        // A tag, to its closing bracket outside quoted attribute values.
        qsizetype j = i + 1;
        QChar quote;
        for (; j < html.size() && (html[j] != u'>' || !quote.isNull()); ++j)
            if (html[j] == u'"' || html[j] == u'\'')
                quote = quote.isNull() ? html[j] : quote == html[j] ? QChar() : quote;
        qsizetype name = i + 1;
        if (name < html.size() && html[name] == u'/')
            ++name;
        qsizetype nameEnd = name;
        while (nameEnd < j && html[nameEnd].isLetter())
            ++nameEnd;
        if (partsText(html.sliced(name, nameEnd - name)))
            text += u' ';
        i = j + 1;
    }
    // Valid UTF-8 in, so that Graphviz never takes a byte for Latin-1 and warns about it.
    QByteArray bytes = text.toUtf8();
    char* decoded = htmlEntityUTF8(bytes.data(), graph);
    const QString result = QString::fromUtf8(decoded).simplified();
    std::free(decoded);
    return result;
}

QString recordLabelText(QStringView label)
{
    QStringList texts;
    if (!readRecordFields(label, texts))
        return QString();
    return texts.join(QStringLiteral(" | "));
}

QString dotNodeLabel(Agraph_s* graph, Agnode_s* node, Agsym_s* label, Agsym_s* shape)
{
    char* const shown = label ? agxget(node, label) : nullptr;
    // "\N" is Graphviz's word for the node's name: the id shows where the label is empty.
    if (!shown || std::strcmp(shown, "\\N") == 0)
        return QString();
    const QString text = QString::fromUtf8(shown);
    if (aghtmlstr(shown))
        return htmlLabelText(graph, text);
    const char* const form = shape ? agxget(node, shape) : nullptr;
    if (form && (std::strcmp(form, "record") == 0 || std::strcmp(form, "Mrecord") == 0))
        return recordLabelText(text);
    return text;
}

}  // namespace document
