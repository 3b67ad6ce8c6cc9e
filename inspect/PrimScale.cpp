/*
 * Reduces a prim's size to proportions of its largest side, by which grid and channel coordinates
 * are then scaled.
 */
#include "inspect/PrimScale.h"

#include <algorithm>

namespace coil {
namespace {

constexpr double kLargestSide = 1e300;

// NaN fails the comparison and gives 0; infinity is capped, so RelativeScale never divides
// infinity by infinity.
double Side(double metres) {
  return metres > 0 ? std::min(metres, kLargestSide) : 0.0;
}

}  // namespace

double LargestSide(const TPrimScale& scale) {
  return std::max({Side(scale.x), Side(scale.y), Side(scale.z)});
}

TVec RelativeScale(const TPrimScale& scale) {
  const double largest = LargestSide(scale);
  // Dividing 0 by 0 would make the sides NaN.
  if (largest == 0) return {0, 0, 0};
  return {Side(scale.x) / largest, Side(scale.y) / largest, Side(scale.z) / largest};
}

TVec GridPointOnPrim(TVec c, TVec relative) {
  const auto on = [](double coordinate, double side) {
    // The -0.5 is 127 - 127.5: c = -1 gives -0.5 of the side, c = 1 gives 126.5 / 255, about
    // 0.496.
    return (127 * coordinate - 0.5) / 255 * side;
  };
  return {on(c.x, relative.x), on(c.y, relative.y), on(c.z, relative.z)};
}

TVec ChannelsOnPrim(const TIntPoint& p, TVec relative) {
  return {(p[0] / 255.0 - 0.5) * relative.x, (p[1] / 255.0 - 0.5) * relative.y,
          (p[2] / 255.0 - 0.5) * relative.z};
}

}  // namespace coil
