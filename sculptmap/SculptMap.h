// The sculpt map picture of a record, laid out as the programs that read sculpt maps read it: a
// sphere-type map of 2 (ProfilePoints - 1) x 2 (RowCount - 1) pixels, each coordinate as a colour
// channel on the scale of the dialog's heights.
#pragma once

#include <cstdint>

#include "coil/CoilSettings.h"
#include "sculpt/uSculptedPrim.h"
#include "sculptmap/Image.h"

namespace coil {

/// The channel of coordinate c: round(127 c + 127), clamped to 0..255 (NaN gives 0).
std::uint8_t ChannelFromCoordinate(float c);

/// The coordinate in the grid's units that channel p stands for, the c of 127 c + 127 = p: where
/// a reader of the map puts it, on the grid's scale.
inline float CoordinateOfChannel(std::int32_t p) {
  return static_cast<float>(p - 127) / 127.0f;
}

/// The row of the grid that row y of its map holds, rows counted from the bottom of the picture
/// (and the column of a column likewise): ceil(y / 2).
inline std::int32_t GridRowOfMapRow(std::int32_t y) {
  return (y + 1) / 2;
}

/// The map of the grid, W = 2 (ProfilePoints - 1) wide and H = 2 (RowCount - 1) high. Counting
/// columns from the left and rows from the bottom of the picture, pixel (x, y) holds point
/// ceil(x / 2) of row ceil(y / 2): every pixel holds one of the grid's own points, so point u of
/// row v fills columns 2u - 1 and 2u (column 0 for the first) of rows 2v - 1 and 2v (row 0 for the
/// first). So u runs across the picture, v up it, and the faces that a reader builds with no flags
/// set face the way the grid's cells do. The image's rows are top-down, as a PNG stores them.
TImage SculptMapImage(const TControlPoints& CP, const TGridSize& grid);

}  // namespace coil
