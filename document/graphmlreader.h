#pragma once
// GraphML as this program and other tools write it: our x, y and size data of any numeric
// type, yEd's and yFiles for Java's y:Geometry, yFiles for HTML's y:RectD, with or without
// the GraphML namespace.

#include "networkfile.h"

namespace document {

// `data` is a whole document, already checked for amplifying declarations.
ReadResult readGraphMl(const QByteArray& data);

}  // namespace document
