// How far a point lies from a triangle, from a segment and from a box: the inner loops of every
// distance here, so defined where they are used.
//
// The nearest point of a triangle to p is found from the barycentric coordinates of p's foot on
// the triangle's plane: inside the triangle, the foot itself. Outside, the nearest point of a
// convex polygon lies on an edge whose line the foot is beyond: when the foot is beyond one edge's
// line alone, on that edge; beyond two, on one of those two.
#pragma once

#include <algorithm>
#include <array>
#include <limits>

#include "coil/Vector.h"

namespace coil {

/// The squared distance from `p` to the nearest point of segment ab (a point when a == b).
inline double SegmentDistanceSquared(TVec p, TVec a, TVec b) {
  const TVec ab = b - a, ap = p - a;
  const double length = Dot(ab, ab);
  const double k = length > 0 ? std::clamp(Dot(ap, ab) / length, 0.0, 1.0) : 0.0;
  const TVec q = ap - k * ab;
  return Dot(q, q);
}

/// The squared distance from `p` to the nearest point of the filled triangle abc; a triangle of
/// no area is its edges.
inline double TriangleDistanceSquared(TVec p, TVec a, TVec b, TVec c) {
  const TVec ab = b - a, ac = c - a, ap = p - a;
  const double bb = Dot(ab, ab), bc = Dot(ab, ac), cc = Dot(ac, ac);
  const double det = bb * cc - bc * bc;
  // A triangle of no area (or too little for its coordinates to mean anything) is its edges.
  if (!(det > 1e-12 * bb * cc)) {
    return std::min({SegmentDistanceSquared(p, a, b), SegmentDistanceSquared(p, b, c),
                     SegmentDistanceSquared(p, c, a)});
  }
  const double pb = Dot(ap, ab), pc = Dot(ap, ac);
  const double beta = (cc * pb - bc * pc) / det, gamma = (bb * pc - bc * pb) / det;
  const double alpha = 1 - beta - gamma;
  if (alpha >= 0 && beta >= 0 && gamma >= 0) {
    const TVec q = ap - beta * ab - gamma * ac;
    return Dot(q, q);
  }
  // The edge opposite each vertex whose coordinate is negative.
  double nearest = std::numeric_limits<double>::infinity();
  if (alpha < 0) nearest = std::min(nearest, SegmentDistanceSquared(p, b, c));
  if (beta < 0) nearest = std::min(nearest, SegmentDistanceSquared(p, c, a));
  if (gamma < 0) nearest = std::min(nearest, SegmentDistanceSquared(p, a, b));
  return nearest;
}

/// The weights of a, b and c (adding up to 1) of the point of triangle abc nearest to `p`.
inline std::array<double, 3> TriangleNearestWeights(TVec p, TVec a, TVec b, TVec c) {
  const auto onSegment = [&](TVec s, TVec e) {
    const TVec se = e - s;
    const double length = Dot(se, se);
    return length > 0 ? std::clamp(Dot(p - s, se) / length, 0.0, 1.0) : 0.0;
  };
  const TVec ab = b - a, ac = c - a, ap = p - a;
  const double bb = Dot(ab, ab), bc = Dot(ab, ac), cc = Dot(ac, ac);
  const double det = bb * cc - bc * bc;
  if (det > 1e-12 * bb * cc) {
    const double pb = Dot(ap, ab), pc = Dot(ap, ac);
    const double beta = (cc * pb - bc * pc) / det, gamma = (bb * pc - bc * pb) / det;
    if (beta >= 0 && gamma >= 0 && beta + gamma <= 1) return {1 - beta - gamma, beta, gamma};
  }
  // The nearest of the three edges' nearest points.
  const double kab = onSegment(a, b), kbc = onSegment(b, c), kca = onSegment(c, a);
  const std::array<std::array<double, 3>, 3> weights = {
      {{1 - kab, kab, 0}, {0, 1 - kbc, kbc}, {kca, 0, 1 - kca}}};
  std::size_t best = 0;
  double nearest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < 3; ++i) {
    const std::array<double, 3>& w = weights[i];
    const TVec q = w[0] * a + w[1] * b + w[2] * c - p;
    if (Dot(q, q) < nearest) nearest = Dot(q, q), best = i;
  }
  return weights[best];
}

/// An axis-aligned box.
struct TBox {
  TVec low;
  TVec high;
};

/// The squared distance from `p` to the nearest point of `box` (0 inside it).
inline double BoxDistanceSquared(TVec p, const TBox& box) {
  const auto outside = [](double x, double low, double high) {
    const double d = std::max({low - x, x - high, 0.0});
    return d * d;
  };
  return outside(p.x, box.low.x, box.high.x) + outside(p.y, box.low.y, box.high.y) +
         outside(p.z, box.low.z, box.high.z);
}

}  // namespace coil
