// FormatObj. Coordinates are written in the shortest form that reads back as the same float, so
// an OBJ carries the grid exactly.
#include "formats/ObjWriter.h"

#include "coil/GridMesh.h"
#include "formats/Encoding.h"

namespace coil {
namespace {

// OBJ counts vertices from 1, hence the + 1. The formula has to match the loops that write the
// points, u outer and v inner: with 17 rows, u = 2 and v = 3 give 2 * 17 + 3 + 1 = 38.
std::uint32_t VertexIndex(const TGridPoint& p, const TGridSize& grid) {
  return static_cast<std::uint32_t>(p.u * grid.RowCount + p.v + 1);
}

}  // namespace

std::string FormatObj(const TControlPoints& CP, const TGridSize& grid, std::string_view comment) {
  std::string out;
  // Only an estimate; the string grows if the text is longer.
  out.reserve(static_cast<std::size_t>(grid.ProfilePoints) * grid.RowCount * 96);
  out += "# ";
  // A line break inside `comment` would end the comment line early.
  out += comment;
  out += "\no coil\n";
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      out += "v";
      for (int c = 0; c < 3; ++c) {
        out += ' ';
        AppendFloatText(out, CP[u][v][c]);
      }
      out += '\n';
    }
  }
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      out += "vt ";
      // Needs at least two points in each direction, as the divisor is one less; the last point
      // then lands on exactly 1.
      AppendFloatText(out, static_cast<float>(u) / static_cast<float>(grid.ProfilePoints - 1));
      out += ' ';
      AppendFloatText(out, static_cast<float>(v) / static_cast<float>(grid.RowCount - 1));
      out += '\n';
    }
  }
  for (std::int32_t u = 0; u + 1 < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v + 1 < grid.RowCount; ++v) {
      out += "f";
      for (const TGridPoint& corner : CellCorners(u, v)) {
        const std::uint32_t index = VertexIndex(corner, grid);
        out += ' ';
        // Points and texture points are listed in the same order, so one index serves both, as in
        // "38/38".
        AppendUnsignedText(out, index);
        out += '/';
        AppendUnsignedText(out, index);
      }
      out += '\n';
    }
  }
  return out;
}

}  // namespace coil
