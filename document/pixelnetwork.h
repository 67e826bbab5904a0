#pragma once
// A drawing at whole pixels, the network the window shows and the analysis takes: each
// centre rounded to the nearest pixel, halves to even (std::nearbyint), as everywhere in
// the program; each size likewise and brought into the sizes a node may have.

#include "drawing.h"
#include "networkfile.h"

#include <QString>

#include <cstdint>

namespace document {

// Nearest, halves to even, then into MinimumSize … MaximumSize: other tools' sizes
// (Gephi's 4 … 100, yEd's boxes) are brought into range instead of refused.
int32_t pixelSize(double size);
// Nearest, halves to even, or nullopt beyond CoordinateLimit.
std::optional<int32_t> pixelCoordinate(double value);

struct PixelResult {
    bool ok = false;
    Network network;
    QString error;  // German: the first node beyond the coordinate limit, with its line
    // The fault is a position beyond CoordinateLimit, which a fit into the panel would read:
    // the caller names its own way to ask for one.
    bool beyondLimit = false;
};

PixelResult atPixels(const Drawing& drawing);

// A network of our own as a drawing, for fitting the one the window shows.
Drawing asDrawing(const Network& network);

}  // namespace document
