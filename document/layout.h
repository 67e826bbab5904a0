#pragma once
// A layout for networks whose file gives no positions (igraph, graph-tool, TinkerPop and
// many web exports): Graphviz's neato through libgvc (sfdp for networks of more than 5,000
// nodes, which neato takes minutes for), started from the same regular placement every time, so that the same file gives the same positions, and so the same
// table, on every machine with the same Graphviz.

#include "drawing.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

namespace document {

enum class LayoutOutcome { Done, Failed, Cancelled };

// Called on the caller's thread every tenth of a second while Graphviz works, with the time
// it has taken so far (neato tells no share of its work); false gives up the layout.
using LayoutProgress = std::function<bool(std::chrono::milliseconds elapsed)>;

// Gives every node of `drawing` without a position one, in points, from its links; nodes
// with a position keep it (pinned: Graphviz lays the others out around them). Graphviz runs on a
// thread of its own with a large stack, one layout at a time; the caller only waits, so
// that it can stop waiting. Failed, and why in `error` (German), when Graphviz cannot lay
// it out; Cancelled when `progress` gave up, with `drawing` unchanged (the abandoned layout
// runs to its end unseen: libgvc cannot be stopped, and the next layout waits for it).
// Where a layout starts, and whether it keeps discs apart; the same start gives the same
// positions.
struct LayoutStart {
    // 0: neato's regular start, as for every file; n > 0: a random start drawn from seed n.
    int seed = 0;
    // No disc on another at the sizes given: Graphviz moves overlapping nodes apart.
    bool apart = false;
};

LayoutOutcome layOut(Drawing& drawing, QString& error, const LayoutProgress& progress = {},
                     LayoutStart start = {});

// Each pair of nodes once, without loops: what neato's layout reads of the links, in the
// order of their first appearance. Parallel links leave every position as it is, and
// hundreds of thousands of them between two nodes would overflow libcdt's stack.
std::vector<graph::Nodes::Link> layoutLinks(const std::vector<graph::Nodes::Link>& links);

// Bytes the layout holds at its peak for `nodes` nodes, `pinned` where some have a position:
// neato's stress majorization the distances of all pairs, measured at some 4 bytes a pair;
// sfdp a few kilobytes a node.
uint64_t layoutMemory(uint64_t nodes, bool pinned = false);

// Graphviz keeps global state (its error buffer, its graphs' dictionaries): whatever calls
// libcgraph or libgvc holds this while it does, since an abandoned layout may still run.
std::unique_lock<std::mutex> graphvizTurn();

}  // namespace document
