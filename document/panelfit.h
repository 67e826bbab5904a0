#pragma once
// Fitting a drawing into the drawing panel: other tools' coordinates run into the thousands,
// below zero, or span less than one unit (degrees of a street network). One uniform scale
// and a move, from the file's own coordinates before rounding, so that proportions stay and
// every node's disc lies inside the panel. The window and --fit take the same steps.

#include "drawing.h"

namespace document {

// The drawing panel's client area at its stored size, in which nodes are placed: the panel's
// 500 × 400 pixels less its sunken edge of 2 pixels on every side.
struct PanelSize {
    int width = 496;
    int height = 396;
};

// Whether the drawing shows as it is, at whole pixels: no node's square bounds wholly outside
// the panel (one at the edge sticks out, as the program itself places it there), and no two
// distinct positions rounded onto the same pixel.
bool fitsPanel(const Drawing& drawing, PanelSize panel = {});

// x' = targetX + scale · (x − originX), likewise y: the largest scale that keeps every
// node's disc inside the panel, the drawing centred in the room left. Panel pixels.
struct FitTransform {
    long double scale = 1;
    long double originX = 0, originY = 0;
    long double targetX = 0, targetY = 0;
};

FitTransform fitTransform(const Drawing& drawing, PanelSize panel = {});
// The drawing with every position through `transform`; sizes stay.
Drawing transformed(const Drawing& drawing, const FitTransform& transform);
// transformed(drawing, fitTransform(drawing, panel)).
Drawing fitted(const Drawing& drawing, PanelSize panel = {});

}  // namespace document
