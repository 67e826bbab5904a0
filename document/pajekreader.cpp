/*
 * Reads Pajek text line by line as a state machine. A line starting with * goes to header, which
 * picks the section; any other line goes to the handler of the current section, or is skipped
 * where the section belongs to no network that is read. *Vertices has to come before edges and
 * matrices, because it creates the nodes and sets the count that vertex numbers are checked
 * against. Handlers return false after storing a fault, which ends the reading; otherwise
 * placement settles the positions once all lines are in.
 */
#include "pajekreader.h"

#include "filenumbers.h"
#include "panelfit.h"
#include "xmlinput.h"
#include "graph/analysismemory.h"

#include <QLocale>

#include <optional>

namespace document {

namespace {

// A line's fields: runs of spaces and tabs apart, a field in double quotes may hold them.
QStringList pajekFields(QStringView line)
{
    // 3 "Bad Ems" 0.5 gives three fields, the second without its quotes. A quote counts only at
    // the start of a field, and an empty pair of quotes still makes a field, so later fields keep
    // their index.
    QStringList fields;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i].isSpace())
            ++i;
        if (i >= line.size())
            break;
        if (line[i] == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the line; i then ends one past the
            // size, which the loop condition allows for.
            const qsizetype end = close < 0 ? line.size() : close;
            fields << line.sliced(i + 1, end - i - 1).toString();
            i = end + 1;
        } else {
            const qsizetype start = i;
            while (i < line.size() && !line[i].isSpace())
                ++i;
            fields << line.sliced(start, i - start).toString();
        }
    }
    return fields;
}

class PajekReader {
public:
    ReadResult read(const QString& text);

private:
    enum class Section { Before, Vertices, Edges, Edgeslist, Matrix, Elsewhere, LaterNetwork };

    bool fail(qint64 line, const QString& fault)
    {
        // The first fault is kept. The constant false lets callers report and leave in one
        // statement.
        if (error_.isEmpty())
            error_ = atLine(line, fault);
        return false;
    }
    bool header(const QStringList& fields, qint64 line);
    bool vertices(const QStringList& fields, qint64 line);
    bool vertex(const QStringList& fields, qint64 line);
    bool edges(const QStringList& fields, qint64 line);
    bool matrixRow(const QStringList& fields, qint64 line);
    bool matrixComplete();
    // Field `k` as the number of a vertex 1 … n.
    std::optional<int32_t> vertexNumber(const QStringList& fields, qsizetype k, qint64 line);
    void link(int32_t a, int32_t b);
    void placement();

    Section section_ = Section::Before;
    bool list_ = false;  // *Edgeslist or *Arcslist: a to each of the others
    bool networkSeen_ = false;
    int64_t count_ = -1;  // *Vertices n; -1 before it
    // Per vertex, the line that described it, or 0 while none has; line numbers start at 1, so 0
    // is free for this.
    std::vector<qint64> vertexLines_;
    int64_t matrixRows_ = 0;
    // Where the current *Matrix stands: missing rows have no line of their own to blame.
    qint64 matrixLine_ = 0;
    Drawing drawing_;
    QString error_;
};

ReadResult PajekReader::read(const QString& text)
{
    qint64 number = 0;
    bool ok = true;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        // Counted before blank lines and % comments are skipped, so that faults name the line as
        // an editor shows it.
        ++number;
        const QStringView content = line.trimmed();
        if (content.isEmpty() || content.front() == u'%')
            continue;
        const QStringList fields = pajekFields(content);
        // Elsewhere and LaterNetwork have no branch here: their lines fall through with ok still
        // true and are ignored.
        if (content.front() == u'*')
            ok = header(fields, number);
        else if (section_ == Section::Before)
            ok = fail(number, QStringLiteral("Vor dem ersten Abschnitt (*Vertices) steht %1.")
                                  .arg(quotedFromFile(content)));
        else if (section_ == Section::Vertices)
            ok = vertex(fields, number);
        else if (section_ == Section::Edges || section_ == Section::Edgeslist)
            ok = edges(fields, number);
        else if (section_ == Section::Matrix)
            ok = matrixRow(fields, number);
        if (!ok)
            break;
    }
    // A matrix at the end of the file has no following header to check its row count, so it is
    // checked here.
    ok = ok && matrixComplete();
    if (ok && count_ < 0)
        ok = fail(0, QStringLiteral("Die Pajek-Datei enthält kein *Vertices."));
    if (!ok) {
        ReadResult result;
        result.error = error_;
        return result;
    }
    placement();
    ReadResult result;
    result.ok = true;
    result.drawing = std::move(drawing_);
    return result;
}

