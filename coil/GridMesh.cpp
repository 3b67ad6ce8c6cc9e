// CellCorners and IsCapCell.
//
// Why one order serves both directions: the profile runs from the top of the cross-section towards
// the profile's a axis, and the rows advance along the helix, so d(point)/du x d(point)/dv points
// away from the tube's centre line. An anticlockwise coil is the mirror image of a clockwise one
// with the profile's a axis reversed: the mirror and the reversal each turn the orientation over,
// and together they leave it as it was. The caps follow: at the top end the rows grow from the
// centre point outwards, at the bottom end they shrink towards it, and both orders give normals
// that point away from the tube's body.
//
// Why the diagonal alternates like the squares of a chess board: a cell that is not flat (its
// rings turn about the axis and climb) bulges one way or the other depending on its diagonal, and
// neighbours cut the other way round make up for each other, so the triangles enclose the volume
// of the grid's curved cells to within a small fraction.
#include "coil/GridMesh.h"

#include <cmath>

namespace coil {

std::array<TGridPoint, 4> CellCorners(std::int32_t u, std::int32_t v) {
  return {{{u, v}, {u + 1, v}, {u + 1, v + 1}, {u, v + 1}}};
}

bool IsCapCell(std::int32_t v, const TGridSize& grid) {
  return v < 2 || v >= grid.RowCount - 3;
}

std::array<std::array<TGridPoint, 3>, 2> CellTriangles(std::int32_t u, std::int32_t v) {
  const auto c = CellCorners(u, v);
  if ((u + v) % 2 == 0) return {{{c[0], c[1], c[2]}, {c[0], c[2], c[3]}}};
  return {{{c[0], c[1], c[3]}, {c[1], c[2], c[3]}}};
}

double GridVolume(const TControlPoints& CP, const TGridSize& grid) {
  double sixTimes = 0.0;
  for (std::int32_t u = 0; u + 1 < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v + 1 < grid.RowCount; ++v) {
      for (const auto& t : CellTriangles(u, v)) {
        const float* a = CP[t[0].u][t[0].v];
        const float* b = CP[t[1].u][t[1].v];
        const float* c = CP[t[2].u][t[2].v];
        // a . (b x c), in double.
        const double bc0 = double{b[1]} * c[2] - double{b[2]} * c[1];
        const double bc1 = double{b[2]} * c[0] - double{b[0]} * c[2];
        const double bc2 = double{b[0]} * c[1] - double{b[1]} * c[0];
        sixTimes += a[0] * bc0 + a[1] * bc1 + a[2] * bc2;
      }
    }
  }
  return sixTimes / 6.0;
}

bool IsNoVolume(double volume, double extent) {
  return std::abs(volume) <= 1e-6 * extent * extent * extent;
}

}  // namespace coil
