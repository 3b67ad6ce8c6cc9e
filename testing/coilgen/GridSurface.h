// The grid's surface as the consumers' coordinates put it, and how far a point lies from it: the
// geometry of the tests of the sculpt map, compiled with the build's optimisation, for it is most
// of their running time.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "coil/CoilSettings.h"
#include "testing/coilgen/SculptConsumer.h"

namespace coil {

// The grid as the consumer's coordinates put it: coordinate c is on the map as channel
// 127 c + 127, which decodes to that over 255, less a half.
class TGridSurface {
 public:
  TGridSurface(const std::vector<std::array<float, 3>>& points, TGridSize grid);

  const TPoint& At(std::int32_t u, std::int32_t v) const {
    return points_[static_cast<std::size_t>(u) * grid_.RowCount + v];
  }

  /// How far p is from the surface: the cells as bilinear patches, each cut into fine triangles.
  double Distance(const TPoint& p) const;

 private:
  TGridSize grid_;
  std::vector<TPoint> points_;
};

}  // namespace coil
