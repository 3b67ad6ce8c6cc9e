// TPictureSurface, the three shading rules and ShadedCell.
#include "render/SurfaceShading.h"

#include <cmath>
#include <numbers>

namespace coil {
namespace {

// Neighbouring cells whose normals differ by more than this meet at an edge that stays sharp:
// a polygon's corners and the rim of a cap, but not the facets of a circle of 16 or more sides.
const double kCreaseCos = std::cos(40.0 * std::numbers::pi / 180.0);

// A cell whose corners share their normals among its triangles, as the cut takes them.
TShadedCell WithCornerNormals(const TCellCut& cut, const std::array<TVec, 4>& normals) {
  TShadedCell cell{cut, {}};
  for (int t = 0; t < 2; ++t) {
    for (int k = 0; k < 3; ++k) cell.normals[t][k] = normals[cut[t][k]];
  }
  return cell;
}

}  // namespace

TPictureSurface::TPictureSurface(const TControlPoints& CP, const TGridSize& grid) : grid_(grid) {
  points_.resize(static_cast<std::size_t>(grid.ProfilePoints) * grid.RowCount);
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      const float* p = CP[u][v];
      points_[Index(u, v)] = {p[0], p[1], p[2]};
    }
  }
  cellNormals_.resize(static_cast<std::size_t>(Cells()) * (grid.RowCount - 1));
  for (std::int32_t u = 0; u < Cells(); ++u) {
    for (std::int32_t v = 0; v + 1 < grid.RowCount; ++v) {
      const auto c = CellCorners(u, v);
      // Twice the area along the normal, from the diagonals: right for degenerate cells too.
      cellNormals_[CellIndex(u, v)] = Cross(At(c[2]) - At(c[0]), At(c[3]) - At(c[1]));
    }
  }
}

bool TPictureSurface::IsPointRow(std::int32_t v) const {
  for (std::int32_t u = 1; u < grid_.ProfilePoints; ++u) {
    const TVec d = At({u, v}) - At({0, v});
    if (d.x != 0 || d.y != 0 || d.z != 0) return false;
  }
  return true;
}

TVec TCreasedShading::CornerNormal(std::int32_t u, std::int32_t v, TGridPoint p) const {
  const TVec own = Normalized(surface_.CellNormal(u, v));
  const std::int32_t cells = surface_.Cells();
  TVec sum{0, 0, 0};
  for (std::int32_t dv = -1; dv <= 0; ++dv) {
    const std::int32_t cv = p.v + dv;
    if (cv < 0 || cv >= surface_.Grid().RowCount - 1) continue;
    for (std::int32_t du = -1; du <= 0; ++du) {
      // The ring is closed: its last point is its first, so cells wrap around u.
      const std::int32_t cu = (p.u + du + cells) % cells;
      const TVec n = surface_.CellNormal(cu, cv);
      if (Dot(Normalized(n), own) >= kCreaseCos) sum = sum + n;
    }
  }
  const TVec n = Normalized(sum);
  return Dot(n, n) > 0 ? n : own;
}

TShadedCell TCreasedShading::Cell(std::int32_t u, std::int32_t v) const {
  const auto corners = CellCorners(u, v);
  std::array<TVec, 4> normals;
  for (int i = 0; i < 4; ++i) normals[i] = CornerNormal(u, v, corners[i]);
  return WithCornerNormals(kCutAlong, normals);
}

TShadedCell TSmoothShading::Cell(std::int32_t u, std::int32_t v) const {
  const auto corners = CellCorners(u, v);
  std::array<TVec, 4> normals;
  for (int i = 0; i < 4; ++i) {
    const std::array<float, 3>& n =
        normals_[static_cast<std::size_t>(corners[i].u) * surface_.Grid().RowCount + corners[i].v];
    normals[i] = {n[0], n[1], n[2]};
  }
  return WithCornerNormals(kCutAlong, normals);
}

TShadedCell TFacetedShading::Cell(std::int32_t u, std::int32_t v) const {
  const auto corners = CellCorners(u, v);
  TShadedCell cell{kCutAcross, {}};
  for (int t = 0; t < 2; ++t) {
    const auto& c = kCutAcross[t];
    const TVec a = surface_.At(corners[c[0]]), b = surface_.At(corners[c[1]]);
    const TVec facet = Normalized(Cross(b - a, surface_.At(corners[c[2]]) - a));
    cell.normals[t] = {facet, facet, facet};
  }
  return cell;
}

TShadedCell ShadedCell(const TShading& shading, std::int32_t u, std::int32_t v) {
  return std::visit([u, v](const auto& rule) { return rule.Cell(u, v); }, shading);
}

}  // namespace coil
