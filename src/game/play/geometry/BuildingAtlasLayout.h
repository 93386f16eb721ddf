#pragma once

#include "engine/math/Math.h"

namespace dg::atlas {

// The building atlas is a 4 × 4 grid of cells. A facade cell shows 4 bays of 4 m by 4 floors of 3.5 m;
// the building mesh tiles walls with whole and cut cells, so every facade keeps its windows to scale.
inline constexpr int kGrid = 4;
inline constexpr float kBayWidth = 4.0f;
inline constexpr float kFloorHeight = 3.5f;
inline constexpr int kBaysPerCell = 4;
inline constexpr int kFloorsPerCell = 4;
inline constexpr float kCellWidth = kBayWidth * kBaysPerCell;
inline constexpr float kCellHeight = kFloorHeight * kFloorsPerCell;
// Cells 0 ... 9 are office and flat facades, 10 corrugated sheds, 11 hangar and warehouse doors, 12 ... 14
// shop fronts (one tall ground floor across the cell), 15 the roof.
inline constexpr int kFacadeStyles = 10;
inline constexpr int kShedCell = 10;
inline constexpr int kDoorCell = 11;
inline constexpr int kFirstShopCell = 12;
inline constexpr int kShopStyles = 3;
inline constexpr int kRoofCell = 15;
inline constexpr float kShopFloorHeight = 4.5f;

// The cell's rectangle in uv (v grows downwards from the image's top row).
inline Vec4 CellRect(int cell) {
    const float s = 1.0f / kGrid;
    const int col = cell % kGrid, row = cell / kGrid;
    return {col * s, row * s, (col + 1) * s, (row + 1) * s};
}

}  // namespace dg::atlas
