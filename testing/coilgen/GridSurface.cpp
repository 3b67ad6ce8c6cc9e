#include "testing/coilgen/GridSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace coil {
namespace {

TPoint operator-(const TPoint& a, const TPoint& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
TPoint operator+(const TPoint& a, const TPoint& b) {
  return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
TPoint operator*(double k, const TPoint& a) {
  return {k * a[0], k * a[1], k * a[2]};
}
double Dot(const TPoint& a, const TPoint& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The point of triangle abc nearest to p: the triangle's plane, or failing that its edges.
double DistanceToTriangle(const TPoint& p, const TPoint& a, const TPoint& b, const TPoint& c) {
  const auto toSegment = [&](const TPoint& s, const TPoint& e) {
    const TPoint d = e - s;
    const double length = Dot(d, d);
    const double k = length > 0 ? std::clamp(Dot(p - s, d) / length, 0.0, 1.0) : 0.0;
    const TPoint q = s + k * d - p;
    return std::sqrt(Dot(q, q));
  };
  const TPoint ab = b - a, ac = c - a, ap = p - a;
  const double d00 = Dot(ab, ab), d01 = Dot(ab, ac), d11 = Dot(ac, ac);
  const double det = d00 * d11 - d01 * d01;
  if (det > 1e-18) {
    const double d20 = Dot(ap, ab), d21 = Dot(ap, ac);
    const double beta = (d11 * d20 - d01 * d21) / det, gamma = (d00 * d21 - d01 * d20) / det;
    if (beta >= 0 && gamma >= 0 && beta + gamma <= 1) {
      const TPoint q = a + beta * ab + gamma * ac - p;
      return std::sqrt(Dot(q, q));
    }
  }
  return std::min({toSegment(a, b), toSegment(b, c), toSegment(c, a)});
}

double BoxDistance(const TPoint& p, const TPoint (&corners)[4]) {
  double sum = 0;
  for (int c = 0; c < 3; ++c) {
    double low = corners[0][c], high = corners[0][c];
    for (const TPoint& q : corners) low = std::min(low, q[c]), high = std::max(high, q[c]);
    const double outside = std::max({low - p[c], p[c] - high, 0.0});
    sum += outside * outside;
  }
  return std::sqrt(sum);
}

double PatchDistance(const TPoint& p, const TPoint (&corners)[4]) {
  constexpr int kCuts = 4;
  const auto at = [&](int i, int j) {
    const double s = double(i) / kCuts, t = double(j) / kCuts;
    return (1 - s) * (1 - t) * corners[0] + s * (1 - t) * corners[1] + (1 - s) * t * corners[2] +
           s * t * corners[3];
  };
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < kCuts; ++i) {
    for (int j = 0; j < kCuts; ++j) {
      best = std::min({best, DistanceToTriangle(p, at(i, j), at(i + 1, j), at(i + 1, j + 1)),
                       DistanceToTriangle(p, at(i, j), at(i + 1, j + 1), at(i, j + 1))});
    }
  }
  return best;
}

}  // namespace

TGridSurface::TGridSurface(const std::vector<std::array<float, 3>>& points, TGridSize grid)
    : grid_(grid) {
  for (const auto& p : points) {
    points_.push_back({(127.0 * p[0] + 127) / 255 - 0.5, (127.0 * p[1] + 127) / 255 - 0.5,
                       (127.0 * p[2] + 127) / 255 - 0.5});
  }
}

double TGridSurface::Distance(const TPoint& p) const {
  double best = std::numeric_limits<double>::infinity();
  for (std::int32_t u = 0; u + 1 < grid_.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v + 1 < grid_.RowCount; ++v) {
      const TPoint corners[] = {At(u, v), At(u + 1, v), At(u, v + 1), At(u + 1, v + 1)};
      if (BoxDistance(p, corners) < best) best = std::min(best, PatchDistance(p, corners));
    }
  }
  return best;
}

}  // namespace coil
