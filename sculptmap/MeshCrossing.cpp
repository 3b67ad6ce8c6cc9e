// MeshCrosses: the triangles swept along one axis by their bounding boxes, and each pair whose
// boxes overlap tested: how far each reaches through the other's plane, then whether they meet.
//
// Two triangles that each reach through the other's plane meet, if at all, along a segment whose
// ends lie on the edges of one or the other: so they meet exactly when an edge of one meets the
// other triangle. Every such test is the sign of a determinant of integer differences, computed
// exactly.
#include "sculptmap/MeshCrossing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace coil {
namespace {

// Whole numbers, held exactly in doubles: within +-4,096, every product below stays within 2^53.
using TP = std::array<double, 3>;

TP Sub(const TP& a, const TP& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
TP Cross(const TP& a, const TP& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const TP& a, const TP& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
int Sign(double x) {
  return (x > 0) - (x < 0);
}

// Which side of the plane through a, b and c point d lies on.
int Orient3(const TP& a, const TP& b, const TP& c, const TP& d) {
  return Sign(Dot(Cross(Sub(b, a), Sub(c, a)), Sub(d, a)));
}

struct TTriangle {
  std::array<TP, 3> corner;
  TP normal;
  double offset;                       // of its plane: Dot(normal, corner[0])
  double inverseLength;                // of the normal
  std::array<std::uint32_t, 3> point;  // the corners' points, equal points as one
};

// A triangle's bounding box, apart, so that the sweep runs over little memory.
struct TBox {
  std::array<std::int32_t, 3> low, high;
  std::uint32_t face;
};

// Whether segment pq, whose ends do not both lie in the plane of t, meets t.
bool SegmentMeets(const TP& p, const TP& q, const TTriangle& t) {
  const TP& a = t.corner[0];
  if (Sign(Dot(t.normal, Sub(p, a))) * Sign(Dot(t.normal, Sub(q, a))) > 0) return false;
  // The segment reaches the plane: where it does lies in the triangle when the line through it
  // passes each edge on the same side.
  const int s1 = Orient3(p, q, t.corner[0], t.corner[1]);
  const int s2 = Orient3(p, q, t.corner[1], t.corner[2]);
  const int s3 = Orient3(p, q, t.corner[2], t.corner[0]);
  return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

// How far the corners of b reach through the plane of a: the lesser of how far they go beyond it
// on either side (0 unless they lie on both sides).
double Reach(const TTriangle& a, const TTriangle& b) {
  double above = 0, below = 0;
  for (const TP& p : b.corner) {
    const double d = Dot(a.normal, p) - a.offset;
    above = std::max(above, d), below = std::min(below, d);
  }
  return std::min(above, -below) * a.inverseLength;
}

// Each reaches through the other's plane, so no edge lies in the other's plane.
bool PassThrough(const TTriangle& a, const TTriangle& b, double depth) {
  if (Reach(a, b) <= depth || Reach(b, a) <= depth) return false;
  for (int i = 0; i < 3; ++i) {
    if (SegmentMeets(a.corner[i], a.corner[(i + 1) % 3], b)) return true;
    if (SegmentMeets(b.corner[i], b.corner[(i + 1) % 3], a)) return true;
  }
  return false;
}

bool ShareACorner(const TTriangle& a, const TTriangle& b) {
  for (const std::uint32_t p : a.point) {
    if (p == b.point[0] || p == b.point[1] || p == b.point[2]) return true;
  }
  return false;
}

// Each point's number among the distinct points: equal points get the same.
std::vector<std::uint32_t> DistinctPoints(const std::vector<TIntPoint>& points) {
  std::vector<std::uint32_t> order(points.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t l, std::uint32_t r) { return points[l] < points[r]; });
  std::vector<std::uint32_t> distinct(points.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    distinct[order[i]] =
        i > 0 && points[order[i]] == points[order[i - 1]] ? distinct[order[i - 1]] : order[i];
  }
  return distinct;
}

}  // namespace

bool MeshCrosses(const std::vector<TIntPoint>& points, const std::vector<TIndexTriangle>& triangles,
                 double depth) {
  const std::vector<std::uint32_t> distinct = DistinctPoints(points);
  std::vector<TTriangle> faces;
  std::vector<TBox> boxes;
  faces.reserve(triangles.size());
  boxes.reserve(triangles.size());
  for (const TIndexTriangle& t : triangles) {
    TTriangle face;
    TBox box;
    for (int k = 0; k < 3; ++k) {
      const TIntPoint& p = points[t[k]];
      face.corner[k] = {static_cast<double>(p[0]), static_cast<double>(p[1]),
                        static_cast<double>(p[2])};
      face.point[k] = distinct[t[k]];
      for (int c = 0; c < 3; ++c) {
        box.low[c] = k == 0 ? p[c] : std::min(box.low[c], p[c]);
        box.high[c] = k == 0 ? p[c] : std::max(box.high[c], p[c]);
      }
    }
    face.normal = Cross(Sub(face.corner[1], face.corner[0]), Sub(face.corner[2], face.corner[0]));
    if (face.normal == TP{0, 0, 0}) continue;  // on one line: no face
    face.offset = Dot(face.normal, face.corner[0]);
    face.inverseLength = 1 / std::sqrt(Dot(face.normal, face.normal));
    box.face = static_cast<std::uint32_t>(faces.size());
    faces.push_back(face);
    boxes.push_back(box);
  }
  if (faces.size() < 2) return false;

  // Swept along the axis on which the triangles spread most: each pair whose boxes overlap on it
  // is met once, in the order of the boxes' lower ends.
  std::array<std::int32_t, 3> low = boxes[0].low, high = boxes[0].high;
  for (const TBox& b : boxes) {
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min(low[c], b.low[c]);
      high[c] = std::max(high[c], b.high[c]);
    }
  }
  int axis = 0;
  for (int c = 1; c < 3; ++c) {
    if (high[c] - low[c] > high[axis] - low[axis]) axis = c;
  }
  const int other1 = (axis + 1) % 3, other2 = (axis + 2) % 3;
  std::sort(boxes.begin(), boxes.end(),
            [axis](const TBox& l, const TBox& r) { return l.low[axis] < r.low[axis]; });
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const TBox& a = boxes[i];
    for (std::size_t j = i + 1; j < boxes.size() && boxes[j].low[axis] <= a.high[axis]; ++j) {
      const TBox& b = boxes[j];
      if (a.low[other1] > b.high[other1] || b.low[other1] > a.high[other1] ||
          a.low[other2] > b.high[other2] || b.low[other2] > a.high[other2]) {
        continue;
      }
      const TTriangle &fa = faces[a.face], &fb = faces[b.face];
      if (!ShareACorner(fa, fb) && PassThrough(fa, fb, depth)) return true;
    }
  }
  return false;
}

}  // namespace coil