bool PajekReader::header(const QStringList& fields, qint64 line)
{
    // Any header ends a matrix. This has to run before section_ and matrixRows_ change, or a
    // matrix with too few rows would go unnoticed.
    if (!matrixComplete())
        return false;
    const QString word = fields.value(0).mid(1).toLower();
    // This state is never left: from the second network on, only further *Network lines matter,
    // and they are just counted.
    if (section_ == Section::LaterNetwork) {
        if (word == u"network")
            ++drawing_.leftOutNetworks;
        return true;
    }
    if (word == u"network") {
        // A project's networks after the first are counted, not read.
        if (networkSeen_ || count_ >= 0) {
            section_ = Section::LaterNetwork;
            ++drawing_.leftOutNetworks;
        }
        networkSeen_ = true;
        return true;
    }
    // A project's partitions, vectors and permutations belong to no network's drawing.
    if (word == u"partition" || word == u"vector" || word == u"permutation" || word == u"cluster" ||
        word == u"hierarchy") {
        section_ = Section::Elsewhere;
        return true;
    }
    // A partition or vector brings its own *Vertices line; after the network's, vertices would
    // refuse it as a second one.
    if (section_ == Section::Elsewhere)
        return true;
    if (word == u"vertices" || word == u"nodes")
        return vertices(fields, line);
    const bool edgeSection = word == u"edges" || word == u"arcs";
    const bool listSection = word == u"edgeslist" || word == u"arcslist";
    if (!edgeSection && !listSection && word != u"matrix")
        return fail(line, QStringLiteral("Pajek kennt keinen Abschnitt %1.").arg(quotedFromFile(fields.value(0))));
    if (count_ < 0)
        return fail(line, QStringLiteral("%1 steht vor *Vertices; Pajek nennt zuerst die Zahl der Vertices.")
                              .arg(quotedFromFile(fields.value(0))));
    // Arcs and edges share a section, so an arc's direction has no meaning of its own here; it
    // shows only in the order of the link's two ends.
    section_ = word == u"matrix" ? Section::Matrix : edgeSection ? Section::Edges : Section::Edgeslist;
    list_ = listSection;
    // Each *Matrix counts its rows from zero, also when one follows another.
    matrixRows_ = 0;
    matrixLine_ = line;
    return true;
}

bool PajekReader::vertices(const QStringList& fields, qint64 line)
{
    if (count_ >= 0)
        return fail(line, QStringLiteral("Ein zweites *Vertices im selben Netz."));
    bool tooLarge = false;
    const std::optional<int64_t> n = parseInteger(fields.value(1), tooLarge);
    // Comes before the checks on n, so that a missing count is reported as missing and not as an
    // invalid number.
    if (fields.size() < 2)
        return fail(line, QStringLiteral("Nach *Vertices fehlt die Zahl der Vertices."));
    if (!tooLarge && (!n || *n < 0))
        return fail(line, QStringLiteral("Die Zahl der Vertices ist keine Zahl: %1.").arg(quotedFromFile(fields[1])));
    // tooLarge is tested first because n may hold no value then. The bound is that of the int32_t
    // indices used for links.
    if (tooLarge || *n > INT32_MAX)
        return fail(line, QStringLiteral("Die Datei nennt %1 Vertices; so viele fasst kein Netz.")
                              .arg(quotedFromFile(fields[1])));
    // Nodes are made for the count, lines or not: before that, whether they can be analysed.
    const QString tooMany = analysisTooLarge(static_cast<int32_t>(*n), graph::usableMemory(), 0, true);
    if (!tooMany.isEmpty())
        return fail(line, tooMany);
    count_ = *n;
    drawing_.nodes.resize(static_cast<size_t>(count_));
    for (int64_t k = 0; k < count_; ++k) {
        // Vertices without a line of their own are valid and keep what is set here: their number
        // as id, the line of *Vertices, no label and no position.
        drawing_.nodes[static_cast<size_t>(k)].id = QString::number(k + 1);
        drawing_.nodes[static_cast<size_t>(k)].line = line;
    }
    vertexLines_.assign(static_cast<size_t>(count_), 0);
    section_ = Section::Vertices;
    return true;
}

