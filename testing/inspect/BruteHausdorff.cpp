#include "testing/inspect/BruteHausdorff.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace coil::testing_inspect {
namespace {

constexpr double kPi = std::numbers::pi;

TPoint Sub(const TPoint& a, const TPoint& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
double Dot(const TPoint& a, const TPoint& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
TPoint Along(const TPoint& a, const TPoint& b, double k) {
  return {a[0] + k * (b[0] - a[0]), a[1] + k * (b[1] - a[1]), a[2] + k * (b[2] - a[2])};
}

double SegmentDistance(const TPoint& p, const TPoint& a, const TPoint& b) {
  const TPoint ab = Sub(b, a);
  const double length = Dot(ab, ab);
  const double k = length > 0 ? std::clamp(Dot(Sub(p, a), ab) / length, 0.0, 1.0) : 0.0;
  const TPoint q = Sub(p, Along(a, b, k));
  return std::sqrt(Dot(q, q));
}

// The foot on the plane when it falls inside, else the nearest edge.
double TriangleDistance(const TPoint& p, const TTriangle& t) {
  const TPoint u = Sub(t[1], t[0]), v = Sub(t[2], t[0]), w = Sub(p, t[0]);
  const double uu = Dot(u, u), uv = Dot(u, v), vv = Dot(v, v), wu = Dot(w, u), wv = Dot(w, v);
  const double det = uu * vv - uv * uv;
  if (det > 1e-14 * uu * vv) {
    const double s = (vv * wu - uv * wv) / det, r = (uu * wv - uv * wu) / det;
    if (s >= 0 && r >= 0 && s + r <= 1) {
      const TPoint q = {w[0] - s * u[0] - r * v[0], w[1] - s * u[1] - r * v[1],
                        w[2] - s * u[2] - r * v[2]};
      return std::sqrt(Dot(q, q));
    }
  }
  return std::min({SegmentDistance(p, t[0], t[1]), SegmentDistance(p, t[1], t[2]),
                   SegmentDistance(p, t[2], t[0])});
}

// Triangles with a sphere about each, which spares measuring one that cannot be the nearer.
struct TTriangles {
  const std::vector<TTriangle>& triangles;
  std::vector<std::pair<TPoint, double>> spheres;

  explicit TTriangles(const std::vector<TTriangle>& t) : triangles(t) {
    for (const TTriangle& triangle : t) {
      const TPoint c = {(triangle[0][0] + triangle[1][0] + triangle[2][0]) / 3,
                        (triangle[0][1] + triangle[1][1] + triangle[2][1]) / 3,
                        (triangle[0][2] + triangle[1][2] + triangle[2][2]) / 3};
      double r = 0;
      for (const TPoint& corner : triangle)
        r = std::max(r, std::sqrt(Dot(Sub(corner, c), Sub(corner, c))));
      spheres.push_back({c, r});
    }
  }
};

double Distance(const TPoint& p, const TTriangles& to) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < to.triangles.size(); ++i) {
    const TPoint d = Sub(p, to.spheres[i].first);
    const double reach = best + to.spheres[i].second;
    if (Dot(d, d) >= reach * reach) continue;
    best = std::min(best, TriangleDistance(p, to.triangles[i]));
  }
  return best;
}

// The point of barycentric coordinates (1 - a - b, a, b).
TPoint TrianglePoint(const TTriangle& t, double a, double b) {
  return {t[0][0] + a * (t[1][0] - t[0][0]) + b * (t[2][0] - t[0][0]),
          t[0][1] + a * (t[1][1] - t[0][1]) + b * (t[2][1] - t[0][1]),
          t[0][2] + a * (t[1][2] - t[0][2]) + b * (t[2][2] - t[0][2])};
}

struct TSample {
  double distance;
  std::size_t triangle;
  double a, b;
};

// The farthest distance from `from` to `to`: a grid of n steps on every triangle, then grids n
// times finer about the farthest few.
double Farthest(const std::vector<TTriangle>& from, const TTriangles& to, std::int32_t n) {
  std::vector<TSample> samples;
  for (std::size_t t = 0; t < from.size(); ++t) {
    for (std::int32_t i = 0; i <= n; ++i) {
      for (std::int32_t j = 0; i + j <= n; ++j) {
        const double a = double(i) / n, b = double(j) / n;
        samples.push_back({Distance(TrianglePoint(from[t], a, b), to), t, a, b});
      }
    }
  }
  std::sort(samples.begin(), samples.end(),
            [](const TSample& x, const TSample& y) { return x.distance > y.distance; });
  double best = samples.empty() ? 0 : samples.front().distance;
  const std::size_t refined = std::min<std::size_t>(samples.size(), 24);
  for (std::size_t k = 0; k < refined; ++k) {
    const TSample& s = samples[k];
    for (std::int32_t i = -n; i <= n; ++i) {
      for (std::int32_t j = -n; j <= n; ++j) {
        const double a = s.a + double(i) / n / n, b = s.b + double(j) / n / n;
        if (a < 0 || b < 0 || a + b > 1) continue;
        best = std::max(best, Distance(TrianglePoint(from[s.triangle], a, b), to));
      }
    }
  }
  return best;
}

}  // namespace

