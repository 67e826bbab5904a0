#pragma once
// Nodes by the ids a file gives them, and the file's edges as links between them: the
// same rules in every format (an id once, edges to known nodes only, links in document
// order, an edge from a node to itself left out and counted).

#include "graph/nodegraph.h"

#include <QHash>
#include <QString>

#include <vector>

namespace document {

struct EdgeRef {
    QString source;
    QString target;
    qint64 line = 0;
};

class NodeIds {
public:
    // The next node gets `id`; empty, or why not (the id is taken, too many nodes).
    QString add(const QString& id);
    // The edges as links, in their order, those of a node with itself counted in `selfLoops`
    // instead; empty, or why not, and the edge's line in `line`.
    QString links(const std::vector<EdgeRef>& edges, std::vector<graph::Nodes::Link>& links, int64_t& selfLoops,
                  qint64& line) const;

private:
    QHash<QString, int32_t> index_;
};

}  // namespace document
