#pragma once
// How much memory an analysis needs, and how much this program may have: a network too
// large is refused before anything is made of it, rather than ending in an allocation
// that fails halfway.

#include <cstdint>

namespace graph {

// Bytes the analysis of `nodes` nodes needs at its peak: a text per pair of nodes in the
// table, every node's Results and the hop counts held until their row is built, the table
// as CSV beside it on the command line, and per node its search state in every searching
// thread and its widget in the window, and per link its entry in both nodes' Edges and its
// copies in the file's drawing and the network read. Grows with the table, nodes squared.
uint64_t analysisMemory(int32_t nodes, uint64_t links = 0);

// Bytes this process may use: the machine's physical memory, or less where the address
// space or data limit (ulimit -v, ulimit -d) or the control group's memory.max says so.
uint64_t usableMemory();

}  // namespace graph
