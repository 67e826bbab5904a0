#pragma once
// GML as Gephi, igraph, yEd and Cytoscape write it: `graph [ node [ id … graphics [ x … y …
// w … h … ] ] edge [ source … target … ] ]`, read by a small tokenizer of its own (Qt has
// none, and Graphviz reads DOT only).

#include "networkfile.h"

namespace document {

ReadResult readGml(const QByteArray& data);

}  // namespace document
