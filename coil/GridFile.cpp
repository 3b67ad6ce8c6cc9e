// FormatGrid. The bytes are put together from each float's bit pattern so that the file is
// little-endian whatever the machine.
#include "coil/GridFile.h"

#include <bit>
#include <cstdint>

namespace coil {

std::string FormatGrid(const TSPCtrlState& CS, const TGridSize& grid) {
  std::string out;
  out.reserve(static_cast<std::size_t>(grid.ProfilePoints) * grid.RowCount * 12);
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      for (int c = 0; c < 3; ++c) {
        const auto bits = std::bit_cast<std::uint32_t>(CS.CP[u][v][c]);
        for (int byte = 0; byte < 4; ++byte) out += static_cast<char>((bits >> (8 * byte)) & 0xFF);
      }
    }
  }
  return out;
}

}  // namespace coil