std::vector<TTriangle> TubeTriangles(const TCoilSettings& settings, TPoint scale,
                                     std::int32_t along, std::int32_t around, std::int32_t rings) {
  // The heights within the band that each end's width leaves, top end first.
  TCoilSettings s = settings;
  s.ZPosTop = std::min(std::max(s.ZPosTop, s.WidthTop), 255 - s.WidthTop);
  s.ZPosBottom = std::min(std::max(s.ZPosBottom, s.WidthBottom), 255 - s.WidthBottom);
  const double d = s.Clockwize;
  const auto end = [&](double t, double top, double bottom) { return top + (bottom - top) * t; };
  // The cross-section at angle phi from its top: the circle, or the polygon's edge there.
  const std::int32_t sides = s.Shape >= 1 && s.Shape <= 6 ? s.Shape + 2 : 0;
  const double offset = sides > 0 && s.ShapeRotated ? kPi / sides : 0.0;
  const auto section = [&](double phi) -> std::array<double, 2> {
    if (sides == 0) return {std::sin(phi), std::cos(phi)};
    const double side = 2 * kPi / sides;
    const double k = std::floor((phi + offset) / side);
    const double a0 = k * side - offset, a1 = a0 + side;
    const double f = (phi - a0) / side;
    return {std::sin(a0) + f * (std::sin(a1) - std::sin(a0)),
            std::cos(a0) + f * (std::cos(a1) - std::cos(a0))};
  };
  const auto point = [&](double t, double phi, double scaleOfSection) -> TPoint {
    const double theta = d * kPi * s.TotalCoils * t;
    const double rho = end(t, s.DiameterTop, s.DiameterBottom) / 2 / 127;
    const double w = end(t, s.WidthTop, s.WidthBottom) / 2 / 127 * scaleOfSection;
    const double h = (end(t, s.ZPosTop, s.ZPosBottom) - 127) / 127;
    const std::array<double, 2> q = section(phi);
    const double r = d * rho + w * q[0];
    const TPoint c = {r * std::cos(theta), r * std::sin(theta), h + w * q[1]};
    return {(127 * c[0] - 0.5) / 255 * scale[0], (127 * c[1] - 0.5) / 255 * scale[1],
            (127 * c[2] - 0.5) / 255 * scale[2]};
  };
  // Around the cross-section in steps that put a point on every corner of a polygon.
  std::vector<double> phis;
  const std::int32_t perSide = sides == 0 ? around : std::max(1, around / sides);
  const std::int32_t count = sides == 0 ? around : perSide * sides;
  for (std::int32_t k = 0; k <= count; ++k) phis.push_back(2 * kPi * k / count - offset);
  std::vector<TTriangle> triangles;
  for (std::int32_t i = 0; i < along; ++i) {
    const double t0 = double(i) / along, t1 = double(i + 1) / along;
    for (std::int32_t k = 0; k < count; ++k) {
      const TPoint a = point(t0, phis[k], 1), b = point(t1, phis[k], 1);
      const TPoint c = point(t0, phis[k + 1], 1), e = point(t1, phis[k + 1], 1);
      triangles.push_back({a, b, e});
      triangles.push_back({a, e, c});
    }
  }
  for (const double t : {0.0, 1.0}) {
    for (std::int32_t ring = 0; ring < rings; ++ring) {
      const double r0 = double(ring) / rings, r1 = double(ring + 1) / rings;
      for (std::int32_t k = 0; k < count; ++k) {
        const TPoint a = point(t, phis[k], r0), b = point(t, phis[k], r1);
        const TPoint c = point(t, phis[k + 1], r0), e = point(t, phis[k + 1], r1);
        triangles.push_back({a, b, e});
        triangles.push_back({a, e, c});
      }
    }
  }
  return triangles;
}

std::vector<TTriangle> LevelTriangles(const TLevelMesh& mesh, TPoint scale, std::int32_t around) {
  std::vector<TTriangle> triangles;
  if (mesh.placeholder) {
    const double r = kPlaceholderRadius;
    const auto at = [&](std::int32_t i, std::int32_t j) -> TPoint {
      const double polar = kPi * i / (around / 2), azimuth = 2 * kPi * j / around;
      return {r * std::sin(polar) * std::cos(azimuth) * scale[0],
              r * std::sin(polar) * std::sin(azimuth) * scale[1], r * std::cos(polar) * scale[2]};
    };
    for (std::int32_t i = 0; i < around / 2; ++i) {
      for (std::int32_t j = 0; j < around; ++j) {
        triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
        triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
      }
    }
    return triangles;
  }
  for (const TIndexTriangle& f : mesh.faces) {
    TTriangle t;
    for (int k = 0; k < 3; ++k) {
      const TIntPoint& p = mesh.channels[f[static_cast<std::size_t>(k)]];
      for (int c = 0; c < 3; ++c) {
        t[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
            (p[static_cast<std::size_t>(c)] / 255.0 - 0.5) * scale[static_cast<std::size_t>(c)];
      }
    }
    triangles.push_back(t);
  }
  return triangles;
}

double BruteHausdorff(const std::vector<TTriangle>& a, const std::vector<TTriangle>& b,
                      std::int32_t samples) {
  return std::max(Farthest(a, TTriangles(b), samples), Farthest(b, TTriangles(a), samples));
}

}  // namespace coil::testing_inspect
