// The sculpt map picture of a record: one pixel per control point, each coordinate as a colour
// channel on the scale of the dialog's heights.
#pragma once

#include <cstdint>

#include "coil/CoilSettings.h"
#include "render/Image.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

/// The channel of coordinate c: round(127 c + 127), clamped to 0..255 (NaN gives 0).
std::uint8_t ChannelFromCoordinate(float c);

/// ProfilePoints wide, RowCount high; pixel (u, v) holds CP[u][v] as red, green, blue.
TImage SculptMapImage(const TControlPoints& CP, const TGridSize& grid);

}  // namespace coil
