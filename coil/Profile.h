// BuildProfile: the tube's cross-section of radius 1, a circle or a regular polygon, as a closed
// ring of ProfilePoints points. A step of the generator; its own header lets the tests see it.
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

}  // namespace coil
