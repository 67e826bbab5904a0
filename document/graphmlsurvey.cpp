#include "graphmlsurvey.h"

#include <QHash>
#include <QXmlStreamReader>

#include <vector>

namespace document {

namespace {

const QString GraphMlNamespace = QStringLiteral("http://graphml.graphdrawing.org/xmlns");
const QString XsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// The fields this program keeps, by the keys that declare them.
enum class Kept { Cells, Generator, X, Y, Size, Label };

struct OwnKey {
    const char* domain;
    const char* name;
    Kept kept;
};

constexpr OwnKey OwnKeys[] = {
    {"graph", "cells", Kept::Cells}, {"graph", "generator", Kept::Generator}, {"node", "x", Kept::X},
    {"node", "y", Kept::Y},          {"node", "size", Kept::Size},            {"node", "label", Kept::Label},
};

// The key declarations of the versions before the mark, exactly as their writer put them.
struct Declaration {
    QString id, domain, name, type;
    bool operator==(const Declaration&) const = default;
};
const Declaration EarlierKeys[] = {
    {QStringLiteral("d0"), QStringLiteral("graph"), QStringLiteral("cells"), QStringLiteral("string")},
    {QStringLiteral("d1"), QStringLiteral("node"), QStringLiteral("x"), QStringLiteral("int")},
    {QStringLiteral("d2"), QStringLiteral("node"), QStringLiteral("y"), QStringLiteral("int")},
    {QStringLiteral("d3"), QStringLiteral("node"), QStringLiteral("size"), QStringLiteral("int")},
};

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
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                startElement();
                break;
            case QXmlStreamReader::EndElement:
                path_.pop_back();
                break;
            case QXmlStreamReader::Characters:
                // Text belongs to data only; white space between elements is layout.
                if (!xml_.isWhitespace() && (path_.empty() || path_.back() != u"data"))
                    whole_ = false;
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
        if (xml_.hasError())
            return {};
        if (longitude_ && latitude_)
            result_.northUp = true;
        const bool earlier =
            !marked_ && declarations_ == std::vector<Declaration>(std::begin(EarlierKeys), std::end(EarlierKeys));
        result_.writtenHere = marked_ || earlier;
        result_.ownFile = whole_ && result_.writtenHere;
        return result_;
    }

private:
    void startElement()
    {
        const QStringView parent = path_.empty() ? QStringView() : QStringView(path_.back());
        const QString name = xml_.name().toString();
        if (path_.empty())
            namespace_ = xml_.namespaceUri().toString();
        path_.push_back(name);
        const QXmlStreamAttributes attributes = xml_.attributes();
        if (xml_.namespaceUri() != namespace_) {
            whole_ = false;
            return;
        }
        if (parent.isNull() && name == u"graphml") {
            for (const QXmlStreamAttribute& a : attributes)
                if (!(a.namespaceUri() == XsiNamespace && a.name() == u"schemaLocation"))
                    whole_ = false;
        } else if (parent == u"graphml" && name == u"key") {
            key(attributes);
        } else if (parent == u"graphml" && name == u"graph") {
            const QStringView id = attributes.value(QLatin1String("id"));
            if (!onlyAttributes(attributes, {"id", "edgedefault"}) || !(id.isEmpty() || id == u"G") ||
                attributes.value(QLatin1String("edgedefault")) != u"undirected")
                whole_ = false;
        } else if (parent == u"graph" && name == u"node") {
            // Our writer numbers its nodes; other ids would be lost on the way back.
            if (!onlyAttributes(attributes, {"id"}) ||
                attributes.value(QLatin1String("id")) != QStringLiteral("n%1").arg(nodes_))
                whole_ = false;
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
        for (const OwnKey& own : OwnKeys)
            if (declaration.domain == QLatin1String(own.domain) && declaration.name == QLatin1String(own.name)) {
                keys_.insert(declaration.id, {own.kept, declaration.domain});
                return;
            }
        // Another key: data this program does not keep.
        whole_ = false;
    }

    void data(QStringView parent, const QXmlStreamAttributes& attributes)
    {
        const QString id = attributes.value(QLatin1String("key")).toString();
        inCrs_ = parent == u"graph" && crsKeys_.contains(id);
        const auto key = keys_.constFind(id);
        if (!onlyAttributes(attributes, {"key"}) || key == keys_.constEnd() || key->domain != parent) {
            whole_ = false;
            return;
        }
        if (key->kept == Kept::Generator) {
            // Only the whole text is the mark: read it here, the element ends with it.
            const QString text = xml_.readElementText(QXmlStreamReader::IncludeChildElements);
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
    bool whole_ = true;
    int nodes_ = 0;
    GraphMlSurvey result_;
};

}  // namespace

GraphMlSurvey surveyGraphMl(const QByteArray& data)
{
    return Survey(data).run();
}

}  // namespace document
