// The programs that read sculpt maps, simulated for the tests from the rules that they follow:
// the mesh that the viewer builds from a map of stitching type sphere, without the invert or
// mirror flag, at each level of detail, and the points that the simulator's physics mesher takes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/Image.h"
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

/// The physics mesher's points of a map larger than 32 x 32.
TConsumerMesh PhysicsMesh(const TImage& map);

}  // namespace coil
