#pragma once
// Copies of a network for analysing it on another thread while the original goes on
// being edited, and the way back for what the analysis left. Nodes are matched by index.

#include "nodegraph.h"
#include "pathsearch.h"

namespace graph {

// Makes `to` a copy of `from`: every node's bounds, centre and search fields, the links in
// the order they were made (so every Edges has the same order and entries), Results too.
void copyNetwork(const Nodes& from, Nodes& to);

// What an analysis of `from` left (every node's Results and search fields, the search's
// start, target, lists and PathFound) goes onto `to`, a network with the same nodes by
// index; references into `from` become references to the nodes of `to` at the same index.
void copyAnalysisState(const Nodes& from, const PathSearch& fromSearch, Nodes& to, PathSearch& toSearch);

}  // namespace graph
