// The tree is built top-down, each node's patches split in half at the median of their centres
// along the box's longest side. A distance is found in two steps: a walk of the tree, nearer child
// first, from a hinted patch's bound if there is one, that keeps every patch whose lower bound
// (its triangles' distance less its chord bound) beats the best upper bound so far; then, while
// the range is wider than asked, the patch of the least lower bound is split into four, best
// first. Asked for no closer than the coarse patches give, the walk needs keep only the least
// lower bound.
#include "inspect/PatchTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace coil {
namespace {

constexpr std::int32_t kLeafPatches = 4;
// Splits that one distance may make before it settles for the range that it has: more than any
// coil's surface needs (each split quarters a patch's chord bound), few enough that a surface
// flattened by its prim, all of whose patches are about as near, costs no more.
constexpr std::int32_t kMostSplits = 256;

TVec Centre(const TBox& box) {
  return 0.5 * (box.low + box.high);
}

TBox Union(const TBox& a, const TBox& b) {
  return {
      {std::min(a.low.x, b.low.x), std::min(a.low.y, b.low.y), std::min(a.low.z, b.low.z)},
      {std::max(a.high.x, b.high.x), std::max(a.high.y, b.high.y), std::max(a.high.z, b.high.z)}};
}

// A patch of the tree (`sub` < 0) or one split from it (the `sub`th of the splits kept), its
// bounds on a point's distance from the piece over it, and which of its corners' triangles is the
// nearer.
struct TBounded {
  double low;
  double high;
  std::int32_t triangle;
  std::int32_t coarse;  // the tree's patch, or the one it was split from
  std::int32_t sub;
};

// A patch whose corners (u0, v0) and (u0, v1), or (u1, v0) and (u1, v1), are one point has one
// triangle: the other is an edge of it.
TBounded Bound(TVec point, const TPatch& patch, std::int32_t coarse, std::int32_t sub) {
  const std::array<TVec, 4>& c = patch.corners;
  const auto same = [](TVec a, TVec b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const double first = same(c[1], c[3]) ? kNone : TriangleDistanceSquared(point, c[0], c[1], c[3]);
  const double second =
      same(c[0], c[2]) && first < kNone ? kNone : TriangleDistanceSquared(point, c[0], c[3], c[2]);
  const double d = std::sqrt(std::min(first, second));
  return {std::max(d - patch.chord, 0.0), d + patch.chord, first <= second ? 0 : 1, coarse, sub};
}

struct TLowestFirst {
  bool operator()(const TBounded& a, const TBounded& b) const { return a.low > b.low; }
};

bool Splittable(const TParamRect& r) {
  // Halves that would not differ from the whole in double precision.
  const double u = 0.5 * (r.u0 + r.u1), v = 0.5 * (r.v0 + r.v1);
  return (u > r.u0 && u < r.u1) || (v > r.v0 && v < r.v1);
}

}  // namespace

double TParametricSurface::InterpolationBound(std::int32_t, const TParamRect&) const {
  return std::numeric_limits<double>::infinity();
}

bool TParametricSurface::ClosesAroundV(std::int32_t) const {
  return false;
}

std::array<double, 2> NearParameters(TVec point, const TNearest& nearest) {
  const std::array<TVec, 3>& t = nearest.triangle;
  const std::array<double, 3> w = TriangleNearestWeights(point, t[0], t[1], t[2]);
  const auto& p = nearest.parameters;
  return {w[0] * p[0][0] + w[1] * p[1][0] + w[2] * p[2][0],
          w[0] * p[0][1] + w[1] * p[1][1] + w[2] * p[2][1]};
}

TPatch MakePatch(const TParametricSurface& surface, std::int32_t piece, const TParamRect& rect) {
  TPatch patch;
  patch.piece = piece;
  patch.rect = rect;
  patch.corners = {surface.Point(piece, rect.u0, rect.v0), surface.Point(piece, rect.u1, rect.v0),
                   surface.Point(piece, rect.u0, rect.v1), surface.Point(piece, rect.u1, rect.v1)};
  patch.chord = surface.ChordBound(piece, rect);
  return patch;
}

std::vector<TPatch> CutPatch(const TParametricSurface& surface, const TPatch& patch, bool alongU,
                             std::int32_t pieces) {
  const TParamRect& r = patch.rect;
  std::vector<TPatch> cut;
  std::array<TVec, 2> from = alongU ? std::array<TVec, 2>{patch.corners[0], patch.corners[2]}
                                    : std::array<TVec, 2>{patch.corners[0], patch.corners[1]};
  for (std::int32_t i = 1; i <= pieces; ++i) {
    TPatch p;
    p.piece = patch.piece;
    std::array<TVec, 2> to;
    if (alongU) {
      const double u0 = r.u0 + (r.u1 - r.u0) * (i - 1) / pieces;
      const double u1 = i == pieces ? r.u1 : r.u0 + (r.u1 - r.u0) * i / pieces;
      p.rect = {u0, u1, r.v0, r.v1};
      to = i == pieces ? std::array<TVec, 2>{patch.corners[1], patch.corners[3]}
                       : std::array<TVec, 2>{surface.Point(patch.piece, u1, r.v0),
                                             surface.Point(patch.piece, u1, r.v1)};
      p.corners = {from[0], to[0], from[1], to[1]};
    } else {
      const double v0 = r.v0 + (r.v1 - r.v0) * (i - 1) / pieces;
      const double v1 = i == pieces ? r.v1 : r.v0 + (r.v1 - r.v0) * i / pieces;
      p.rect = {r.u0, r.u1, v0, v1};
      to = i == pieces ? std::array<TVec, 2>{patch.corners[2], patch.corners[3]}
                       : std::array<TVec, 2>{surface.Point(patch.piece, r.u0, v1),
                                             surface.Point(patch.piece, r.u1, v1)};
      p.corners = {from[0], from[1], to[0], to[1]};
    }
    p.chord = surface.ChordBound(patch.piece, p.rect);
    cut.push_back(p);
    from = to;
  }
  return cut;
}

std::array<TPatch, 4> SplitPatch(const TParametricSurface& surface, const TPatch& patch) {
  const TParamRect& r = patch.rect;
  const double u = 0.5 * (r.u0 + r.u1), v = 0.5 * (r.v0 + r.v1);
  const TVec middle = surface.Point(patch.piece, u, v);
  const TVec bottom = surface.Point(patch.piece, u, r.v0),
             top = surface.Point(patch.piece, u, r.v1);
  const TVec left = surface.Point(patch.piece, r.u0, v),
             right = surface.Point(patch.piece, r.u1, v);
  const std::array<TVec, 4>& c = patch.corners;
  const auto child = [&](const TParamRect& rect, std::array<TVec, 4> corners) {
    TPatch p;
    p.piece = patch.piece;
    p.rect = rect;
    p.corners = corners;
    p.chord = surface.ChordBound(patch.piece, rect);
    return p;
  };
  return {child({r.u0, u, r.v0, v}, {c[0], bottom, left, middle}),
          child({u, r.u1, r.v0, v}, {bottom, c[1], middle, right}),
          child({r.u0, u, v, r.v1}, {left, middle, c[2], top}),
          child({u, r.u1, v, r.v1}, {middle, right, top, c[3]})};
}

double CornerTrianglesDistance(TVec p, const TPatch& patch) {
  const TBounded b = Bound(p, patch, 0, -1);
  return b.high - patch.chord;
}

TBox PatchBox(const TPatch& patch) {
  TBox box{patch.corners[0], patch.corners[0]};
  for (const TVec& c : patch.corners) box = Union(box, {c, c});
  const TVec widen{patch.chord, patch.chord, patch.chord};
  return {box.low - widen, box.high + widen};
}

TPatchTree::TPatchTree(const TParametricSurface& surface) : surface_(&surface) {
  // Each piece's corners once: neighbouring patches share them.
  std::vector<TVec> corners;
  for (std::int32_t piece = 0; piece < surface.Pieces(); ++piece) {
    const TParamRect d = surface.Domain(piece);
    const std::array<std::int32_t, 2> n = surface.Divisions(piece);
    const auto u = [&](std::int32_t i) { return d.u0 + (d.u1 - d.u0) * i / n[0]; };
    const auto v = [&](std::int32_t j) { return d.v0 + (d.v1 - d.v0) * j / n[1]; };
    corners.clear();
    for (std::int32_t i = 0; i <= n[0]; ++i) {
      for (std::int32_t j = 0; j <= n[1]; ++j) corners.push_back(surface.Point(piece, u(i), v(j)));
    }
    const auto corner = [&](std::int32_t i, std::int32_t j) {
      return corners[static_cast<std::size_t>(i * (n[1] + 1) + j)];
    };
    for (std::int32_t i = 0; i < n[0]; ++i) {
      for (std::int32_t j = 0; j < n[1]; ++j) {
        TPatch patch;
        patch.piece = piece;
        patch.rect = {u(i), u(i + 1), v(j), v(j + 1)};
        patch.corners = {corner(i, j), corner(i + 1, j), corner(i, j + 1), corner(i + 1, j + 1)};
        patch.chord = surface.ChordBound(piece, patch.rect);
        patches_.push_back(patch);
        coarseWidth_ = std::max(coarseWidth_, 2 * patch.chord);
      }
    }
  }
  if (patches_.empty()) return;
  std::vector<TBox> boxes;
  std::vector<std::array<double, 3>> centres;
  std::vector<std::int32_t> order;
  boxes.reserve(patches_.size());
  centres.reserve(patches_.size());
  order.reserve(patches_.size());
  for (const TPatch& p : patches_) {
    order.push_back(static_cast<std::int32_t>(boxes.size()));
    boxes.push_back(PatchBox(p));
    const TVec c = Centre(boxes.back());
    centres.push_back({c.x, c.y, c.z});
  }
  nodes_.reserve(2 * patches_.size() / kLeafPatches + 1);
  nodes_.resize(1);
  Build(0, 0, static_cast<std::int32_t>(patches_.size()), order, boxes, centres);
  // The leaves refer to places in `order`: put the patches there.
  std::vector<TPatch> ordered;
  ordered.reserve(patches_.size());
  boxes_.reserve(patches_.size());
  for (const std::int32_t i : order) {
    ordered.push_back(patches_[static_cast<std::size_t>(i)]);
    boxes_.push_back(boxes[static_cast<std::size_t>(i)]);
  }
  patches_ = std::move(ordered);
}

void TPatchTree::Build(std::int32_t index, std::int32_t first, std::int32_t count,
                       std::vector<std::int32_t>& order, const std::vector<TBox>& boxes,
                       const std::vector<std::array<double, 3>>& centres) {
  TBox box = boxes[static_cast<std::size_t>(order[static_cast<std::size_t>(first)])];
  for (std::int32_t i = first; i < first + count; ++i) {
    box = Union(box, boxes[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
  }
  nodes_[static_cast<std::size_t>(index)] = {box, first, count};
  if (count <= kLeafPatches) return;

  const TVec size = box.high - box.low;
  const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
  const auto begin = order.begin() + first;
  const std::int32_t half = count / 2;
  const auto on = static_cast<std::size_t>(axis);
  std::nth_element(begin, begin + half, begin + count, [&](std::int32_t a, std::int32_t b) {
    return centres[static_cast<std::size_t>(a)][on] < centres[static_cast<std::size_t>(b)][on];
  });
  const auto children = static_cast<std::int32_t>(nodes_.size());
  nodes_.resize(nodes_.size() + 2);
  nodes_[static_cast<std::size_t>(index)].start = children;
  nodes_[static_cast<std::size_t>(index)].count = 0;
  Build(children, first, half, order, boxes, centres);
  Build(children + 1, first + half, count - half, order, boxes, centres);
}

TNearest TPatchTree::Nearest(TVec point, double tolerance, std::int32_t hint, TWorkBudget* budget,
                             std::int32_t piece) const {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  if (nodes_.empty()) return {{kInfinity, kInfinity}, {}, 0, -1};

  // Asked for no closer than the coarse patches give, it needs only their least bounds.
  const bool coarse = tolerance >= coarseWidth_;
  double leastLow = kInfinity;
  // The patches that may hold the nearest point, and the splits of them: only for a range closer
  // than the coarse patches give.
  std::vector<TBounded> open;
  std::vector<TPatch> splits;
  const auto patchOf = [&](const TBounded& b) -> const TPatch& {
    return b.sub < 0 ? patches_[static_cast<std::size_t>(b.coarse)]
                     : splits[static_cast<std::size_t>(b.sub)];
  };
  TNearest nearest{{0, kInfinity}, {}, 0, -1};
  std::int64_t work = 0;
  const auto keep = [&](const TBounded& b) {
    work += kBoundWork;
    if (b.high < nearest.distance.high) {
      const TPatch& p = patchOf(b);
      const std::array<TVec, 4>& c = p.corners;
      nearest.distance.high = b.high;
      nearest.triangle = b.triangle == 0 ? std::array<TVec, 3>{c[0], c[1], c[3]}
                                         : std::array<TVec, 3>{c[0], c[3], c[2]};
      nearest.chord = p.chord;
      nearest.patch = b.coarse;
      nearest.piece = p.piece;
      const TParamRect& r = p.rect;
      nearest.parameters =
          b.triangle == 0
              ? std::array<std::array<double, 2>, 3>{{{r.u0, r.v0}, {r.u1, r.v0}, {r.u1, r.v1}}}
              : std::array<std::array<double, 2>, 3>{{{r.u0, r.v0}, {r.u1, r.v1}, {r.u0, r.v1}}};
    }
    if (!(b.low < nearest.distance.high)) return false;
    if (coarse) {
      leastLow = std::min(leastLow, b.low);
      return false;
    }
    open.push_back(b);
    return true;
  };

  // A hint near the point bounds the walk from the start.
  const bool hinted = hint >= 0 && hint < static_cast<std::int32_t>(patches_.size()) &&
                      (piece < 0 || patches_[static_cast<std::size_t>(hint)].piece == piece);
  if (hinted) keep(Bound(point, patches_[static_cast<std::size_t>(hint)], hint, -1));
  // Nodes to visit, each with its box's squared distance, the nearer child on top.
  struct TVisit {
    std::int32_t node;
    double distance;
  };
  TVisit stack[64];
  std::int32_t depth = 0;
  stack[depth++] = {0, BoxDistanceSquared(point, nodes_[0].box)};
  while (depth > 0) {
    const TVisit visit = stack[--depth];
    const double best = nearest.distance.high;
    if (visit.distance >= best * best) continue;
    work += kNodeWork;
    const TNode& node = nodes_[static_cast<std::size_t>(visit.node)];
    if (node.count > 0) {
      for (std::int32_t i = node.start; i < node.start + node.count; ++i) {
        if ((hinted && i == hint) ||
            (piece >= 0 && patches_[static_cast<std::size_t>(i)].piece != piece)) {
          continue;
        }
        const double bound = nearest.distance.high;
        if (BoxDistanceSquared(point, boxes_[static_cast<std::size_t>(i)]) >= bound * bound)
          continue;
        keep(Bound(point, patches_[static_cast<std::size_t>(i)], i, -1));
      }
      continue;
    }
    const double a = BoxDistanceSquared(point, nodes_[static_cast<std::size_t>(node.start)].box);
    const double b =
        BoxDistanceSquared(point, nodes_[static_cast<std::size_t>(node.start + 1)].box);
    if (a <= b) {
      stack[depth++] = {node.start + 1, b};
      stack[depth++] = {node.start, a};
    } else {
      stack[depth++] = {node.start, a};
      stack[depth++] = {node.start + 1, b};
    }
  }
  const auto charged = [&]() -> const TNearest& {
    if (budget) budget->Spend(work);
    return nearest;
  };
  if (coarse) {
    // The patches left out lie no nearer than the best upper bound.
    nearest.distance.low = std::min(leastLow, nearest.distance.high);
    return charged();
  }

  std::make_heap(open.begin(), open.end(), TLowestFirst{});
  for (std::int32_t count = 0; !open.empty(); ++count) {
    const TBounded least = open.front();
    nearest.distance.low = std::min(least.low, nearest.distance.high);
    if (nearest.distance.high - least.low <= tolerance || count == kMostSplits ||
        !Splittable(patchOf(least).rect) || (budget && budget->left <= work)) {
      return charged();
    }
    std::pop_heap(open.begin(), open.end(), TLowestFirst{});
    open.pop_back();
    work += kSplitWork;
    const std::array<TPatch, 4> children = SplitPatch(*surface_, patchOf(least));
    for (const TPatch& child : children) {
      splits.push_back(child);
      const auto sub = static_cast<std::int32_t>(splits.size() - 1);
      if (keep(Bound(point, child, least.coarse, sub))) {
        std::push_heap(open.begin(), open.end(), TLowestFirst{});
      }
    }
  }
  // Every part is at least as far as the best upper bound: that is the distance.
  nearest.distance.low = nearest.distance.high;
  return charged();
}

}  // namespace coil
