#pragma once
// GEXF, Gephi's own format (1.1 to 1.3): nodes and edges in document order, each node's
// viz:position (x, y) and viz:size.

#include "networkfile.h"

namespace document {

// `data` is a whole document, already checked for amplifying declarations.
ReadResult readGexf(const QByteArray& data);

}  // namespace document
