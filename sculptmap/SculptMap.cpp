// The sculpt map picture: the mapping from coordinates to channels and from grid to pixels.
//
// Why two pixels per cell: a reader builds at most one vertex per 2 x 2 pixels, so a map of
// 2 (P - 1) x 2 (R - 1) pixels gives it the grid's P x R vertices at full detail and keeps each
// side a power of two (an upload resizes any other size, blurring it).
//
// Why pixel (x, y) holds point (ceil(x / 2), ceil(y / 2)): the readers count rows from opposite
// ends. The viewer counts from the bottom and reads rows 0, 2, ..., H - 2 and H - 1; the physics
// mesher counts from the top, which from the bottom is rows H - 1, H - 3, ..., 3, 1 and 0; both
// read columns 0, 2, ..., W - 2 and W - 1. With each point on an odd pixel and the even one above
// or right of it, every one of those pixels holds a grid point, so both build the same shape, and
// their lower details, which read other pixels, still read points of the coil.
#include "sculptmap/SculptMap.h"

#include <cmath>

namespace coil {

std::uint8_t ChannelFromCoordinate(float c) {
  const double scaled = std::round(127.0 * c + 127.0);
  if (!(scaled > 0.0)) return 0;  // also NaN
  if (scaled > 255.0) return 255;
  return static_cast<std::uint8_t>(scaled);
}

TImage SculptMapImage(const TControlPoints& CP, const TGridSize& grid) {
  TImage image(2 * (grid.ProfilePoints - 1), 2 * (grid.RowCount - 1));
  for (std::int32_t row = 0; row < image.height; ++row) {
    const std::int32_t v = GridRowOfMapRow(row);
    for (std::int32_t column = 0; column < image.width; ++column) {
      const std::int32_t u = GridRowOfMapRow(column);
      std::uint8_t* pixel = image.Pixel(column, image.height - 1 - row);
      for (int c = 0; c < 3; ++c) pixel[c] = ChannelFromCoordinate(CP[u][v][c]);
    }
  }
  return image;
}

}  // namespace coil
