// BuildCoilMesh: the grid of a coil as a closed triangle mesh, for the formats that 3D tools,
// printers and mesh uploads read. Also its enclosed volume and the texture coordinates that put a
// texture on it as the sculpt map lies on the grid.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "coil/CoilSettings.h"
#include "coil/GridMesh.h"
#include "coil/Profile.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

using TMeshVector = std::array<float, 3>;
using TMeshTexCoord = std::array<float, 2>;

/// One corner of a triangle: an index into each of the mesh's three lists.
struct TMeshCorner {
  std::uint32_t position;
  std::uint32_t normal;
  std::uint32_t texCoord;
  bool operator==(const TMeshCorner&) const = default;
};

using TMeshTriangle = std::array<TMeshCorner, 3>;

/// The mesh: each position once (the grid's coincident points welded), each triangle
/// counter-clockwise as seen from outside. Every edge between two positions belongs to exactly
/// two triangles, one in each direction. A normal is shared by the corners of one smooth stretch:
/// one for each flat cap, and on the tube's side one per position and side of the cross-section,
/// so that a polygon's sides meet at hard edges and each side is smooth along the tube.
struct TCoilMesh {
  std::vector<TMeshVector> positions;
  std::vector<TMeshVector> normals;  // unit length
  std::vector<TMeshTexCoord> texCoords;
  std::vector<TMeshTriangle> triangles;
};

/// The texture coordinate of grid point p: (u / (ProfilePoints - 1), v / (RowCount - 1)), with
/// (0, 0) at the bottom left of the sculpt map, where the map holds point (0, 0), and (1, 1) at
/// its top right.
TMeshTexCoord MapTexCoord(const TGridPoint& p, const TGridSize& grid);

/// The mesh of the used block of CP. Each cell is cut into its CellTriangles; triangles with two
/// corners at one position are dropped, and so are pairs of triangles that cover each other face to
/// face (as where a coil folds flat onto itself), so that a coil that encloses nothing gives a mesh
/// with no triangles or a flat one. `sides` gives the side of the cross-section that each column
/// of cells lies on (ProfileSides of the coil's shape; all 0 for a tube smooth all round).
TCoilMesh BuildCoilMesh(const TControlPoints& CP, const TGridSize& grid,
                        const TProfileSides& sides);

/// The mesh of the used block of CP likewise, each corner with the normal of its grid point in
/// `normals` (index u * RowCount + v): a consumer's mesh as the viewer shades it.
TCoilMesh BuildCoilMesh(const TControlPoints& CP, const TGridSize& grid,
                        const std::vector<TMeshVector>& normals);

/// The mesh of the coil that GenerateCoil wrote into CS from `settings` (CS.AR its size code),
/// with the hard edges of its shape's corners.
TCoilMesh BuildCoilMesh(const TSPCtrlState& CS, const TCoilSettings& settings);

/// The volume the triangles enclose, positive when they are wound outwards; in double precision.
double EnclosedVolume(const TCoilMesh& mesh);

/// Whether the mesh encloses no volume worth the name: none at all, or less than a millionth of
/// the cube of its largest extent (a flat or empty mesh).
bool EnclosesNothing(const TCoilMesh& mesh);

/// How tall the mesh is: the extent of its positions along z, the coil's axis (0 for no positions).
double MeshHeight(const TCoilMesh& mesh);

/// Where a mesh file puts the mesh: each coordinate c on axis k at c * scale[k] + offset[k].
struct TMeshPlacement {
  std::array<double, 3> scale{1, 1, 1};
  std::array<double, 3> offset{0, 0, 0};

  TMeshPlacement() = default;
  /// Every coordinate times `factor`, where it is.
  TMeshPlacement(double factor) : scale{factor, factor, factor} {}  // NOLINT: a factor is one
  TMeshPlacement(const std::array<double, 3>& axisScale, const std::array<double, 3>& axisOffset)
      : scale(axisScale), offset(axisOffset) {}
  /// This placement, then every coordinate times `factor`.
  TMeshPlacement Times(double factor) const;
};

/// The mesh's positions as `placement` puts them, in double precision and rounded to single
/// precision once: what the files hold.
std::vector<TMeshVector> PlacedPositions(const TCoilMesh& mesh, const TMeshPlacement& placement);

/// The mesh's normals for its placed positions: each coordinate over its axis's scale, of unit
/// length again; as they are for a placement of one scale on every axis.
std::vector<TMeshVector> PlacedNormals(const TCoilMesh& mesh, const TMeshPlacement& placement);

/// The unit normal of triangle t over `positions` (zero for a triangle of no area), as facet
/// normals are written.
TMeshVector FacetNormal(const std::vector<TMeshVector>& positions, const TMeshTriangle& t);

}  // namespace coil