std::optional<int32_t> PajekReader::vertexNumber(const QStringList& fields, qsizetype k, qint64 line)
{
    // Turns the file's numbering from 1 into an index from 0: after *Vertices 5, field 5 gives 4,
    // while 0 and 6 are refused. The caller makes sure that field k exists.
    bool tooLarge = false;
    const std::optional<int64_t> n = parseInteger(fields[k], tooLarge);
    if (!n && !tooLarge) {
        fail(line, QStringLiteral("Die Nummer eines Vertex ist keine Zahl: %1.").arg(quotedFromFile(fields[k])));
        return std::nullopt;
    }
    if (tooLarge || *n < 1 || *n > count_) {
        fail(line, QStringLiteral("Vertex %1 gibt es nicht: *Vertices nennt %2.")
                       .arg(quotedFromFile(fields[k]))
                       .arg(count_));
        return std::nullopt;
    }
    return static_cast<int32_t>(*n - 1);
}

bool PajekReader::vertex(const QStringList& fields, qint64 line)
{
    const std::optional<int32_t> k = vertexNumber(fields, 0, line);
    if (!k)
        return false;
    // A reference into the vector, so the assignment below marks the vertex as described.
    qint64& seen = vertexLines_[static_cast<size_t>(*k)];
    if (seen > 0)
        return fail(line, QStringLiteral("Vertex %1 steht zum zweiten Mal (zuerst in Zeile %2).").arg(*k + 1).arg(seen));
    seen = line;
    Drawing::Node& node = drawing_.nodes[static_cast<size_t>(*k)];
    node.line = line;
    node.label = fields.value(1);
    // Coordinates follow the label; a word there is an attribute (a shape, "ic Red").
    if (fields.size() > 2 && parseNumber(fields[2])) {
        // In 2 "Ulm" 0.25 0.5 0.5 the fields at 2 and 3 are x and y, and the third coordinate is
        // ignored. Once x is a number, y has to be one too; 2 "Ulm" box is fine and leaves the
        // vertex unplaced.
        const std::optional<double> y = fields.size() > 3 ? parseNumber(fields[3]) : std::nullopt;
        if (!y)
            return fail(line, fields.size() > 3 ? QStringLiteral("Die y-Koordinate von Vertex %1 ist keine Zahl: %2.")
                                                      .arg(*k + 1)
                                                      .arg(quotedFromFile(fields[3]))
                                                : QStringLiteral("Vertex %1 hat eine x-Koordinate, aber keine "
                                                                 "y-Koordinate.")
                                                      .arg(*k + 1));
        node.x = *parseNumber(fields[2]);
        node.y = *y;
        node.placed = true;
    }
    return true;
}

void PajekReader::link(int32_t a, int32_t b)
{
    // Loops are only counted, for the note shown on opening. Repeated links are kept: 1 2 and 2 1
    // give two entries.
    if (a == b)
        ++drawing_.selfLoops;
    else
        drawing_.links.push_back({a, b});
}

