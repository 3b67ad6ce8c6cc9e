// What a sculpt map cannot hold of a grid: the points that its channels flatten onto the faces of
// the map's cube, and a surface too small for the viewer to show.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "coil/CoilSettings.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

/// The smallest and the largest surface area, in the map's units, that the viewer shows as they
/// are; beyond either it shows its placeholder sphere.
inline constexpr double kViewerSmallestArea = 0.002;
inline constexpr double kViewerLargestArea = 384.0;
inline bool ViewerShowsPlaceholder(double area) {
  return area < kViewerSmallestArea || area > kViewerLargestArea;
}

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
  double area = 0;  // of the surface that the viewer builds at full detail, in the map's units

  bool Flattens() const { return flattenedPoints > 0; }
  bool ShownAsPlaceholder() const { return ViewerShowsPlaceholder(area); }
  bool IsFlattened(std::int32_t u, std::int32_t v, const TGridSize& grid) const {
    return flattened[static_cast<std::size_t>(u) * grid.RowCount + v];
  }
};

/// The fit of the map of points 0 .. ProfilePoints - 1 of rows 0 .. RowCount - 1 of `CP`.
TSculptMapFit SculptMapFit(const TControlPoints& CP, const TGridSize& grid);

/// The axes that the map flattens, as "x", "x, y" or "x, y, z"; "" when it flattens none.
std::string FlattenedAxes(const TSculptMapFit& fit);

/// One line for the user, without the program's name: what the map flattens, and by how much.
std::string DescribeFlattening(const TSculptMapFit& fit);
/// One line for the user, without the program's name: that the viewer will not show the map.
std::string DescribeSmallArea(const TSculptMapFit& fit);

}  // namespace coil
