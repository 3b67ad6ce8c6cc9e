// FormatGrid: each coordinate as a little-endian float32, whatever the machine.
#include "formats/GridFile.h"

#include <cstdint>

#include "formats/Encoding.h"

namespace coil {

std::string FormatGrid(const TControlPoints& CP, const TGridSize& grid) {
  std::string out;
  out.reserve(static_cast<std::size_t>(grid.ProfilePoints) * grid.RowCount * 12);
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      for (int c = 0; c < 3; ++c) AppendFloat32(out, CP[u][v][c]);
    }
  }
  return out;
}

}  // namespace coil
