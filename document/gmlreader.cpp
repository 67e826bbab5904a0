/*
 * Reads GML by cutting the text into tokens and pairing each key with the value or list that
 * follows it. The reader keeps the keys of the open lists as a path, and that path alone decides
 * what a key means, so unknown lists are walked through without effect. Opening a node or edge
 * list clears the fields of the item being read, the values fill them in whatever order they come,
 * and closing the list checks the item and stores it. Edges hold id strings until the text has
 * ended and are then resolved into links. The first fault stops the reading.
 */
#include "gmlreader.h"

#include "filenumbers.h"
#include "nodeids.h"
#include "xmlinput.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace document {

namespace {

// GML's words: keys, numbers, strings in double quotes, and the brackets of lists.
struct GmlToken {
    // Bad is either a string without its closing quote, whose text is then a lone quote, or a word
    // that starts like no key and is no finite decimal number.
    enum class Kind { End, Key, Number, String, Open, Close, Bad };
    Kind kind = Kind::End;
    QString text;
    qint64 line = 1;
};

// Hands out one token per call and keeps its place between calls; there is no way to look ahead or
// go back.
class GmlTokenizer {
public:
    explicit GmlTokenizer(const QString& text) : text_(text) {}

    GmlToken next()
    {
        skipSpaceAndComments();
        GmlToken token;
        // Set before the token is consumed, so a string that runs over several lines is reported
        // where it begins.
        token.line = line_;
        // The token is still of kind End here, and further calls at the end of the text give End
        // again.
        if (at_ >= text_.size())
            return token;
        const QChar c = text_[at_];
        if (c == u'[' || c == u']') {
            ++at_;
            token.kind = c == u'[' ? GmlToken::Kind::Open : GmlToken::Kind::Close;
            token.text = c;
            return token;
        }
        if (c == u'"')
            return string(token);
        const qsizetype start = at_;
        // A word ends at white space, a bracket or a quote, so "x 1]" gives 1 and then the bracket
        // without a space between them. The character at the start is none of these, hence the
        // word has at least one character and reading its first one below is in range.
        while (at_ < text_.size() && !text_[at_].isSpace() && text_[at_] != u'[' && text_[at_] != u']' &&
               text_[at_] != u'"')
            ++at_;
        token.text = text_.mid(start, at_ - start);
        const QChar first = token.text[0];
        // The first character decides before the number is tried: "nan" and "inf" come out as
        // keys, "-inf" as Bad. noValue has to expect both forms.
        token.kind = first.isLetter() || first == u'_' ? GmlToken::Kind::Key
                     : parseNumber(token.text)        ? GmlToken::Kind::Number
                                                      : GmlToken::Kind::Bad;
        return token;
    }

private:
    // OGDF writes a quote inside a string as \" and a backslash as \\.
    GmlToken string(GmlToken& token)
    {
        for (qsizetype i = at_ + 1; i < text_.size(); ++i) {
            const QChar c = text_[i];
            // Only these two pairs are unescaped. The text a\"b becomes a"b, while a backslash
            // before any other character stays in the string as written.
            if (c == u'\\' && i + 1 < text_.size() && (text_[i + 1] == u'"' || text_[i + 1] == u'\\')) {
                token.text += text_[++i];
                continue;
            }
            if (c == u'"') {
                token.kind = GmlToken::Kind::String;
                // Unescaping drops nothing but backslashes, so the line breaks in the finished
                // text are as many as those in the file.
                line_ += token.text.count(u'\n');
                at_ = i + 1;
                return token;
            }
            token.text += c;
        }
        // A lone quote cannot come from the word branch, which stops at quotes, so it serves as
        // the mark by which read and noValue recognise an unclosed string.
        token.kind = GmlToken::Kind::Bad;
        token.text = QStringLiteral("\"");
        // The rest of the text belongs to the open string; the next token is End.
        at_ = text_.size();
        return token;
    }

