/*
 * Walks a GraphML document once, token by token, and answers three questions about it: who wrote
 * it, whether a rewrite would lose anything, and whether y grows northwards. The stack of open
 * element names tells each start tag its parent, which decides the rule the tag is held to. Key
 * declarations fill lookup tables that later data elements are checked against, so a key has to
 * come before the data that use it. Deviations clear one shared flag while the walk goes on,
 * because the answers about the writer and the y axis do not depend on it.
 */
#include "graphmlsurvey.h"

#include "graphmlvocabulary.h"

#include <QHash>
#include <QXmlStreamReader>

#include <vector>

namespace document {

namespace {

const QString& GraphMlNamespace = graphml::Namespace;
const QString& XsiNamespace = graphml::XsiNamespace;

// The fields this program keeps, by the keys that declare them.
using Kept = graphml::Field;

// The key declarations of the versions before the mark, exactly as their writer put them.
struct Declaration {
    QString id, domain, name, type;
    bool operator==(const Declaration&) const = default;
};

// Takes the first four rows of the key table, d0 to d3. Reordering those rows, or inserting one
// before them, would stop files without a mark from being recognised.
std::vector<Declaration> earlierKeys()
{
    std::vector<Declaration> keys;
    for (size_t k = 0; k < graphml::EarlierKeyCount; ++k) {
        const graphml::Key& key = graphml::Keys[k];
        keys.push_back({QLatin1String(key.id), QLatin1String(key.domain), QLatin1String(key.name), QLatin1String(key.type)});
    }
    return keys;
}

// Having no attributes passes. A namespaced attribute fails even if its local name is allowed,
// since the list means plain attributes.
bool onlyAttributes(const QXmlStreamAttributes& attributes, std::initializer_list<const char*> allowed)
{
    for (const QXmlStreamAttribute& a : attributes) {
        bool known = false;
        for (const char* name : allowed)
            known = known || (a.namespaceUri().isEmpty() && a.name() == QLatin1String(name));
        if (!known)
            return false;
    }
    return true;
}

class Survey {
public:
    explicit Survey(const QByteArray& data) : xml_(data) {}

    GraphMlSurvey run()
    {
        // atEnd also turns true on a parse error, so malformed input ends the loop and is sorted
        // out after it.
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                startElement();
                break;
            case QXmlStreamReader::EndElement:
                // Each start tag pushed one name, empty elements included, so the stack cannot be
                // empty here. The generator's end tag does not arrive here; data() consumes it and
                // pops for itself.
                path_.pop_back();
                break;
            case QXmlStreamReader::Characters:
                // Text belongs to data only; white space between elements is layout.
                if (!xml_.isWhitespace() && (path_.empty() || path_.back() != u"data"))
                    whole_ = false;
                // White space alone does not name a reference system, so an empty crs leaves
                // northUp as it was.
                if (inCrs_ && !xml_.isWhitespace())
                    result_.northUp = true;
                break;
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                whole_ = false;
                break;
            default:
                break;
            }
            if (xml_.tokenType() == QXmlStreamReader::EndElement)
                inCrs_ = false;
        }
        // Answers gathered before the error are dropped: the default result claims neither
        // authorship nor a northward axis.
        if (xml_.hasError())
            return {};
        if (longitude_ && latitude_)
            result_.northUp = true;
        // The comparison covers number, order and all four fields. A fifth key, or d1 declared as
        // double instead of int, makes the file foreign unless it carries the mark.
        const bool earlier =
            !marked_ && declarations_ == earlierKeys();
        result_.writtenHere = marked_ || earlier;
        result_.ownFile = whole_ && result_.writtenHere;
        return result_;
    }

private:
    void startElement()
    {
        // The view outlives the push_back below: if the vector grows, its strings are moved and
        // keep their character buffers.
        const QStringView parent = path_.empty() ? QStringView() : QStringView(path_.back());
        const QString name = xml_.name().toString();
        // The root's namespace is the measure for the whole document, so files without any
        // namespace pass as well.
        if (path_.empty())
            namespace_ = xml_.namespaceUri().toString();
        path_.push_back(name);
        const QXmlStreamAttributes attributes = xml_.attributes();
        // The name is already on the stack at this point, so returning early still leaves the
        // matching end tag something to pop.
        if (xml_.namespaceUri() != namespace_) {
            whole_ = false;
            return;
        }
        if (parent.isNull() && name == u"graphml") {
            // The reader reports xmlns declarations separately from attributes, so they do not
            // count against the root.
            for (const QXmlStreamAttribute& a : attributes)
                if (!(a.namespaceUri() == XsiNamespace && a.name() == u"schemaLocation"))
                    whole_ = false;
        } else if (parent == u"graphml" && name == u"key") {
            key(attributes);
        } else if (parent == u"graphml" && name == u"graph") {
            // A missing id is accepted, but edgedefault has to be present. A graph nested in a
            // node has another parent and falls through to the last branch.
            const QStringView id = attributes.value(QLatin1String("id"));
            if (!onlyAttributes(attributes, {"id", "edgedefault"}) || !(id.isEmpty() || id == u"G") ||
                attributes.value(QLatin1String("edgedefault")) != u"undirected")
                whole_ = false;
        } else if (parent == u"graph" && name == u"node") {
            // Our writer numbers its nodes; other ids would be lost on the way back.
            if (!onlyAttributes(attributes, {"id"}) ||
                attributes.value(QLatin1String("id")) != QStringLiteral("n%1").arg(nodes_))
                whole_ = false;
            // Counts on after a mismatch too. With ids n0, n2 the second node is compared with n1
            // and fails.
            ++nodes_;
        } else if (parent == u"graph" && name == u"edge") {
            const QStringView directed = attributes.value(QLatin1String("directed"));
            if (!onlyAttributes(attributes, {"source", "target", "directed"}) ||
                !(directed.isEmpty() || directed == u"false"))
                whole_ = false;
        } else if ((parent == u"graph" || parent == u"node") && name == u"data") {
            data(parent, attributes);
        } else {
            whole_ = false;
        }
    }

