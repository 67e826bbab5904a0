#pragma once
// Pajek's networks (.net) and projects (.paj) as Pajek, NetworkX and igraph write them:
// `*Vertices n` and its lines `id "label" x y [z] [attributes]`, then `*Edges`, `*Arcs`
// (`a b [weight] [attributes]`), `*Edgeslist`, `*Arcslist` (`a b c …`) and `*Matrix` (n rows
// of n numbers, a nonzero entry a link), in any order; `%` starts a comment line. Nodes in
// id order; every edge and arc one link, in document order. A project's first network is
// read and the others counted.

#include "networkfile.h"

namespace document {

ReadResult readPajek(const QString& text);

}  // namespace document
