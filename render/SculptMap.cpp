// The sculpt map picture: the mapping from coordinates to channels and from grid to pixels.
#include "render/SculptMap.h"

#include <cmath>

namespace coil {

std::uint8_t ChannelFromCoordinate(float c) {
  const double scaled = std::round(127.0 * c + 127.0);
  if (!(scaled > 0.0)) return 0;  // also NaN
  if (scaled > 255.0) return 255;
  return static_cast<std::uint8_t>(scaled);
}

TImage SculptMapImage(const TControlPoints& CP, const TGridSize& grid) {
  TImage image(grid.ProfilePoints, grid.RowCount);
  for (std::int32_t v = 0; v < grid.RowCount; ++v) {
    for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
      std::uint8_t* pixel = image.Pixel(u, v);
      for (int c = 0; c < 3; ++c) pixel[c] = ChannelFromCoordinate(CP[u][v][c]);
    }
  }
  return image;
}

}  // namespace coil
