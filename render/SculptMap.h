// The sculpt map picture of a record, laid out as the programs that read sculpt maps read it: a
// sphere-type map of 2 (ProfilePoints - 1) x 2 (RowCount - 1) pixels, each coordinate as a colour
// channel on the scale of the dialog's heights.
#pragma once

#include <cstdint>

#include "coil/CoilSettings.h"
#include "render/Image.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

/// The channel of coordinate c: round(127 c + 127), clamped to 0..255 (NaN gives 0).
std::uint8_t ChannelFromCoordinate(float c);

/// The map of the grid, W = 2 (ProfilePoints - 1) wide and H = 2 (RowCount - 1) high. Counting
/// columns from the left and rows from the bottom of the picture, point u of row v is at column
/// 2u and row 2v, but the last point and the last row are at column W - 1 and row H - 1; every
/// other pixel holds the surface between the points around it, linearly along a grid line and
/// bilinearly inside a cell. So u runs across the picture, v up it, and the faces that a reader
/// builds with no flags set face the way the grid's cells do. The image's rows are top-down, as
/// a PNG stores them.
TImage SculptMapImage(const TControlPoints& CP, const TGridSize& grid);

}  // namespace coil
