#pragma once
// The shading values of the drawing panel's cells, as the gestures keep them and a network
// file holds them.

#include <cstdint>

namespace document {

constexpr int CellCount = 500;          // 25 columns by 20 rows, row by row
constexpr int32_t CellMinValue = 0;     // the darkest shading
constexpr int32_t CellMaxValue = 255;
constexpr int32_t CellStartValue = 255; // a cell never shaded

}  // namespace document
