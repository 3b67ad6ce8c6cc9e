// Two branch and bounds, largest bound first. From the tube: over triangles of its parameters; the
// tube over a triangle lies within its interpolation bound of the flat triangle of its corners'
// points, and the distance from the level's face nearest to the triangle's middle is convex: over
// the triangle it is largest at a corner. The tube's point at the middle is measured, a candidate
// for the largest. From the level: over the parts themselves, bounded by the map; where a part is
// so small that its bound is its farthest corner's distance from its foot, that corner is measured,
// and where the foot is the nearest point of the tube the two agree.
#include "inspect/FarthestOverParts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "inspect/FootPoint.h"
#include "inspect/TriangleDistance.h"

namespace coil {
namespace {

struct TTriangle {
  double upper;
  std::int32_t piece;
  std::array<std::array<double, 2>, 3> at;
  std::array<TVec, 3> points;  // the tube's at the corners
  std::int32_t hint;           // the level's patch nearest to the middle; -1 before it is measured
};

struct TLargestTriangleFirst {
  bool operator()(const TTriangle& a, const TTriangle& b) const { return a.upper < b.upper; }
};

}  // namespace

double FarthestOverParts(const std::vector<TMappedPart>& parts, const TParametricSurface& tube,
                         const TPatchTree& level, double floor, double relative,
                         TWorkBudget& budget, double ceiling) {
  double best = floor;
  std::vector<TTriangle> open;
  const auto point = [&](std::int32_t piece, const std::array<double, 2>& at) {
    budget.Spend(kPointWork);
    return tube.Point(piece, at[0], at[1]);
  };
  // Measures a triangle and keeps it while it may beat the best.
  const auto measure = [&](TTriangle t) {
    const std::array<double, 2> middle{(t.at[0][0] + t.at[1][0] + t.at[2][0]) / 3,
                                       (t.at[0][1] + t.at[1][1] + t.at[2][1]) / 3};
    const TVec centre = point(t.piece, middle);
    const TNearest near = level.Nearest(centre, level.CoarseWidth(), t.hint, &budget);
    if (near.patch < 0) return;  // a level of no faces: nothing to be near
    best = std::max(best, near.distance.low);
    const TParamRect rect{std::min({t.at[0][0], t.at[1][0], t.at[2][0]}),
                          std::max({t.at[0][0], t.at[1][0], t.at[2][0]}),
                          std::min({t.at[0][1], t.at[1][1], t.at[2][1]}),
                          std::max({t.at[0][1], t.at[1][1], t.at[2][1]})};
    const std::array<TVec, 3>& f = near.triangle;
    double corners = 0, radius = 0;
    for (const TVec& p : t.points) {
      corners = std::max(corners, TriangleDistanceSquared(p, f[0], f[1], f[2]));
      radius = std::max(radius, Dot(p - centre, p - centre));
    }
    budget.Spend(3 * kBoundWork);
    // The tube over the triangle lies within `bend` of the flat one, whose corners lie within
    // `radius` of the middle, itself within `bend` of the flat triangle's.
    const double bend = tube.InterpolationBound(t.piece, rect);
    t.upper = bend + std::min(std::sqrt(corners) + near.chord,
                              near.distance.high + std::sqrt(radius) + 2 * bend);
    t.hint = std::max(near.patch, 0);
    if (t.upper > best * (1 + relative)) {
      open.push_back(t);
      std::push_heap(open.begin(), open.end(), TLargestTriangleFirst{});
    }
  };
  // The parts start from the map's bound, which holds this way too, and are measured when they
  // come up: most never need to be.
  for (const TMappedPart& part : parts) {
    if (part.piece < 0) continue;
    TTriangle t{part.Bound(tube), part.piece, {}, {}, -1};
    for (std::size_t k = 0; k < 3; ++k) t.at[k] = part.corners[k].at;
    if (t.upper > best * (1 + relative)) open.push_back(t);
  }
  std::make_heap(open.begin(), open.end(), TLargestTriangleFirst{});
  while (!open.empty() && !budget.Spent() && best < ceiling &&
         open.front().upper > best * (1 + relative)) {
    std::pop_heap(open.begin(), open.end(), TLargestTriangleFirst{});
    TTriangle t = open.back();
    open.pop_back();
    if (t.hint < 0) {
      for (std::size_t k = 0; k < 3; ++k) t.points[k] = point(t.piece, t.at[k]);
      measure(t);
      continue;
    }
    std::array<std::array<double, 2>, 3> mid;
    std::array<TVec, 3> midPoint;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t j = (k + 1) % 3;
      mid[k] = {0.5 * (t.at[k][0] + t.at[j][0]), 0.5 * (t.at[k][1] + t.at[j][1])};
      midPoint[k] = point(t.piece, mid[k]);
    }
    // The corners' quarters and the middle quarter; mid[k] halves the side from corner k.
    measure(
        {0, t.piece, {t.at[0], mid[0], mid[2]}, {t.points[0], midPoint[0], midPoint[2]}, t.hint});
    measure(
        {0, t.piece, {mid[0], t.at[1], mid[1]}, {midPoint[0], t.points[1], midPoint[1]}, t.hint});
    measure(
        {0, t.piece, {mid[2], mid[1], t.at[2]}, {midPoint[2], midPoint[1], t.points[2]}, t.hint});
    measure({0, t.piece, mid, midPoint, t.hint});
  }
  return best;
}

