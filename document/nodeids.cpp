/*
 * Numbers nodes by their ids in the order they are added, then turns edges between ids into links
 * between those numbers, so every add has to come before links.
 */
#include "nodeids.h"

#include "xmlinput.h"

#include <cstdint>

namespace document {

QString NodeIds::add(const QString& id)
{
    if (index_.contains(id))
        return QStringLiteral("Die Node-id %1 kommt doppelt vor.").arg(quotedFromFile(id));
    if (index_.size() >= INT32_MAX)
        return QStringLiteral("Die Datei enthält zu viele Nodes.");
    // The size before the insertion is the new node's index: 0 for the first id, 1 for the second.
    index_.insert(id, static_cast<int32_t>(index_.size()));
    return {};
}

QString NodeIds::links(const std::vector<EdgeRef>& edges, std::vector<graph::Nodes::Link>& links, int64_t& selfLoops,
                       qint64& line) const
{
    links.reserve(links.size() + edges.size());
    for (const EdgeRef& edge : edges) {
        // Set before the lookups, so that on failure it names the edge at fault.
        line = edge.line;
        const auto a = index_.constFind(edge.source);
        const auto b = index_.constFind(edge.target);
        if (a == index_.constEnd() || b == index_.constEnd())
            return QStringLiteral("Die Kante verweist auf den unbekannten Node %1.")
                .arg(quotedFromFile(a == index_.constEnd() ? edge.source : edge.target));
        if (*a == *b)
            ++selfLoops;
        else
            links.push_back({*a, *b});
    }
    return {};
}

}  // namespace document
