// RenderMeshPicture: a camera fitted to the mesh from the coil pictures' first view, one key light
// and an ambient one, and the edges found from each pixel's distance to the triangle's sides.
#include "mesh/MeshPicture.h"

#include <algorithm>
#include <cmath>

#include "coil/Vector.h"
#include "render/Camera.h"
#include "render/Raster.h"

namespace coil {
namespace {

TVec At(const TMeshVector& p) {
  return {p[0], p[1], p[2]};
}

constexpr std::int32_t kSupersampling = 3;
constexpr double kMargin = 0.06;        // of the picture's size, on each side
constexpr double kEdgeHalfWidth = 0.3;  // of an edge line, in pixels of the final picture
const TVec kLight = Normalized({-0.4, 0.75, 0.55});  // in view space, from the upper left

}  // namespace

TImage RenderMeshPicture(const TCoilMesh& mesh, std::int32_t width, std::int32_t height) {
  const std::int32_t w = width * kSupersampling, h = height * kSupersampling;
  TRaster raster(w, h, [&](std::int32_t y) {
    const float t = static_cast<float>(y) / static_cast<float>(h);
    return std::array<float, 3>{0.93f - 0.12f * t, 0.94f - 0.12f * t, 0.96f - 0.10f * t};
  });
  if (mesh.triangles.empty()) return Downsample(raster.Image(), kSupersampling);

  std::vector<TVec> points;
  for (const TMeshVector& p : mesh.positions) points.push_back(At(p));
  const TCamera camera = FrameCamera(points, TView{}, w, h, kMargin);
  std::vector<TVec> view;
  for (const TVec& p : points) view.push_back(camera.ToView(p));

  for (const TMeshTriangle& t : mesh.triangles) {
    const TVec a = view[t[0].position], b = view[t[1].position], c = view[t[2].position];
    // Right, up and away from the eye make a left-handed frame, in which the cross product of
    // the sides turns round: its negation is the outward normal, whose z is negative on a face
    // that the eye sees.
    const TVec normal = Normalized(Cross(c - a, b - a));
    if (normal.z >= 0) continue;
    TScreenVertex s[3];
    const TVec corners[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
      s[k] = {camera.ScreenX(corners[k]), camera.ScreenY(corners[k]), corners[k].z, {0, 0, 0, 0}};
      s[k].attributes[k] = 1;
    }
    // Each corner's height above its opposite side, on screen: a weight times it is the
    // distance to that side.
    double altitude[3];
    for (int k = 0; k < 3; ++k) {
      const TScreenVertex &p = s[k], &q = s[(k + 1) % 3], &r = s[(k + 2) % 3];
      const double area2 = std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
      altitude[k] = area2 / std::max(1e-12, std::hypot(r.x - q.x, r.y - q.y));
    }
    const double lit = 0.28 + 0.72 * std::max(0.0, Dot({normal.x, normal.y, -normal.z}, kLight));
    const std::array<float, 3> face{static_cast<float>(0.55 * lit), static_cast<float>(0.68 * lit),
                                    static_cast<float>(0.85 * lit)};
    raster.DrawTriangle(s[0], s[1], s[2], [&](const TAttributes& weights) {
      double edge = 1e300;
      for (int k = 0; k < 3; ++k) edge = std::min(edge, weights[k] * altitude[k]);
      if (edge > kEdgeHalfWidth * kSupersampling) return face;
      return std::array<float, 3>{face[0] * 0.6f, face[1] * 0.6f, face[2] * 0.65f};
    });
  }
  return Downsample(raster.Image(), kSupersampling);
}

}  // namespace coil
