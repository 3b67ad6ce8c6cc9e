#include "inspect/LevelSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "coil/Trig.h"
#include "inspect/PrimScale.h"

namespace coil {
namespace {

// The ellipsoid is cut into no more patches than this along its angle from the pole.
constexpr std::int32_t kMostEllipsoidDivisions = 256;

}  // namespace

TTriangleSurface::TTriangleSurface(std::vector<std::array<TVec, 3>> triangles)
    : triangles_(std::move(triangles)) {}

std::int32_t TTriangleSurface::Pieces() const {
  return static_cast<std::int32_t>(triangles_.size());
}

TParamRect TTriangleSurface::Domain(std::int32_t) const {
  return {0, 1, 0, 1};
}

std::array<std::int32_t, 2> TTriangleSurface::Divisions(std::int32_t) const {
  return {1, 1};
}

TVec TTriangleSurface::Point(std::int32_t piece, double u, double v) const {
  const std::array<TVec, 3>& t = triangles_[static_cast<std::size_t>(piece)];
  return t[0] + u * ((t[1] - t[0]) + v * (t[2] - t[1]));
}

double TTriangleSurface::ChordBound(std::int32_t, const TParamRect&) const {
  return 0;
}

TTriangleSurface LevelTriangles(const TLevelMesh& mesh, TVec relative) {
  std::vector<std::array<TVec, 3>> triangles;
  triangles.reserve(mesh.faces.size());
  for (const TIndexTriangle& f : mesh.faces) {
    triangles.push_back({ChannelsOnPrim(mesh.channels[f[0]], relative),
                         ChannelsOnPrim(mesh.channels[f[1]], relative),
                         ChannelsOnPrim(mesh.channels[f[2]], relative)});
  }
  return TTriangleSurface(std::move(triangles));
}

TEllipsoidSurface::TEllipsoidSurface(TVec radii, double chord)
    : radii_(radii), largest_(std::max({radii.x, radii.y, radii.z})) {
  // ChordBound over a patch of sides du = dv = pi / n is (2 pi / n)^2 largest / 8.
  const double n = largest_ > 0 && chord > 0 ? kPi / std::sqrt(2 * chord / largest_) : 1.0;
  divisions_ =
      static_cast<std::int32_t>(std::clamp(std::ceil(n), 2.0, 1.0 * kMostEllipsoidDivisions));
}

TParamRect TEllipsoidSurface::Domain(std::int32_t) const {
  return {0, kPi, 0, 2 * kPi};
}

std::array<std::int32_t, 2> TEllipsoidSurface::Divisions(std::int32_t) const {
  return {divisions_, 2 * divisions_};
}

TVec TEllipsoidSurface::Point(std::int32_t, double u, double v) const {
  const TSinCos polar = SinCos(u), around = SinCos(v);
  return {radii_.x * polar.sin * around.cos, radii_.y * polar.sin * around.sin,
          radii_.z * polar.cos};
}

double TEllipsoidSurface::ChordBound(std::int32_t, const TParamRect& r) const {
  // Every second derivative of the point by the two angles is at most the largest radius long.
  const double sides = (r.u1 - r.u0) + (r.v1 - r.v0);
  return sides * sides * largest_ / 8;
}

TEllipsoidSurface PlaceholderSphere(TVec relative, double chord) {
  return TEllipsoidSurface(kPlaceholderRadius * relative, chord);
}

}  // namespace coil
