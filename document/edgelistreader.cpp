/*
 * Turns rows of text fields into nodes and links, for two line formats. Both readers get their
 * rows from textRows and pass names through one NamedNodes, which gives a name its index on first
 * sight and returns that index on later ones, so links can be stored as index pairs straight away.
 * The edge list reader first asks headerRow whether to skip the first row. A bad row ends the
 * reading at once with a refusal that carries the row's line, and ok is set only after the last
 * row.
 */
#include "edgelistreader.h"

#include "filenumbers.h"
#include "xmlinput.h"

#include <QHash>
#include <QSet>

namespace document {

namespace {

// Nodes by name, each made where its name first appears.
class NamedNodes {
public:
    // Keeps a reference to the drawing, so the drawing must outlive this object and should get its
    // nodes only from here: node() takes the next index from the size of the map, which has to
    // match the size of drawing.nodes.
    explicit NamedNodes(Drawing& drawing) : drawing_(drawing) {}

    // The node named `name`, made now if new; nullopt beyond what a node's index holds.
    std::optional<int32_t> node(const QString& name, qint64 line)
    {
        const auto found = index_.constFind(name);
        if (found != index_.constEnd())
            return *found;
        // Indices are int32_t, so the last one given out is INT32_MAX - 1. A name already known is
        // still found above when the map is full.
        if (index_.size() >= INT32_MAX)
            return std::nullopt;
        const int32_t k = static_cast<int32_t>(index_.size());
        index_.insert(name, k);
        Drawing::Node node;
        node.id = name;
        node.line = line;
        drawing_.nodes.push_back(std::move(node));
        return k;
    }