bool PajekReader::edges(const QStringList& fields, qint64 line)
{
    if (fields.size() < 2)
        return fail(line, QStringLiteral("Die Zeile nennt nur einen Vertex; eine Kante verbindet zwei."));
    const std::optional<int32_t> a = vertexNumber(fields, 0, line);
    if (!a)
        return false;
    // A list: every further field a vertex; an edge: the rest are its weight and attributes.
    const qsizetype last = list_ ? fields.size() - 1 : 1;
    // 1 2 3 under *Edgeslist gives the links 0-1 and 0-2; under *Edges it gives only 0-1, with 3
    // taken as the weight and not checked as a vertex.
    for (qsizetype k = 1; k <= last; ++k) {
        const std::optional<int32_t> b = vertexNumber(fields, k, line);
        if (!b)
            return false;
        link(*a, *b);
    }
    return true;
}

bool PajekReader::matrixRow(const QStringList& fields, qint64 line)
{
    // Tested before the row is used, since its index becomes a node index and has to stay below
    // count_.
    if (matrixRows_ >= count_)
        return fail(line, QStringLiteral("Die Matrix hat mehr als %1 Zeilen; sie ist nicht quadratisch (*Vertices "
                                         "nennt %1).")
                              .arg(count_));
    if (fields.size() != count_)
        return fail(line, QStringLiteral("Die Zeile der Matrix hat %1 Zahlen statt %2; die Matrix ist nicht "
                                         "quadratisch.")
                              .arg(fields.size())
                              .arg(count_));
    // The row number is the first end of its links, the column the second. With three vertices, a
    // second row 0 1 1 has a = 1: column 1 counts as a loop, column 2 gives the link 1-2.
    const int32_t a = static_cast<int32_t>(matrixRows_++);
    for (qsizetype k = 0; k < fields.size(); ++k) {
        const std::optional<double> value = parseNumber(fields[k]);
        if (!value)
            return fail(line, QStringLiteral("Der Eintrag %1 der Matrix ist keine Zahl: %2.")
                                  .arg(k + 1)
                                  .arg(quotedFromFile(fields[k])));
        // Only zero or not zero matters; the value is dropped. A symmetric matrix gives each
        // connection twice, once from either row.
        if (*value != 0)
            link(a, static_cast<int32_t>(k));
    }
    return true;
}

bool PajekReader::matrixComplete()
{
    // With *Vertices 0 a matrix without rows is complete, as both numbers are 0.
    if (section_ != Section::Matrix || matrixRows_ == count_)
        return true;
    return fail(matrixLine_, QStringLiteral("Die Matrix hat %1 Zeilen statt %2; sie ist nicht quadratisch.")
                                 .arg(matrixRows_)
                                 .arg(count_));
}

void PajekReader::placement()
{
    // Pajek writes every vertex at one place (0 0 0.5) when it has no layout.
    std::optional<std::pair<double, double>> first;
    // Becomes true once two placed vertices differ in x or y. A single placed vertex, or several
    // all at 0.5 0.5, leaves it false, and the whole network then counts as having no positions.
    bool apart = false;
    for (const Drawing::Node& node : drawing_.nodes) {
        if (!node.placed)
            continue;
        if (!first)
            first = std::pair{node.x, node.y};
        else if (node.x != first->first || node.y != first->second)
            apart = true;
    }
    const PanelSize panel;
    for (Drawing::Node& node : drawing_.nodes) {
        if (!apart)
            node.placed = false;
        // Pajek's unit square, y downward, spans its drawing area as the panel does ours.
        node.x = node.placed ? node.x * panel.width : 0.0;
        // 0.5 becomes half the panel's height. Unplaced nodes get 0, so that no coordinates from
        // the file linger in them.
        node.y = node.placed ? node.y * panel.height : 0.0;
    }
    drawing_.idsAreNames = true;
}

}  // namespace

ReadResult readPajek(const QString& text)
{
    // A new reader for each text, because section, count and fault are never reset.
    return PajekReader().read(text);
}

}  // namespace document
