/*
 * Builds one JSON object from the computed figures: the whole network's values at the top level,
 * the two hop histograms as arrays, and an array with one entry for each node. Nothing is
 * calculated here, only converted.
 */
#include "figuresjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace document {

namespace {

QJsonArray histogram(const std::vector<int64_t>& counts)
{
    QJsonArray list;
    // The position in the array carries the meaning, so zero counts are written too. The cast
    // picks the qint64 constructor of QJsonValue, which int64_t alone would leave ambiguous where
    // it is a long.
    for (int64_t c : counts)
        list.append(static_cast<qint64>(c));
    return list;
}

}  // namespace

QByteArray figuresJson(const graph::Figures& f, const std::vector<QString>& labels)
{
    QJsonArray perNode;
    for (const graph::NodeFigures& n : f.perNode) {
        QJsonObject entry{{QStringLiteral("node"), n.node},
                          {QStringLiteral("eccentricity"), n.eccentricity},
                          {QStringLiteral("average_hops_shortest"), n.averageHopsShortest},
                          {QStringLiteral("detours"), static_cast<qint64>(n.detours)}};
        const size_t k = static_cast<size_t>(n.node);
        // Labels are found by node number, not by position in perNode. A list that is shorter or
        // empty is fine: those entries simply have no "label" key.
        if (k < labels.size() && !labels[k].isEmpty())
            entry.insert(QStringLiteral("label"), labels[k]);
        perNode.append(entry);
    }
    // QJsonObject sorts its keys, so the order written here is not the order in the output.
    const QJsonObject object{
        {QStringLiteral("nodes"), f.nodes},
        {QStringLiteral("links"), static_cast<qint64>(f.links)},
        {QStringLiteral("parts"), f.parts},
        {QStringLiteral("pairs"), static_cast<qint64>(f.pairs)},
        {QStringLiteral("reached_pairs"), static_cast<qint64>(f.reachedPairs)},
        {QStringLiteral("unreachable_pairs"), static_cast<qint64>(f.unreachablePairs)},
        {QStringLiteral("average_hops_found"), f.averageHopsFound},
        {QStringLiteral("average_hops_shortest"), f.averageHopsShortest},
        {QStringLiteral("longest_route_found"), f.longestRouteFound},
        {QStringLiteral("diameter"), f.diameter},
        {QStringLiteral("radius"), f.radius},
        {QStringLiteral("detour_pairs"), static_cast<qint64>(f.detourPairs)},
        {QStringLiteral("largest_detour"), f.largestDetour},
        {QStringLiteral("hop_counts_found"), histogram(f.hopCountsFound)},
        {QStringLiteral("hop_counts_shortest"), histogram(f.hopCountsShortest)},
        {QStringLiteral("per_node"), perNode},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

}  // namespace document
