#pragma once
// Fitting a drawing into the drawing panel: other tools' coordinates run into the thousands,
// below zero, or span less than one unit (degrees of a street network). One uniform scale
// and a move, from the file's own coordinates before rounding, so that proportions stay and
// every node's disc lies inside the panel; each disc shrinks with the drawing, so discs apart
// in the file stay apart where the panel has room. The window and --fit take the same steps.

#include "drawing.h"
#include "networkfile.h"

#include <cstdint>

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

// x' = targetX + scale · (x − originX), likewise y (with flipY: targetY + scale · (originY − y)):
// the largest scale that keeps every node's disc, at its fitted size, inside the panel, the
// drawing centred in the room left. Panel pixels.
struct FitTransform {
    long double scale = 1;
    long double originX = 0, originY = 0;
    long double targetX = 0, targetY = 0;
    bool flipY = false;  // the drawing's y axis runs upward: fitted upright
};

// A node's size after a fit by `scale`: its size at whole pixels times the scale, rounded,
// never below MinimumSize and never above the size the file gives it.
int32_t fittedSize(double size, long double scale);

FitTransform fitTransform(const Drawing& drawing, PanelSize panel = {});
// The drawing with every position and size through `transform`.
Drawing transformed(const Drawing& drawing, const FitTransform& transform);
// transformed(drawing, fitTransform(drawing, panel)).
Drawing fitted(const Drawing& drawing, PanelSize panel = {});

// How many discs lie on at least one other, at whole pixels (touching is not lying on).
int64_t overlappingDiscs(const Drawing& drawing);

// Whether opening asks to fit the drawing: a file of this program's own only when it does
// not fit; another tool's also when its y axis runs upward, or when a fit would part at least
// a tenth of its discs (two at the least) from the discs they lie on.
bool asksToFit(const Drawing& drawing, PanelSize panel = {});

}  // namespace document
