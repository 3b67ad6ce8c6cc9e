// The viewer's choice of a level for a volume prim, as its public source makes it, in its single
// precision: the radius of the prim's scale biased by 0.6 (a sculpted prim's path is a circle), the
// camera's distance scaled by 1 - k / 10, boosted near by, scaled by pi / 3 and the two rounded to
// the nearest 0.01; their ratio times k, rounded likewise, against the thresholds 0.03, 0.06 and
// 0.24. The answer can only fall as the distance grows, so each boundary is found by bisection over
// the floats themselves: non-negative floats are ordered as their bit patterns are.
#include "inspect/ViewDistance.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace coil {
namespace {

// The viewer's rounding to a multiple of `nearest`: by the float reciprocal, floored at a half.
float RoundTo(float value, float nearest) {
  return std::floor(value * (1.0f / nearest) + 0.5f) * nearest;
}

float PositiveFloat(double value) {
  const double largest = std::numeric_limits<float>::max();
  return static_cast<float>(value > 0 ? std::min(value, largest) : 0.0);
}

float VolumeDetail(double k) {
  if (std::isnan(k)) return static_cast<float>(kDefaultVolumeDetail);
  return static_cast<float>(std::clamp(k, kLeastVolumeDetail, kMostVolumeDetail));
}

// The viewer's detail: 3 (side 32) down to 0 (side 6).
std::int32_t Detail(float distance, float radius, float k) {
  float d = distance * (1.0f - k * 0.1f);
  const float ramp = k * 2.0f;
  if (d < ramp) d = ramp * ((d / ramp) * (d / ramp));
  d *= std::numbers::pi_v<float> / 3.0f;
  // At no distance (or no radius) the ratio is infinite or NaN: no threshold holds, the highest.
  const float tangent = RoundTo(k * RoundTo(radius, 0.01f) / RoundTo(d, 0.01f), 0.01f);
  const float thresholds[] = {0.03f, 0.06f, 0.24f};
  for (std::int32_t detail = 0; detail < 3; ++detail) {
    if (tangent <= thresholds[detail]) return detail;
  }
  return 3;
}

float Radius(const TPrimScale& scale) {
  const float x = 0.6f * PositiveFloat(scale.x), y = 0.6f * PositiveFloat(scale.y),
              z = 0.6f * PositiveFloat(scale.z);
  return std::sqrt(x * x + y * y + z * z);
}

TLevel LevelOfDetail(std::int32_t detail) {
  return static_cast<TLevel>(static_cast<std::int32_t>(TLevel::Lowest) - detail);
}

}  // namespace

TLevel ViewerLevelAt(float distance, const TPrimScale& scale, double volumeDetail) {
  const float d = distance > 0 ? distance : 0.0f;
  return LevelOfDetail(Detail(d, Radius(scale), VolumeDetail(volumeDetail)));
}

TViewDistances ViewDistances(const TPrimScale& scale, double volumeDetail) {
  const float radius = Radius(scale), k = VolumeDetail(volumeDetail);
  const auto detailAt = [&](std::uint32_t bits) {
    return Detail(std::bit_cast<float>(bits), radius, k);
  };
  const std::uint32_t infinity =
      std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity());
  // The least float distance at which the detail is below `detail`: infinity if none is.
  const auto boundary = [&](std::int32_t detail) -> double {
    if (detailAt(0) < detail) return 0;
    if (detailAt(infinity) >= detail) return std::numeric_limits<double>::infinity();
    std::uint32_t above = 0, below = infinity;  // detailAt(above) >= detail > detailAt(below)
    while (below - above > 1) {
      const std::uint32_t middle = above + (below - above) / 2;
      (detailAt(middle) < detail ? below : above) = middle;
    }
    return std::bit_cast<float>(below);
  };
  const double leavesHigh = boundary(3), leavesMedium = boundary(2), leavesLow = boundary(1);
  return {TDistanceRange{0, leavesHigh}, TDistanceRange{leavesHigh, leavesMedium},
          TDistanceRange{leavesMedium, leavesLow},
          TDistanceRange{leavesLow, std::numeric_limits<double>::infinity()}};
}

TDistanceRange RangeOf(const TViewDistances& distances, TLevel level) {
  const auto i = static_cast<std::int32_t>(level) - static_cast<std::int32_t>(TLevel::High);
  if (i < 0 || i >= static_cast<std::int32_t>(distances.size())) return {};
  return distances[static_cast<std::size_t>(i)];
}

double ScreenPixels(double metres, double distance) {
  constexpr double kWindowLines = 1080;
  const double halfHeight = distance * std::tan(std::numbers::pi / 6);
  return metres * kWindowLines / (2 * halfHeight);
}

}  // namespace coil
