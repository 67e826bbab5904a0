#pragma once
// Graphviz's DOT, read by Graphviz's own library (libcgraph): nodes in the order the library
// creates them, edges in document order, each node's pos (points, taken as pixels) and its
// width and height (inches) where the file gives them.

#include "networkfile.h"

namespace document {

ReadResult readDot(const QByteArray& data);

}  // namespace document
