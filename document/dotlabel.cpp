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

// The fields of a record label, read as Graphviz's record shape reads them.
class RecordFields {
public:
    explicit RecordFields(QStringView label) : label_(label) {}

    // False where Graphviz refuses the label.
    bool read() { return field(true); }
    const QStringList& texts() const { return texts_; }

private:
    // One level of fields, up to its closing brace (or the label's end at the top level).
    bool field(bool top)
    {
        QString text;
        bool hasText = false, hasPort = false, inPort = false, afterTable = false;
        bool lastHard = false;  // the text's last character is an escaped space
        for (;;) {
            const QChar c = at_ < label_.size() ? label_[at_] : QChar();
            const bool end = at_ >= label_.size();
            if (end || c == u'|' || c == u'}') {
                if ((end && !top) || inPort)
                    return false;
                // Graphviz drops a last space of its own, never an escaped one.
                if (text.endsWith(u' ') && !lastHard)
                    text.chop(1);
                if (!text.isEmpty())
                    texts_ << text;
                text.clear();
                hasText = hasPort = afterTable = lastHard = false;
                if (end)
                    return true;
                ++at_;
                if (c == u'}')
                    return true;
                continue;
            }
            if (c == u'{') {
                ++at_;
                if (hasText || hasPort || afterTable || at_ >= label_.size())
                    return false;
                if (!field(false))
                    return false;
                afterTable = true;
                continue;
            }
            if (c == u'<') {
                if (hasPort || afterTable)
                    return false;
                hasPort = inPort = true;
                ++at_;
                continue;
            }
            if (c == u'>') {
                if (!inPort)
                    return false;
                inPort = false;
                ++at_;
                continue;
            }
            QChar shown = c;
            bool hard = false;
            ++at_;
            if (c == u'\\' && at_ < label_.size()) {
                const QChar next = label_[at_];
                if (next == u'{' || next == u'}' || next == u'|' || next == u'<' || next == u'>') {
                    shown = next;
                    ++at_;
                } else if (next == u' ') {
                    hard = true;
                    shown = next;
                    ++at_;
                }
                // Any other escape stays as written, as in every label.
            }
            // After a field's braces only spaces may follow.
            if (afterTable && shown != u' ')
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

    QStringView label_;
    qsizetype at_ = 0;
    QStringList texts_;
};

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
    RecordFields fields(label);
    if (!fields.read())
        return QString();
    return fields.texts().join(QStringLiteral(" | "));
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
