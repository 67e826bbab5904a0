#pragma once
// Flow strength of a link: the product of the two node sizes over the distance of their
// centres, so that big nodes close together get thick lines.

#include "nodegraph.h"

namespace graph {

// Measures `edge` anew from the stored centres of its two nodes, refreshes Length and,
// unless the length is 0, Strength (extended-precision quotient stored as a double).
// Returns the pen width the link is drawn with: round(Strength) + 1.
int32_t RefreshFlow(TEdge& edge, const NodeRecord& from, const NodeRecord& to);

}  // namespace graph
