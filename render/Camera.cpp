#include "render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace coil {
namespace {

// The eye is this many times the points' radius away from their middle.
constexpr double kDistanceInRadii = 4.0;

}  // namespace

TCamera FrameCamera(const std::vector<TVec>& points, const TView& view, std::int32_t width,
                    std::int32_t height, double margin) {
  TVec low = points.front(), high = points.front();
  for (const TVec& p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  const TVec centre = 0.5 * (low + high);
  double radius = 0;
  for (const TVec& p : points) radius = std::max(radius, std::sqrt(Dot(p - centre, p - centre)));
  if (radius == 0) radius = 1;

  const double azimuth = view.yawDegrees * std::numbers::pi / 180;
  const double elevation = view.pitchDegrees * std::numbers::pi / 180;
  const TVec towardsEye{std::cos(elevation) * std::cos(azimuth),
                        std::cos(elevation) * std::sin(azimuth), std::sin(elevation)};
  TCamera camera;
  camera.eye = centre + (kDistanceInRadii * radius) * towardsEye;
  camera.forward = -1.0 * towardsEye;
  camera.right = Normalized(Cross(camera.forward, {0, 0, 1}));
  camera.up = Cross(camera.right, camera.forward);

  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (const TVec& p : points) {
    const TVec q = camera.ToView(p);
    minX = std::min(minX, q.x / q.z), maxX = std::max(maxX, q.x / q.z);
    minY = std::min(minY, q.y / q.z), maxY = std::max(maxY, q.y / q.z);
  }
  const double usableW = width * (1 - 2 * margin), usableH = height * (1 - 2 * margin);
  camera.scale = view.zoom * std::min(usableW / std::max(maxX - minX, 1e-9),
                                      usableH / std::max(maxY - minY, 1e-9));
  camera.offsetX = width / 2.0 - camera.scale * (minX + maxX) / 2;
  camera.offsetY = height / 2.0 + camera.scale * (minY + maxY) / 2;  // y grows downwards
  return camera;
}

}  // namespace coil
