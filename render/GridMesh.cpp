// CellCorners and IsCapCell.
//
// Why one order serves both directions: the profile runs from the top of the cross-section towards
// the profile's a axis, and the rows advance along the helix, so d(point)/du x d(point)/dv points
// away from the tube's centre line. An anticlockwise coil is the mirror image of a clockwise one
// with the profile's a axis reversed: the mirror and the reversal each turn the orientation over,
// and together they leave it as it was. The caps follow: at the top end the rows grow from the
// centre point outwards, at the bottom end they shrink towards it, and both orders give normals
// that point away from the tube's body.
#include "render/GridMesh.h"

namespace coil {

std::array<TGridPoint, 4> CellCorners(std::int32_t u, std::int32_t v) {
  return {{{u, v}, {u + 1, v}, {u + 1, v + 1}, {u, v + 1}}};
}

bool IsCapCell(std::int32_t v, const TGridSize& grid) {
  return v < 2 || v >= grid.RowCount - 3;
}

}  // namespace coil
