// The point of a piece of a parametric surface nearest to a given point, found from a start near
// it: a foot of the perpendicular, the point that the distance from the surface is measured to.
#pragma once

#include <array>
#include <cstdint>

#include "inspect/PatchTree.h"

namespace coil {

/// Parameters on a piece and how far their point lies from the point that they are the foot of.
struct TFoot {
  std::array<double, 2> at;
  double apart;
};

/// A point of `piece` near `point` found from the parameters `start` by Gauss-Newton steps, each
/// taken only where it comes nearer: a local minimum of the distance, or the nearest point along
/// the way. Within the piece's domain, but around a periodic parameter, which it leaves where the
/// steps take it. Its distance is that of a point of the surface, so an upper bound on the
/// point's distance from the surface. Its points are taken from `budget` when there is one.
TFoot FootOnPiece(const TParametricSurface& surface, std::int32_t piece, TVec point,
                  std::array<double, 2> start, TWorkBudget* budget = nullptr);

}  // namespace coil