    void skipSpaceAndComments()
    {
        while (at_ < text_.size()) {
            // Tested before isSpace, which is also true for a line break and would pass it without
            // counting the line.
            if (text_[at_] == u'\n') {
                ++line_;
                ++at_;
            } else if (text_[at_].isSpace()) {
                ++at_;
            } else if (text_[at_] == u'#') {
                // Stops in front of the line break so that the branch above counts it.
                while (at_ < text_.size() && text_[at_] != u'\n')
                    ++at_;
            } else {
                break;
            }
        }
    }

    // A reference, not a copy: the text must outlive the tokenizer.
    const QString& text_;
    qsizetype at_ = 0;
    qint64 line_ = 1;
};

class GmlReader {
public:
    explicit GmlReader(const QString& text) : tokens_(text) {}

    ReadResult read();

private:
    bool fail(qint64 line, const QString& fault)
    {
        // The first fault is the one reported; a later one does not replace it.
        if (error_.isEmpty())
            error_ = atLine(line, fault);
        return false;
    }
    // A key and its value at `path` (the keys of the lists it is in).
    bool value(const GmlToken& key, const GmlToken& value);
    bool openList(const GmlToken& key);
    bool closeList(qint64 line);
    // GML's keys are lower case: a key of this reader's in capitals is a mistake, not
    // another key.
    bool lowerCase(const GmlToken& key);
    // Why `value` is no value for `key`.
    QString noValue(const GmlToken& key, const GmlToken& value) const;
    // Compares the whole path, not its beginning: {"graph", "node"} does not match inside the
    // node's graphics list. Comparing the sizes first keeps the index below in range.
    bool inside(std::initializer_list<const char*> keys) const
    {
        if (path_.size() != static_cast<qsizetype>(keys.size()))
            return false;
        qsizetype i = 0;
        for (const char* k : keys)
            if (path_[i++] != QLatin1String(k))
                return false;
        return true;
    }

