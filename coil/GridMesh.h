// The grid as a surface: one quad per cell, its corners in the order that winds it outwards, the
// two triangles that the closed mesh cuts it into, and the volume that they enclose.
#pragma once

#include <array>
#include <cstdint>

#include "coil/CoilSettings.h"
#include "sculpt/uSculptedPrim.h"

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

/// The two triangles of cell (u, v), each counter-clockwise from outside: cut along the diagonal
/// from (u, v) to (u + 1, v + 1) where u + v is even and across the other way where it is odd.
std::array<std::array<TGridPoint, 3>, 2> CellTriangles(std::int32_t u, std::int32_t v);

/// The volume that the CellTriangles of points 0 .. ProfilePoints - 1 of rows 0 .. RowCount - 1
/// of `CP` enclose, positive when they are wound outwards, in double precision: what the closed
/// mesh of those points encloses.
double GridVolume(const TControlPoints& CP, const TGridSize& grid);

/// Whether a volume is none worth the name beside the largest extent of what encloses it: less
/// than a millionth of that extent's cube (a flat or empty surface).
bool IsNoVolume(double volume, double extent);

}  // namespace coil
