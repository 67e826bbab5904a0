#pragma once
// A layout for networks whose file gives no positions (igraph, graph-tool, TinkerPop and
// many web exports): Graphviz's neato through libgvc, started from the same regular
// placement every time, so that the same file gives the same positions, and so the same
// table, on every machine with the same Graphviz.

#include "drawing.h"

#include <QString>

namespace document {

// Gives every node of `drawing` without a position one, in points, from its links; nodes
// with a position keep it (pinned: Graphviz lays the others out around them). False, and
// why in `error` (German), when Graphviz cannot lay it out.
bool layOut(Drawing& drawing, QString& error);

}  // namespace document