    void key(const QXmlStreamAttributes& attributes)
    {
        const Declaration declaration{attributes.value(QLatin1String("id")).toString(),
                                      attributes.value(QLatin1String("for")).toString(),
                                      attributes.value(QLatin1String("attr.name")).toString(),
                                      attributes.value(QLatin1String("attr.type")).toString()};
        // Recorded before any check, so that unknown keys also take part in the comparison with
        // the earlier version's list.
        declarations_.push_back(declaration);
        if (declaration.domain == u"graph" && declaration.name == u"crs")
            crsKeys_.insert(declaration.id, true);
        if (declaration.domain == u"node" && (declaration.name == u"lon" || declaration.name == u"longitude"))
            longitude_ = true;
        if (declaration.domain == u"node" && (declaration.name == u"lat" || declaration.name == u"latitude"))
            latitude_ = true;
        if (!onlyAttributes(attributes, {"id", "for", "attr.name", "attr.type"})) {
            whole_ = false;
            return;
        }
        // Matched by domain and name, not by id or type: a key k7 for node x is stored under k7,
        // and data naming k7 are then found.
        for (const graphml::Key& own : graphml::Keys)
            if (declaration.domain == QLatin1String(own.domain) && declaration.name == QLatin1String(own.name)) {
                keys_.insert(declaration.id, {own.field, declaration.domain});
                return;
            }
        // Another key: data this program does not keep.
        whole_ = false;
    }

    void data(QStringView parent, const QXmlStreamAttributes& attributes)
    {
        const QString id = attributes.value(QLatin1String("key")).toString();
        // Set before the checks below, which reject crs as a key not kept; its text still has to
        // be seen by run().
        inCrs_ = parent == u"graph" && crsKeys_.contains(id);
        const auto key = keys_.constFind(id);
        // The end test has to precede the dereference. The domain test catches a node key used
        // directly under graph, or the reverse.
        if (!onlyAttributes(attributes, {"key"}) || key == keys_.constEnd() || key->domain != parent) {
            whole_ = false;
            return;
        }
        if (key->kept == Kept::Generator) {
            // Only the whole text is the mark: read it here, the element ends with it.
            const QString text = xml_.readElementText(QXmlStreamReader::IncludeChildElements);
            // readElementText stops on the end tag it has consumed, so run() gets no token for it
            // and the name pushed by startElement() has to go here.
            path_.pop_back();
            if (text == GeneratorMark)
                marked_ = true;
            else
                whole_ = false;
        }
    }

    struct KeyUse {
        Kept kept;
        QString domain;
    };

    QXmlStreamReader xml_;
    QString namespace_;
    std::vector<QString> path_;  // the open elements' local names
    std::vector<Declaration> declarations_;
    QHash<QString, KeyUse> keys_;  // our keys by id
    QHash<QString, bool> crsKeys_;
    bool inCrs_ = false;
    bool longitude_ = false, latitude_ = false;
    bool marked_ = false;
    // Starts true and is only ever cleared, so a single deviation is final.
    bool whole_ = true;
    int nodes_ = 0;
    GraphMlSurvey result_;
};

}  // namespace

// Each call builds a fresh Survey, because run() uses up the reader and its state.
GraphMlSurvey surveyGraphMl(const QByteArray& data)
{
    return Survey(data).run();
}

}  // namespace document