    GmlTokenizer tokens_;
    // The keys of the open lists, outermost first, such as graph, node, graphics while a node's x
    // is read.
    QStringList path_;
    NodeIds ids_;
    std::vector<EdgeRef> edges_;
    Drawing drawing_;
    // The node or edge being read.
    std::optional<QString> nodeId_;
    QString label_;
    // Empty means that the file gave no value, which a plain 0 could not tell.
    std::optional<double> x_, y_, w_, h_;
    qint64 itemLine_ = 0;
    EdgeRef edge_;
    bool hasSource_ = false, hasTarget_ = false;
    bool graphSeen_ = false;
    QString error_;
};

ReadResult GmlReader::read()
{
    bool ok = true;
    while (ok) {
        const GmlToken token = tokens_.next();
        if (token.kind == GmlToken::Kind::End)
            break;
        // A closing bracket stands where a key would, so it is handled before the test for keys.
        if (token.kind == GmlToken::Kind::Close) {
            ok = closeList(token.line);
            continue;
        }
        if (token.kind != GmlToken::Kind::Key) {
            ok = fail(token.line,
                      token.kind == GmlToken::Kind::Bad && token.text == u'"'
                          ? QStringLiteral("Die Zeichenkette, die hier beginnt, wird nicht geschlossen.")
                          : QStringLiteral("Hier erwartet GML einen Schlüssel, steht aber %1.")
                                .arg(quotedFromFile(token.kind == GmlToken::Kind::String
                                                        ? QLatin1Char('"') + token.text + QLatin1Char('"')
                                                        : token.text)));
            break;
        }
        if (!lowerCase(token)) {
            ok = false;
            break;
        }
        // A key is consumed together with what follows it; for a list that is only its opening
        // bracket, and the contents come through this same loop.
        const GmlToken next = tokens_.next();
        if (next.kind == GmlToken::Kind::Open)
            ok = openList(token);
        else if (next.kind == GmlToken::Kind::Number || next.kind == GmlToken::Kind::String)
            ok = value(token, next);
        else
            ok = fail(next.line, noValue(token, next));
    }
    // Tokens ran out with lists still open. For "graph [ node [ id 1" the path is graph, node, and
    // the message names node, the innermost one. This comes before the test for a graph because a
    // cut file is the more exact answer.
    if (ok && !path_.isEmpty())
        ok = fail(0, QStringLiteral("Die Datei bricht mitten im GML ab (unvollständig): %1 ist nicht geschlossen.")
                         .arg(quotedFromFile(path_.last())));
    if (ok && !graphSeen_)
        ok = fail(0, QStringLiteral("Die GML-Datei enthält keinen Graphen."));
    if (ok) {
        qint64 line = 0;
        const QString fault = ids_.links(edges_, drawing_.links, drawing_.selfLoops, line);
        ok = fault.isEmpty() || fail(line, fault);
    }
    return readOutcome(ok, drawing_, error_);
}

// True means that the key may be read on, which includes unknown keys with capitals: "Creator" at
// the top passes, "Node" inside graph is refused, and "Node" inside some unknown list passes
// again.
bool GmlReader::lowerCase(const GmlToken& key)
{
    const QString lower = key.text.toLower();
    if (lower == key.text)
        return true;
    // Only where this reader would read the key written small.
    const bool read = (path_.isEmpty() && lower == u"graph") ||
                      (inside({"graph"}) && (lower == u"node" || lower == u"edge")) ||
                      (inside({"graph", "node"}) && (lower == u"id" || lower == u"label" || lower == u"graphics")) ||
                      (inside({"graph", "edge"}) && (lower == u"source" || lower == u"target")) ||
                      (inside({"graph", "node", "graphics"}) &&
                       (lower == u"x" || lower == u"y" || lower == u"w" || lower == u"h"));
    if (!read)
        return true;
    return fail(key.line, QStringLiteral("%1 ist kein Schlüssel von GML: GMLs Schlüssel werden klein geschrieben (%2).")
                              .arg(quotedFromFile(key.text), quotedFromFile(lower)));
}

// Called when a key is followed by neither a list, a number nor a string. The tests run from the
// most specific cause to the general one, so their order decides the message.
QString GmlReader::noValue(const GmlToken& key, const GmlToken& value) const
{
    if (value.kind == GmlToken::Kind::End)
        return QStringLiteral("Die Datei bricht mitten im GML ab (unvollständig).");
    if (value.kind == GmlToken::Kind::Bad && value.text == u'"')
        return QStringLiteral("Die Zeichenkette, die hier beginnt, wird nicht geschlossen.");
    const QString& text = value.text;
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    static const QRegularExpression hexadecimal(QStringLiteral("^[+-]?0[xX][0-9a-fA-F]+$"));
    static const QRegularExpression notFinite(QStringLiteral("^[+-]?(nan|inf|infinity)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString of = QStringLiteral("Der Wert von %1").arg(quotedFromFile(key.text));
    // The text has the form of a decimal number but the tokenizer did not get a finite value from
    // it, as with 1e999.
    if (value.kind == GmlToken::Kind::Bad && decimal.match(text).hasMatch())
        return QStringLiteral("%1 liegt außerhalb des Zahlenbereichs: %2.").arg(of, quotedFromFile(text));
    if (value.kind == GmlToken::Kind::Bad && hexadecimal.match(text).hasMatch())
        return QStringLiteral("%1 ist keine Zahl: %2; GML schreibt Zahlen dezimal.").arg(of, quotedFromFile(text));
    // Bad words are no numbers in any case; the pattern adds those which the tokenizer took for
    // keys, such as nan.
    if (value.kind == GmlToken::Kind::Bad || notFinite.match(text).hasMatch())
        return QStringLiteral("%1 ist keine Zahl: %2.").arg(of, quotedFromFile(text));
    // What remains is a closing bracket or another key, as in "id ]".
    return QStringLiteral("Nach %1 fehlt der Wert.").arg(quotedFromFile(key.text));
}

bool GmlReader::openList(const GmlToken& key)
{
    // Tested before the list is added, so the path does not grow beyond MaximumNesting entries.
    if (path_.size() >= MaximumNesting)
        return fail(key.line, QStringLiteral("Die Listen sind tiefer als %1 Ebenen verschachtelt.").arg(MaximumNesting));
    // Must come before the tests below, which look for the path with the new list in it.
    path_ << key.text;
    if (inside({"graph"})) {
        if (graphSeen_)
            return fail(key.line, QStringLiteral("Die Datei enthält mehr als einen Graphen."));
        graphSeen_ = true;
    } else if (inside({"graph", "node"})) {
        // Without clearing, a node that has no label or position would take those of the node
        // before it.
        nodeId_.reset();
        label_.clear();
        x_.reset(), y_.reset(), w_.reset(), h_.reset();
        itemLine_ = key.line;
    } else if (inside({"graph", "edge"})) {
        edge_ = EdgeRef{{}, {}, key.line};
        hasSource_ = hasTarget_ = false;
    }
    return true;
}

// The path still contains the list being closed while its item is checked; its key is removed
// last. Completeness can be judged only here, because an id or an edge's target may stand anywhere
// in its list.
bool GmlReader::closeList(qint64 line)
{
    if (path_.isEmpty())
        return fail(line, QStringLiteral("Hier schließt GML eine Liste, die nicht offen ist."));
    if (inside({"graph", "node"})) {
        if (!nodeId_)
            return fail(itemLine_, QStringLiteral("Ein Node hat keine id."));
        if (const QString fault = ids_.add(*nodeId_); !fault.isEmpty())
            return fail(itemLine_, fault);
        Drawing::Node node;
        node.id = *nodeId_;
        node.line = itemLine_;
        node.label = label_;
        // A node with only x or only y counts as not placed, and the single value is dropped
        // without a fault.
        node.placed = x_ && y_;
        if (node.placed) {
            node.x = *x_;
            node.y = *y_;
        }
        // The disc inscribed in the node's box, as for other tools' GraphML.
        if (w_ && h_)
            node.size = std::min(*w_, *h_);
        else if (w_ || h_)
            node.size = w_ ? *w_ : *h_;
        drawing_.nodes.push_back(std::move(node));
    } else if (inside({"graph", "edge"})) {
        if (!hasSource_ || !hasTarget_)
            return fail(edge_.line, QStringLiteral("Eine Kante hat kein source oder kein target."));
        edges_.push_back(edge_);
    }
    path_.removeLast();
    return true;
}

// Keys that mean nothing at the current path are accepted and ignored. A key given twice in one
// item overwrites its earlier value.
bool GmlReader::value(const GmlToken& key, const GmlToken& value)
{
    if (inside({"graph", "node"}) && key.text == u"id") {
        // The token's text is kept as an id, not a number. A string token has lost its quotes, so
        // id 1 and source "1" give the same text.
        nodeId_ = value.text;
    } else if (inside({"graph", "node"}) && key.text == u"label") {
        label_ = value.text;
    } else if (inside({"graph", "node", "graphics"})) {
        // Points to the field this key fills; other graphics keys, such as a colour, leave it null
        // and are passed over.
        std::optional<double>* field = key.text == u"x"   ? &x_
                                       : key.text == u"y" ? &y_
                                       : key.text == u"w" ? &w_
                                       : key.text == u"h" ? &h_
                                                          : nullptr;
        if (!field)
            return true;
        // The value may also be a string token, so x "10.5" is read as a number too.
        const std::optional<double> number = parseNumber(value.text);
        if (!number)
            return fail(value.line, QStringLiteral("%1 von Node %2 ist keine Zahl: %3.")
                                        .arg(key.text, quotedFromFile(nodeId_.value_or(QString())),
                                             quotedFromFile(value.text)));
        *field = number;
    } else if (inside({"graph", "edge"}) && key.text == u"source") {
        edge_.source = value.text;
        hasSource_ = true;
    } else if (inside({"graph", "edge"}) && key.text == u"target") {
        edge_.target = value.text;
        hasTarget_ = true;
    }
    return true;
}

}  // namespace

ReadResult readGml(const QByteArray& data)
{
    // GML is ASCII with HTML entities; Gephi and igraph write UTF-8, which is taken as it is.
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    // Invalid UTF-8 becomes replacement characters instead of a fault. The string is a local
    // because the reader's tokenizer refers to it until read returns.
    const QString text = decode(data);
    return GmlReader(text).read();
}

}  // namespace document
