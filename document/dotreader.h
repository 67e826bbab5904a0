#pragma once
// Graphviz's DOT, read by Graphviz's own library (libcgraph): nodes in the order the library
// creates them, edges in document order, each node's pos (points, taken as pixels) and its
// width and height (inches) where the file gives them.

#include "networkfile.h"

namespace document {

ReadResult readDot(const QByteArray& data);

// The refusal of a text with a graph after the first, named by libcgraph's name for it
// (empty or null for a graph without a name).
QString secondGraphFault(const char* name);

}  // namespace document
