// The sculpt map picture: the mapping from coordinates to channels and from grid to pixels.
//
// Why two pixels per cell: a reader builds at most one vertex per 2 x 2 pixels, so a map of
// 2 (P - 1) x 2 (R - 1) pixels gives it exactly the grid's P x R vertices at full detail, keeps
// each side a power of two (an upload resizes any other size, blurring it), and lets the lower
// details, which read pixels between the points, find the surface there too.
#include "render/SculptMap.h"

#include <algorithm>
#include <cmath>

namespace coil {
namespace {

// The grid position that pixel `pixel` of a side of `points` points stands for: half the pixel,
// but the last pixel holds the last point, the ring's closing point or the end's centre.
double GridPosition(std::int32_t pixel, std::int32_t points) {
  return pixel == 2 * (points - 1) - 1 ? points - 1 : pixel / 2.0;
}

}  // namespace

std::uint8_t ChannelFromCoordinate(float c) {
  const double scaled = std::round(127.0 * c + 127.0);
  if (!(scaled > 0.0)) return 0;  // also NaN
  if (scaled > 255.0) return 255;
  return static_cast<std::uint8_t>(scaled);
}

TImage SculptMapImage(const TControlPoints& CP, const TGridSize& grid) {
  TImage image(2 * (grid.ProfilePoints - 1), 2 * (grid.RowCount - 1));
  for (std::int32_t row = 0; row < image.height; ++row) {
    const double t = GridPosition(row, grid.RowCount);
    const std::int32_t v0 = static_cast<std::int32_t>(t), v1 = std::min(v0 + 1, grid.RowCount - 1);
    const double fv = t - v0;
    for (std::int32_t column = 0; column < image.width; ++column) {
      const double s = GridPosition(column, grid.ProfilePoints);
      const std::int32_t u0 = static_cast<std::int32_t>(s);
      const std::int32_t u1 = std::min(u0 + 1, grid.ProfilePoints - 1);
      const double fu = s - u0;
      std::uint8_t* pixel = image.Pixel(column, image.height - 1 - row);
      for (int c = 0; c < 3; ++c) {
        const double value = (1 - fv) * ((1 - fu) * CP[u0][v0][c] + fu * CP[u1][v0][c]) +
                             fv * ((1 - fu) * CP[u0][v1][c] + fu * CP[u1][v1][c]);
        pixel[c] = ChannelFromCoordinate(static_cast<float>(value));
      }
    }
  }
  return image;
}

}  // namespace coil
