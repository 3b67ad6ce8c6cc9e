// BuildProfile, ProfileSides and the SideDivisions table that spreads a profile's intervals over a
// polygon's sides.
#include "coil/Profile.h"

#include <cmath>
#include <numbers>

#include "coil/Trig.h"

namespace coil {
namespace {

// SideDivisions[g - 2][s - 3][k]: the intervals that side k of an s-sided polygon receives in a
// profile of 2^g + 1 points. The entries of each row with k < s add up to 2^g.
constexpr std::int32_t SideDivisions[7][6][8] = {
    {{1, 2, 1},
     {1, 1, 1, 1},
     {1, 1, 0, 1, 1},
     {1, 0, 1, 1, 0, 1},
     {1, 0, 1, 0, 1, 0, 1},
     {0, 1, 0, 1, 0, 1, 0, 1}},
    {{3, 2, 3},
     {2, 2, 2, 2},
     {2, 1, 2, 1, 2},
     {1, 2, 1, 1, 2, 1},
     {1, 1, 1, 2, 1, 1, 1},
     {1, 1, 1, 1, 1, 1, 1, 1}},
    {{6, 4, 6},
     {4, 4, 4, 4},
     {4, 2, 4, 2, 4},
     {2, 4, 2, 2, 4, 2},
     {2, 2, 2, 4, 2, 2, 2},
     {2, 2, 2, 2, 2, 2, 2, 2}},
    {{12, 8, 12},
     {8, 8, 8, 8},
     {8, 4, 8, 4, 8},
     {4, 8, 4, 4, 8, 4},
     {4, 4, 4, 8, 4, 4, 4},
     {4, 4, 4, 4, 4, 4, 4, 4}},
    {{20, 24, 20},
     {16, 16, 16, 16},
     {16, 8, 16, 8, 16},
     {12, 8, 12, 12, 8, 12},
     {8, 12, 8, 8, 8, 12, 8},
     {8, 8, 8, 8, 8, 8, 8, 8}},
    {{44, 40, 44},
     {32, 32, 32, 32},
     {24, 28, 24, 28, 24},
     {20, 24, 20, 20, 24, 20},
     {16, 20, 20, 16, 20, 20, 16},
     {16, 16, 16, 16, 16, 16, 16, 16}},
    {{84, 88, 84},
     {64, 64, 64, 64},
     {52, 52, 48, 52, 52},
     {44, 40, 44, 44, 40, 44},
     {36, 36, 36, 40, 36, 36, 36},
     {32, 32, 32, 32, 32, 32, 32, 32}},
};

// The row of SideDivisions for a polygon of `sides` sides in a profile of `profilePoints` points.
const std::int32_t* Divisions(std::int32_t profilePoints, std::int32_t sides) {
  const int g = static_cast<int>(std::lround(std::log2(profilePoints)));
  return SideDivisions[g - 2][sides - 3];
}

void BuildCircle(TProfile& profile, std::int32_t profilePoints) {
  for (std::int32_t i = 0; i < profilePoints - 1; ++i) {
    const TSinCos sc = SinCos((i * (2 * kPi)) / (profilePoints - 1));
    profile[i] = {sc.sin, sc.cos};
  }
}

void BuildPolygon(TProfile& profile, std::int32_t profilePoints, std::int32_t sides, bool rotated,
                  bool crystallized) {
  const std::int32_t* divisions = Divisions(profilePoints, sides);
  const double offset = rotated ? kPi / sides : 0.0;
  // Corner `sides` is computed at angle 2 pi - offset, not copied from corner 0.
  TProfilePoint corners[9];
  for (std::int32_t k = 0; k <= sides; ++k) {
    const TSinCos sc = SinCos((k * (2 * kPi)) / sides - offset);
    corners[k] = {sc.sin, sc.cos};
  }
  std::int32_t i = 0;
  for (std::int32_t k = 0; k < sides; ++k) {
    const TProfilePoint& from = corners[k];
    const TProfilePoint& to = corners[k + 1];
    const std::int32_t n = divisions[k];
    if (crystallized) {
      // The points along the side gather onto its end corner: one straight interval per side.
      for (std::int32_t j = 0; j < n; ++j) profile[i++] = j == 0 ? from : to;
    } else {
      for (std::int32_t j = 0; j < n; ++j) {
        profile[i++] = {((n - j) * from.a + j * to.a) / n, ((n - j) * from.b + j * to.b) / n};
      }
    }
  }
}

}  // namespace

void BuildProfile(TProfile& profile, std::int32_t profilePoints, std::int32_t shape, bool rotated,
                  bool crystallized) {
  // Shapes outside 1..6 have no row in SideDivisions; they are drawn as the circle, like 0 and -1.
  if (shape >= 1 && shape <= 6) {
    BuildPolygon(profile, profilePoints, shape + 2, rotated, crystallized);
  } else {
    BuildCircle(profile, profilePoints);
  }
  profile[profilePoints - 1] = profile[0];
}

TProfileSides ProfileSides(std::int32_t profilePoints, std::int32_t shape) {
  TProfileSides sides{};
  if (shape < 1 || shape > 6) return sides;
  const std::int32_t* divisions = Divisions(profilePoints, shape + 2);
  std::int32_t i = 0;
  for (std::int32_t k = 0; k < shape + 2; ++k) {
    for (std::int32_t j = 0; j < divisions[k]; ++j) sides[i++] = k;
  }
  return sides;
}

}  // namespace coil
