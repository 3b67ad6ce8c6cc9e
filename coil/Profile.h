// BuildProfile: the tube's cross-section of radius 1, a circle or a regular polygon, as a closed
// ring of ProfilePoints points. A step of the generator; its own header lets the tests see it.
// ProfileSides: which side of the polygon each interval of that ring lies on, for what shades the
// tube with hard edges at the corners.
#pragma once

#include <array>
#include <cstdint>

#include "coil/CoilSettings.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

/// One profile point: a is the horizontal offset from the tube's centre line, b the vertical one.
struct TProfilePoint {
  double a;
  double b;
};

using TProfile = std::array<TProfilePoint, kGridSide>;

/// Fills entries 0 .. profilePoints - 1 of `profile` from the shape settings; the last entry is a
/// copy of the first. `profilePoints` is one of the grid sizes (2^g + 1 for g = 2..8).
void BuildProfile(TProfile& profile, std::int32_t profilePoints, std::int32_t shape, bool rotated,
                  bool crystallized);

/// For each interval i = 0 .. profilePoints - 2 of the profile (from entry i to entry i + 1), the
/// polygon side k that it lies on: the intervals of one side share a plane across the tube, and
/// their corners are where the side changes (also from the last interval to the first). Every
/// interval of a circle (shape outside 1..6) is side 0: it has no corner. Crystallized or not, the
/// sides take the same intervals; a crystallized side's one straight interval comes first and the
/// rest have no length. Entries past profilePoints - 2 are 0.
using TProfileSides = std::array<std::int32_t, kGridSide>;
TProfileSides ProfileSides(std::int32_t profilePoints, std::int32_t shape);

}  // namespace coil
