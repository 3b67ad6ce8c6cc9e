// The programs that read sculpt maps, simulated for the tests from the rules that they follow:
// the meshes that the viewer and the simulator's physics mesher build from a map of stitching type
// sphere, without the invert or mirror flag, at each of their levels of detail.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sculptmap/Image.h"
#include "testing/coilgen/TestFiles.h"

namespace coil {

using TPoint = std::array<double, 3>;

/// A grid of vertices as a consumer builds it, each one a pixel p decoded to p / 255 - 0.5.
struct TConsumerMesh {
  std::int32_t columns = 0;      // across the map
  std::int32_t rows = 0;         // up the map
  std::vector<TPoint> vertices;  // row after row, from the bottom row

  const TPoint& At(std::int32_t i, std::int32_t j) const { return vertices[j * columns + i]; }
};

/// The viewer's sides of detail, the highest first.
inline constexpr std::array<std::int32_t, 4> kDetailSides = {32, 16, 8, 6};

/// The viewer's mesh of `map` (rows top-down, as decoded) at detail side `side`.
TConsumerMesh ViewerMesh(const TImage& map, std::int32_t side);

/// The faces of the viewer's mesh, one quad per cell, wound so that their front is along
/// dP/di x dP/dj: what the viewer shows, the back faces being culled.
TObjMesh ViewerFaces(const TConsumerMesh& mesh);

/// The physics mesher's sides of detail: 32 for its default engine, 16 for physical prims under
/// the older one.
inline constexpr std::array<std::int32_t, 2> kPhysicsDetailSides = {32, 16};

/// The physics mesher's mesh of `map` (rows top-down, as decoded; the mesher counts them from the
/// top) at detail side `side`, its rows put in the viewer's order, from the bottom.
TConsumerMesh PhysicsMesh(const TImage& map, std::int32_t side);

/// The faces of the physics mesher's mesh: each cell cut into the two triangles that it makes,
/// which face the way the viewer's quads do.
TObjMesh PhysicsFaces(const TConsumerMesh& mesh);

}  // namespace coil