    // a linked to b, or a self-loop counted.
    void link(int32_t a, int32_t b)
    {
        // The node of a self-loop stays in the drawing even if it has no other link. Repeated
        // links are stored again each time.
        if (a == b)
            ++drawing_.selfLoops;
        else
            drawing_.links.push_back({a, b});
    }

private:
    Drawing& drawing_;
    QHash<QString, int32_t> index_;
};

ReadResult refusedAt(qint64 line, const QString& fault)
{
    // A fresh result, so the nodes and links read before the bad row are not handed over with the
    // error.
    ReadResult result;
    result.error = atLine(line, fault);
    return result;
}

const QString TooManyNodes = QStringLiteral("Die Datei enthält zu viele Nodes.");

bool integerName(const QString& name)
{
    bool tooLarge = false;
    // A number too large for int64_t still counts: parseInteger returns nothing for
    // 99999999999999999999 but sets tooLarge, and a name needs only the form of an integer here.
    return parseInteger(name, tooLarge).has_value() || tooLarge;
}

}  // namespace

bool headerRow(const std::vector<TextRow>& rows)
{
    if (rows.empty() || rows.front().fields.size() < 2)
        return false;
    static const QSet<QString> columns = {
        QStringLiteral("source"),     QStringLiteral("target"),     QStringLiteral("from"),
        QStringLiteral("to"),         QStringLiteral("src"),        QStringLiteral("dst"),
        QStringLiteral("dest"),       QStringLiteral("destination"), QStringLiteral("node1"),
        QStringLiteral("node2"),      QStringLiteral("vertex1"),    QStringLiteral("vertex2"),
        QStringLiteral("id1"),        QStringLiteral("id2"),        QStringLiteral("sourcenode"),
        QStringLiteral("targetnode"), QStringLiteral("start"),      QStringLiteral("end"),
        QStringLiteral("head"),       QStringLiteral("tail"),       QStringLiteral("quelle"),
        QStringLiteral("ziel"),       QStringLiteral("von"),        QStringLiteral("nach"),
    };
    // "Source Node", "node_1", "Vertex 1" alike.
    auto column = [](const QString& field) {
        // Lower case letters and digits only, so "Source Node" becomes "sourcenode" and "node_1"
        // becomes "node1", the spellings held in the set.
        QString word;
        for (QChar c : field)
            if (c.isLetterOrNumber())
                word += c.toLower();
        return word;
    };
    const QStringList& first = rows.front().fields;
    // Both fields must be known names; a node that happens to be called "end" does not turn its
    // row into a header by itself.
    if (columns.contains(column(first[0])) && columns.contains(column(first[1])))
        return true;
    // Unknown words need at least one further row to compare with, so a file with the single row
    // "alice bob" is read as a link.
    if (rows.size() < 2 || integerName(first[0]) || integerName(first[1]))
        return false;
    // One row without two integers settles it: "person friend" above "1 2" and "3 4" is a header,
    // but with a further row "x 5" it is a link like the others.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].fields.size() < 2 || !integerName(rows[i].fields[0]) || !integerName(rows[i].fields[1]))
            return false;
    return true;
}

ReadResult readEdgeList(const QString& text)
{
    const std::vector<TextRow> rows = textRows(text, EdgeListComments, true);
    ReadResult result;
    NamedNodes nodes(result.drawing);
    const size_t first = headerRow(rows) ? 1 : 0;
    for (size_t i = first; i < rows.size(); ++i) {
        const TextRow& row = rows[i];
        if (row.fields.size() < 2)
            return refusedAt(row.line, QStringLiteral("Die Zeile nennt nur einen Node (%1); eine Kantenliste nennt "
                                                      "in jeder Zeile zwei.")
                                           .arg(quotedFromFile(row.fields.value(0))));
        for (int k = 0; k < 2; ++k)
            if (row.fields[k].isEmpty())
                return refusedAt(row.line, k == 0 ? QStringLiteral("Der erste Name der Zeile ist leer.")
                                                  : QStringLiteral("Der zweite Name der Zeile ist leer."));
        const std::optional<int32_t> a = nodes.node(row.fields[0], row.line);
        // The second name is looked up only if the first got an index, so the one test of b below
        // covers both.
        const std::optional<int32_t> b = a ? nodes.node(row.fields[1], row.line) : std::nullopt;
        if (!b)
            return refusedAt(row.line, TooManyNodes);
        nodes.link(*a, *b);
    }
    if (result.drawing.nodes.empty())
        return refusedAt(rows.empty() ? 0 : rows.front().line,
                         QStringLiteral("Die Kantenliste enthält keine Kante, nur eine Kopfzeile."));
    result.ok = true;
    return result;
}

ReadResult readSif(const QString& text)
{
    const std::vector<TextRow> rows = textRows(text, SifComments, false);
    ReadResult result;
    NamedNodes nodes(result.drawing);
    for (const TextRow& row : rows) {
        // Two fields are a node and a relation without a partner. One field is a node alone, and
        // three or more name at least one partner.
        if (row.fields.size() == 2)
            return refusedAt(row.line, QStringLiteral("Die Zeile nennt einen Node und eine Beziehung (%1), aber "
                                                      "keinen Partner; SIF schreibt „a Beziehung b“ oder einen "
                                                      "Node allein.")
                                           .arg(quotedFromFile(row.fields[1])));
        for (const QString& field : row.fields)
            if (field.isEmpty())
                return refusedAt(row.line, QStringLiteral("Die Zeile hat ein leeres Feld zwischen zwei Tabulatoren."));
        const std::optional<int32_t> a = nodes.node(row.fields[0], row.line);
        if (!a)
            return refusedAt(row.line, TooManyNodes);
        // Field 1 is the relation and is not kept. "a pp b c" gives the links a to b and a to c;
        // with a single field the loop does not run and only the node remains.
        for (qsizetype k = 2; k < row.fields.size(); ++k) {
            const std::optional<int32_t> b = nodes.node(row.fields[k], row.line);
            if (!b)
                return refusedAt(row.line, TooManyNodes);
            nodes.link(*a, *b);
        }
    }
    if (result.drawing.nodes.empty())
        return refusedAt(0, QStringLiteral("Die SIF-Datei enthält keinen Node."));
    result.ok = true;
    return result;
}

}  // namespace document
