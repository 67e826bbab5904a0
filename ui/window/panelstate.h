#pragma once
// The values the window's handlers keep between events, for the window's lifetime: the
// cell grid's size, the pointer's last place over it, and the drag of a node under way.

#include <cstdint>

struct PanelState {
    int GridColumns = 0;
    int GridRows = 0;
    int CellCounter = 0;
    // The pointer's last place over the grid, in panel coordinates: where a new node goes.
    int LastX = 0;
    int LastY = 0;
    // A press on a node started a drag, from node DragSource.
    bool Dragging = false;
    int32_t DragSource = 0;
};
