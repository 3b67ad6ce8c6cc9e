// The grid as a surface: one quad per cell, its corners in the order that winds it outwards.
#pragma once

#include <array>
#include <cstdint>

#include "coil/CoilSettings.h"

namespace coil {

/// A control point's place in the grid: u around the tube, v along it.
struct TGridPoint {
  std::int32_t u;
  std::int32_t v;
  bool operator==(const TGridPoint&) const = default;
};

/// The corners of cell (u, v), 0 <= u < ProfilePoints - 1 and 0 <= v < RowCount - 1,
/// counter-clockwise as seen from outside the tube, for either winding direction of the coil.
std::array<TGridPoint, 4> CellCorners(std::int32_t u, std::int32_t v);

/// Cells that close the tube's ends (the two cells next to each end row) rather than its side.
bool IsCapCell(std::int32_t v, const TGridSize& grid);

}  // namespace coil