double FarthestFromParts(const std::vector<TMappedPart>& parts, const TPatchTree& tube,
                         double floor, double relative, TWorkBudget& budget,
                         std::vector<TMappedPart>& unsettled) {
  const TParametricSurface& surface = tube.Surface();
  struct TOpen {
    double bound;
    TMappedPart part;
    std::int32_t depth;
  };
  const auto largestFirst = [](const TOpen& a, const TOpen& b) { return a.bound < b.bound; };
  std::vector<TOpen> open;
  const auto push = [&](const TMappedPart& part, std::int32_t depth) {
    open.push_back({part.Bound(surface), part, depth});
    std::push_heap(open.begin(), open.end(), largestFirst);
  };
  double best = floor;
  for (TMappedPart part : parts) {
    if (part.piece < 0) {
      unsettled.push_back(part);
      continue;
    }
    // Corners at the middles of their ends' parameters go to their own feet.
    for (TMapped& c : part.corners) {
      if (c.apart <= best) continue;
      const TFoot foot = FootOnPiece(surface, part.piece, c.x, c.at, &budget);
      c = {c.x, foot.at, foot.apart};
    }
    push(part, 0);
  }
  // The middle of a side, at its own foot when the middle of the side's parameters is not near.
  const auto middle = [&](std::int32_t piece, const TMapped& a, const TMapped& b) {
    const TVec x = 0.5 * (a.x + b.x);
    const std::array<double, 2> at{0.5 * (a.at[0] + b.at[0]), 0.5 * (a.at[1] + b.at[1])};
    const TVec p = surface.Point(piece, at[0], at[1]);
    budget.Spend(kPointWork);
    const double apart = std::sqrt(Dot(x - p, x - p));
    if (apart <= best) return TMapped{x, at, apart};
    const TFoot foot = FootOnPiece(surface, piece, x, at, &budget);
    return TMapped{x, foot.at, foot.apart};
  };
  while (!open.empty() && !budget.Spent() && open.front().bound > best * (1 + relative)) {
    std::pop_heap(open.begin(), open.end(), largestFirst);
    const TOpen o = open.back();
    open.pop_back();
    const std::array<TMapped, 3>& t = o.part.corners;
    const std::size_t far = static_cast<std::size_t>(
        std::max_element(t.begin(), t.end(),
                         [](const TMapped& a, const TMapped& b) { return a.apart < b.apart; }) -
        t.begin());
    if (t[far].apart > best * (1 + relative)) {
      // A corner beyond the best by itself: measured, it either raises the best or shows that its
      // foot is not its nearest point, which lies on another part of the tube, where the map
      // cannot settle the part.
      const TNearest near = tube.Nearest(t[far].x, 0.1 * relative * best, -1, &budget);
      best = std::max(best, near.distance.low);
      if (t[far].apart > best * (1 + relative)) {
        unsettled.push_back(o.part);
        continue;
      }
      if (o.bound <= best * (1 + relative)) continue;
    }
    // Each cut quarters the interpolation bound: a part that the deepest cut would not settle is
    // given up at once.
    const double bend = o.bound - t[far].apart;
    if (!(t[far].apart + std::ldexp(bend, -2 * (kDeepestCut - o.depth)) <= best * (1 + relative))) {
      unsettled.push_back(o.part);
      continue;
    }
    const std::int32_t piece = o.part.piece;
    const TMapped ab = middle(piece, t[0], t[1]), bc = middle(piece, t[1], t[2]),
                  ca = middle(piece, t[2], t[0]);
    push({piece, {t[0], ab, ca}}, o.depth + 1);
    push({piece, {ab, t[1], bc}}, o.depth + 1);
    push({piece, {ca, bc, t[2]}}, o.depth + 1);
    push({piece, {ab, bc, ca}}, o.depth + 1);
  }
  for (const TOpen& o : open) {
    if (o.bound > best * (1 + relative)) unsettled.push_back(o.part);
  }
  return best;
}

}  // namespace coil
