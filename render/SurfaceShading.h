// TPictureSurface and the rules that give a picture's surface its normals: TCreasedShading for the
// grid (a polygon's corners and a cap's rim sharp, a circle round), TSmoothShading for a viewer's
// level (its own smooth normals), TFacetedShading for the physics shape (each triangle flat).
#pragma once

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "coil/GridMesh.h"
#include "coil/Vector.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

/// The points 0 .. ProfilePoints - 1 of rows 0 .. RowCount - 1 of a grid, as a closed ring of
/// cells around (its last column is its first), and the normal of each cell.
class TPictureSurface {
 public:
  TPictureSurface(const TControlPoints& CP, const TGridSize& grid);

  const TGridSize& Grid() const { return grid_; }
  /// The points, index u * RowCount + v.
  const std::vector<TVec>& Points() const { return points_; }
  /// The columns of cells around the ring.
  std::int32_t Cells() const { return grid_.ProfilePoints - 1; }
  TVec At(TGridPoint p) const { return points_[Index(p.u, p.v)]; }
  /// Twice the area of cell (u, v) along its outward normal (zero for a cell of no area).
  TVec CellNormal(std::int32_t u, std::int32_t v) const { return cellNormals_[CellIndex(u, v)]; }
  /// Whether every point of row v is the same point.
  bool IsPointRow(std::int32_t v) const;

 private:
  std::size_t Index(std::int32_t u, std::int32_t v) const {
    return static_cast<std::size_t>(u) * grid_.RowCount + v;
  }
  std::size_t CellIndex(std::int32_t u, std::int32_t v) const {
    return static_cast<std::size_t>(u) * (grid_.RowCount - 1) + v;
  }

  TGridSize grid_;
  std::vector<TVec> points_;
  std::vector<TVec> cellNormals_;
};

/// A cell's two triangles, each as three of its CellCorners (0 to 3), in the cell's winding.
using TCellCut = std::array<std::array<int, 3>, 2>;
/// Cut along the diagonal from (u, v) to (u + 1, v + 1), as the grid and the viewer cut a cell.
inline constexpr TCellCut kCutAlong = {{{0, 1, 2}, {0, 2, 3}}};
/// Cut along the other diagonal, from (u + 1, v) to (u, v + 1), as the physics mesher cuts it.
inline constexpr TCellCut kCutAcross = {{{0, 1, 3}, {1, 2, 3}}};

/// A cell as a rule shades it: its two triangles, and the normal at each corner of each, in the
/// grid's space.
struct TShadedCell {
  TCellCut cut;
  std::array<std::array<TVec, 3>, 2> normals;
};

/// The grid's own normals, cut along: at each corner the cells around its point that meet this
/// cell at a shallow angle, weighted by their areas. So a polygon's corners and the rim of a cap
/// stay sharp, and the facets of a circle of 16 or more sides do not show.
class TCreasedShading {
 public:
  explicit TCreasedShading(const TPictureSurface& surface) : surface_(surface) {}
  TShadedCell Cell(std::int32_t u, std::int32_t v) const;
  /// The unit normal of cell (u, v) at its corner p.
  TVec CornerNormal(std::int32_t u, std::int32_t v, TGridPoint p) const;

 private:
  const TPictureSurface& surface_;
};

/// A viewer's level, cut along: each corner takes the normal of its point in `normals` (index
/// u * RowCount + v), so the surface is shaded smoothly as the viewer shades it.
class TSmoothShading {
 public:
  TSmoothShading(const TPictureSurface& surface, const std::vector<std::array<float, 3>>& normals)
      : surface_(surface), normals_(normals) {}
  TShadedCell Cell(std::int32_t u, std::int32_t v) const;

 private:
  const TPictureSurface& surface_;
  const std::vector<std::array<float, 3>>& normals_;
};

/// The physics shape, cut across as its mesher cuts it: each triangle lit by its own unit normal,
/// flat, as a collision shape has no smooth normals to show.
class TFacetedShading {
 public:
  explicit TFacetedShading(const TPictureSurface& surface) : surface_(surface) {}
  TShadedCell Cell(std::int32_t u, std::int32_t v) const;

 private:
  const TPictureSurface& surface_;
};

using TShading = std::variant<TCreasedShading, TSmoothShading, TFacetedShading>;

/// Cell (u, v) of the surface as `shading` shades it.
TShadedCell ShadedCell(const TShading& shading, std::int32_t u, std::int32_t v);

}  // namespace coil
