// FormatObj: the surface of a grid of control points as a Wavefront OBJ text.
#pragma once

#include <string>
#include <string_view>

#include "coil/CoilSettings.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

/// One `v` per control point (u outer, v inner; vertex u * RowCount + v + 1), one `vt` per
/// point at (u / (ProfilePoints - 1), v / (RowCount - 1)) so that a texture lies on the surface
/// as the sculpt map does, row 0 at its bottom, and one quad `f` per cell wound outwards.
/// `comment` becomes the first line, after "# ".
std::string FormatObj(const TControlPoints& CP, const TGridSize& grid, std::string_view comment);

}  // namespace coil
