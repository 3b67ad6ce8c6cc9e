// MeshCrosses: whether a triangle mesh on integer points (a sculpt map's pixels) passes through
// itself.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace coil {

using TIntPoint = std::array<std::int32_t, 3>;
using TIndexTriangle = std::array<std::uint32_t, 3>;

/// Whether two of the triangles pass through each other: they meet, and the corners of each reach
/// more than `depth` beyond the other's plane on both of its sides. A touch, or a crossing at so
/// shallow a depth (as where rounding to whole pixels twists a strip of thin faces), does not
/// count. Pairs that share a corner are left out: a corner at the same point as one of the
/// other's, whatever its index, so that the faces around a seam or a pole, which meet there, do
/// not count. Triangles whose corners lie on one line are no faces and are left out too. Each
/// triangle's corners index `points`, whose coordinates lie within +-4,096: whether two meet is
/// decided exactly.
bool MeshCrosses(const std::vector<TIntPoint>& points, const std::vector<TIndexTriangle>& triangles,
                 double depth);

}  // namespace coil
