// RenderPreview: a shaded picture of the surface in a record's grid, for a look at a coil
// without the host.
#pragma once

#include <cstdint>

#include "coil/CoilSettings.h"
#include "sculpt/uSculptedPrim.h"
#include "tools/coilgen/Image.h"

namespace coil {

/// The grid's surface seen from a three-quarter view above it (z up), fitted into the picture,
/// depth-buffered, lit from the upper left with both sides of the surface shaded, the caps in a
/// colour of their own, antialiased. `width` and `height` are within the preview's limits.
TImage RenderPreview(const TSPCtrlState& CS, const TGridSize& grid, std::int32_t width,
                     std::int32_t height);

}  // namespace coil
