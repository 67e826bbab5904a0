#pragma once
// GraphML as this program and other tools write it: our x, y and size data of any numeric
// type, yEd's and yFiles for Java's y:Geometry, yFiles for HTML's y:RectD, the Wolfram
// Language's VertexCoordinates, with or without the GraphML namespace; and Graph Online's
// shape of it (nodes and edges in wrappers, positionX, positionY, vertex1, vertex2).

#include "networkfile.h"

namespace document {

// `data` is a whole document, already checked for amplifying declarations.
ReadResult readGraphMl(const QByteArray& data);

}  // namespace document
