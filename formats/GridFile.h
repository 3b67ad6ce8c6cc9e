// FormatGrid: the grid file, the used block of a record's control points as raw bytes, for scripts,
// for hosts and for comparing builds.
#pragma once

#include <string>

#include "coil/CoilSettings.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

/// ProfilePoints * RowCount points of CP, u outer and v inner, each x, y, z as little-endian IEEE
/// float32; 12 bytes a point, nothing else.
std::string FormatGrid(const TControlPoints& CP, const TGridSize& grid);

}  // namespace coil
