// SculptMapFit: each coordinate against the range of a channel.
#include "sculptmap/SculptMapFit.h"

#include <algorithm>
#include <cmath>

namespace coil {
namespace {

// How far coordinate c lies outside the range that a channel holds, -1 .. 128 / 127, in steps of
// 1/127: how far the map moves it onto the face of its cube.
double Beyond(float c) {
  const double steps = 127.0 * c + 127.0;
  if (steps < 0) return -steps;
  if (steps > 255) return steps - 255;
  return 0;  // NaN too: it is no coordinate of a coil
}

}  // namespace

TSculptMapFit SculptMapFit(const TControlPoints& CP, const TGridSize& grid) {
  TSculptMapFit fit;
  fit.points = grid.ProfilePoints * grid.RowCount;
  fit.flattened.assign(static_cast<std::size_t>(fit.points), false);
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      bool flattened = false;
      for (int c = 0; c < 3; ++c) {
        const double beyond = Beyond(CP[u][v][c]);
        if (beyond > 0) flattened = true;
        fit.flattenedBy[c] = std::max(fit.flattenedBy[c], beyond);
      }
      fit.flattened[static_cast<std::size_t>(u) * grid.RowCount + v] = flattened;
      fit.flattenedPoints += flattened ? 1 : 0;
    }
  }
  return fit;
}

}  // namespace coil
