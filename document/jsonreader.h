#pragma once
// JSON as graph tools write it, read with QJsonDocument: Cytoscape.js's `elements`
// (Cytoscape's .cyjs: nodes' `data.id`, `data.name`, `position`, y downward; edges'
// `data.source` and `data.target`; or one array of both, edges told by `data.source`), and
// Gephi's and graphology's `nodes` (`key` or `id`, `attributes.x`, `.y`, `.size`, `.label`,
// y upward) with `edges` (`source`, `target`). Other graph JSON is refused by its name.

#include "networkfile.h"

namespace document {

ReadResult readJson(const QByteArray& data);

}  // namespace document
