#pragma once
// What a GraphML file holds beyond the network a reader takes from it: whether this program
// wrote it and would write back every byte of meaning it holds (so Save may replace it), and
// whether its y axis runs north, as a geographic network's does.

#include <QByteArray>
#include <QString>

namespace document {

// The graph data our writer puts into every file it writes, so that our own files are told
// by their content, whatever their name.
inline const QString GeneratorKeyName = QStringLiteral("generator");
inline const QString GeneratorMark = QStringLiteral("Erreichbarkeitsanalyse");

struct GraphMlSurvey {
    // Written by this program: its mark, or the keys of an earlier version and no others.
    bool writtenHere = false;
    // Written by this program (its mark, or the keys of an earlier version and nothing
    // else) and holding nothing it does not keep: no other keys, labels or shapes, no
    // nested or directed graph, no comments, ids as the writer gives them.
    bool ownFile = false;
    // The graph names a coordinate reference system (OSMnx's crs) or its nodes give
    // longitude and latitude: y grows northwards.
    bool northUp = false;
};

// `data` has been read as GraphML without a fault.
GraphMlSurvey surveyGraphMl(const QByteArray& data);

}  // namespace document
