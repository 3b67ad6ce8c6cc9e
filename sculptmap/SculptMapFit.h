// What a sculpt map cannot hold of a grid: the points that its channels flatten onto the faces of
// the map's cube. (Whether the viewer shows the map at all is its levels' fact: TLevelMesh.)
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "coil/CoilSettings.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

/// The largest diameter plus width, at each end, whose coil the map holds whole: the tube reaches
/// (diameter + width) / 2 steps from the axis, and a channel holds no less than -1 (-127 steps)
/// on x and y. The heights never flatten: the generator keeps the tube within the range of z.
inline constexpr std::int32_t kLargestDiameterPlusWidth = 254;

/// How the map of a grid (SculptMapImage) holds it.
struct TSculptMapFit {
  std::int32_t points = 0;              // the grid's points, ProfilePoints x RowCount
  std::int32_t flattenedPoints = 0;     // with a coordinate outside what a channel holds
  std::array<double, 3> flattenedBy{};  // on x, y, z: the most a point is moved, in steps of 1/127
  std::vector<bool> flattened;          // whether point u of row v is: index u * RowCount + v

  bool Flattens() const { return flattenedPoints > 0; }
  bool IsFlattened(std::int32_t u, std::int32_t v, const TGridSize& grid) const {
    return flattened[static_cast<std::size_t>(u) * grid.RowCount + v];
  }
};

/// The fit of the map of points 0 .. ProfilePoints - 1 of rows 0 .. RowCount - 1 of `CP`.
TSculptMapFit SculptMapFit(const TControlPoints& CP, const TGridSize& grid);

}  // namespace coil
