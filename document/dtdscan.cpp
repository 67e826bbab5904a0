#include "dtdscan.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <vector>

namespace document {

namespace {

// The document's text, decoded as far as the scan has looked.
class DecodedText {
public:
    DecodedText(const QByteArray& data, QStringDecoder decoder) : data_(data), decoder_(std::move(decoder)) {}

    bool has(qsizetype i)
    {
        while (i >= text_.size() && fed_ < data_.size())
            feed();
        return i < text_.size();
    }
    char16_t at(qsizetype i) { return has(i) ? text_[i].unicode() : 0; }
    bool startsWith(qsizetype i, QLatin1StringView s)
    {
        return has(i + s.size() - 1) && QStringView(text_).sliced(i, s.size()) == s;
    }
    // The first `s` from `from` on, or -1.
    qsizetype find(qsizetype from, QLatin1StringView s)
    {
        for (;;) {
            const qsizetype found = text_.indexOf(s, from);
            if (found >= 0 || fed_ == data_.size())
                return found;
            from = std::max(from, text_.size() - s.size() + 1);
            feed();
        }
    }
    qint64 lineAt(qsizetype i) const { return QStringView(text_).first(i).count(u'\n') + 1; }

private:
    void feed()
    {
        const qsizetype chunk = std::min<qsizetype>(64 * 1024, data_.size() - fed_);
        text_ += decoder_.decode(QByteArrayView(data_).sliced(fed_, chunk));
        fed_ += chunk;
    }

    const QByteArray& data_;
    QStringDecoder decoder_;
    qsizetype fed_ = 0;
    QString text_;
};

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Past the end of the next `end` from `from` on, or -1.
qsizetype past(DecodedText& t, qsizetype from, QLatin1StringView end)
{
    const qsizetype found = t.find(from, end);
    return found < 0 ? -1 : found + end.size();
}

// The place and kind of a declaration that amplifies, in the internal subset that starts at
// `i`, or -1 with `i` on the subset's closing ']'; `known` turns false where the subset holds
// what the scan does not know.
qsizetype scanSubset(DecodedText& t, qsizetype& i, bool& known, DtdDeclaration::Kind& kind)
{
    for (;;) {
        while (isSpace(t.at(i)))
            ++i;
        const char16_t c = t.at(i);
        if (c == u']' || !t.has(i))
            return -1;
        if (t.startsWith(i, QLatin1StringView("<!ENTITY"))) {
            kind = DtdDeclaration::Kind::Entity;
            return i;
        }
        if (t.startsWith(i, QLatin1StringView("<!--")))
            i = past(t, i + 4, QLatin1StringView("-->"));
        else if (t.startsWith(i, QLatin1StringView("<?")))
            i = past(t, i + 2, QLatin1StringView("?>"));
        else if (c == u'%')
            // A parameter entity: only an entity declaration, found above, makes one.
            i = past(t, i + 1, QLatin1StringView(";"));
        else if (t.startsWith(i, QLatin1StringView("<!")) && !t.startsWith(i, QLatin1StringView("<!["))) {
            // An element, attribute list or notation declaration, to its '>' outside quotes.
            // In an attribute list, a quoted text is a default value.
            const qsizetype start = i;
            const bool attributes = t.startsWith(i, QLatin1StringView("<!ATTLIST"));
            for (i += 2; i >= 0 && t.at(i) != u'>';) {
                const char16_t d = t.at(i);
                if ((d == u'"' || d == u'\'') && attributes) {
                    kind = DtdDeclaration::Kind::AttributeDefault;
                    return start;
                }
                if (d == u'"' || d == u'\'')
                    i = past(t, i + 1, QLatin1StringView(d == u'"' ? "\"" : "'"));
                else if (d == u'<' || d == 0)
                    i = -1;
                else
                    ++i;
            }
            if (i >= 0)
                ++i;
        } else {
            i = -1;
        }
        if (i < 0) {
            known = false;
            return -1;
        }
    }
}

// Where the scan cannot follow the type declaration, the first of its amplifying kinds
// after `from`, or -1.
qsizetype findAfter(DecodedText& t, qsizetype from, DtdDeclaration::Kind& kind)
{
    const qsizetype entity = t.find(from, QLatin1StringView("<!ENTITY"));
    const qsizetype attributes = t.find(from, QLatin1StringView("<!ATTLIST"));
    if (entity < 0 && attributes < 0)
        return -1;
    const bool entityFirst = attributes < 0 || (entity >= 0 && entity < attributes);
    kind = entityFirst ? DtdDeclaration::Kind::Entity : DtdDeclaration::Kind::AttributeDefault;
    return entityFirst ? entity : attributes;
}

// The place and kind of a declaration that amplifies in the type declaration, or -1.
qsizetype scanProlog(DecodedText& t, DtdDeclaration::Kind& kind)
{
    qsizetype i = t.at(0) == 0xFEFF ? 1 : 0;
    for (;;) {
        while (isSpace(t.at(i)))
            ++i;
        if (t.startsWith(i, QLatin1StringView("<?"))) {
            i = past(t, i + 2, QLatin1StringView("?>"));
        } else if (t.startsWith(i, QLatin1StringView("<!--"))) {
            i = past(t, i + 4, QLatin1StringView("-->"));
        } else if (t.startsWith(i, QLatin1StringView("<!DOCTYPE"))) {
            const qsizetype doctype = i;
            bool known = true;
            // The name and an external id, to the internal subset or the end.
            for (i += 9; known && t.at(i) != u'[' && t.at(i) != u'>';) {
                const char16_t c = t.at(i);
                if (c == u'"' || c == u'\'')
                    i = past(t, i + 1, QLatin1StringView(c == u'"' ? "\"" : "'"));
                else if (c == 0)
                    i = -1;
                else
                    ++i;
                known = i >= 0;
            }
            if (known && t.at(i) == u'[') {
                ++i;
                const qsizetype found = scanSubset(t, i, known, kind);
                if (found >= 0)
                    return found;
            }
            if (known && i >= 0)
                i = past(t, i, QLatin1StringView(">"));
            // Whatever the scan cannot follow is no place for such a declaration.
            if (!known || i < 0)
                return findAfter(t, doctype, kind);
        } else {
            return -1;
        }
        if (i < 0)
            return -1;
    }
}

}  // namespace

DtdDeclaration amplifyingDeclaration(const QByteArray& data)
{
    std::vector<QStringDecoder> decoders;
    const std::optional<QStringConverter::Encoding> detected = QStringConverter::encodingForData(data, u'<');
    decoders.emplace_back(detected.value_or(QStringConverter::Utf8));
    // The XML declaration comes before any entity could be declared.
    QXmlStreamReader probe(data);
    if (probe.readNext() == QXmlStreamReader::StartDocument && !probe.documentEncoding().isEmpty()) {
        QStringDecoder declared(probe.documentEncoding().toLatin1().constData());
        // Whichever of the two the reader takes, neither may hide a declaration.
        if (declared.isValid() && QLatin1StringView(declared.name()) != QLatin1StringView(decoders[0].name()))
            decoders.push_back(std::move(declared));
    }
    for (QStringDecoder& decoder : decoders) {
        DecodedText text(data, std::move(decoder));
        DtdDeclaration::Kind kind = DtdDeclaration::Kind::None;
        const qsizetype at = scanProlog(text, kind);
        if (at >= 0)
            return {kind, text.lineAt(at)};
    }
    return {};
}

}  // namespace document
