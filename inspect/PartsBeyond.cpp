// A face's feet may lie on different pieces of the tube (at a cap's rim, a polygon's corner): the
// face is mapped onto the piece of one of them, the others' feet found again there; a cap's centre
// is a foot at any angle, and takes the angle of the others. On a closed piece the parameters are
// taken around to where they lie together. A midpoint of a cut is mapped to the middle of its
// ends' parameters, and to its own foot when that is too far.
#include "inspect/PartsBeyond.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace coil {
namespace {

// Each cut halves a part's sides, so quarters its interpolation bound; a part that cuts down to
// this depth would not settle is given up at once.
constexpr std::int32_t kDeepestCut = 4;
using TCorner = TLevelFeet::TCorner;

// A point of a face, and the parameters on the tube that the map puts it at.
struct TMapped {
  TVec x;
  std::array<double, 2> at;
  double apart;  // from the tube's point there
};

// The rectangle of the parameters of a triangle's corners.
TParamRect RectOf(const std::array<TMapped, 3>& t) {
  return {std::min({t[0].at[0], t[1].at[0], t[2].at[0]}),
          std::max({t[0].at[0], t[1].at[0], t[2].at[0]}),
          std::min({t[0].at[1], t[1].at[1], t[2].at[1]}),
          std::max({t[0].at[1], t[1].at[1], t[2].at[1]})};
}

double Farthest(const std::array<TMapped, 3>& t) {
  return std::max({t[0].apart, t[1].apart, t[2].apart});
}

double Apart(const TParametricSurface& surface, std::int32_t piece, TVec x,
             const std::array<double, 2>& at) {
  const TVec q = surface.Point(piece, at[0], at[1]);
  return std::sqrt(Dot(x - q, x - q));
}

// The corners of a face mapped onto piece `on`.
std::array<TMapped, 3> OnPiece(const TParametricSurface& surface, std::int32_t on,
                               const std::array<TVec, 3>& face, const std::array<TCorner, 3>& feet,
                               std::size_t from, double limit, TWorkBudget& budget) {
  std::array<TMapped, 3> mapped;
  for (std::size_t j = 0; j < 3; ++j) {
    const TFoot foot = feet[j].piece == on
                           ? feet[j].foot
                           : FootOnPiece(surface, on, face[j], feet[from].foot.at, &budget);
    mapped[j] = {face[j], foot.at, foot.apart};
  }
  if (surface.ClosesAroundV(on)) {
    const TParamRect d = surface.Domain(on);
    const double period = d.v1 - d.v0;
    for (std::size_t j = 1; j < 3; ++j) {
      mapped[j].at[1] += period * std::round((mapped[0].at[1] - mapped[j].at[1]) / period);
    }
  }
  if (Farthest(mapped) + surface.InterpolationBound(on, RectOf(mapped)) <= limit) return mapped;
  // A corner whose point a parameter does not move (a cap's centre) takes the others' value of it.
  for (std::size_t j = 0; j < 3; ++j) {
    for (std::size_t i = 0; i < 2; ++i) {
      std::array<double, 2> at = mapped[j].at;
      at[i] = 0.5 * (mapped[(j + 1) % 3].at[i] + mapped[(j + 2) % 3].at[i]);
      budget.Spend(kPointWork);
      const double apart = Apart(surface, on, face[j], at);
      if (apart <= mapped[j].apart + 1e-12) mapped[j] = {face[j], at, apart};
    }
  }
  return mapped;
}

// The corners of a face on one piece: of the pieces of their feet, the one on which the map
// keeps the face nearest.
std::array<TMapped, 3> OnOnePiece(const TParametricSurface& surface,
                                  const std::array<TVec, 3>& face,
                                  const std::array<TCorner, 3>& feet, double limit,
                                  TWorkBudget& budget, std::int32_t& piece) {
  std::array<TMapped, 3> best{};
  double least = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < 3; ++k) {
    const std::int32_t on = feet[k].piece;
    if ((k > 0 && on == feet[0].piece) || (k > 1 && on == feet[1].piece)) continue;
    const std::array<TMapped, 3> mapped = OnPiece(surface, on, face, feet, k, limit, budget);
    const double bound = Farthest(mapped) + surface.InterpolationBound(on, RectOf(mapped));
    if (k == 0 || bound < least) {
      least = bound;
      best = mapped;
      piece = on;
    }
  }
  return best;
}

}  // namespace

void TLevelFeet::For(const TLevelMesh& mesh) {
  if (mesh.channels == channels_) return;
  channels_ = mesh.channels;
  corners_.assign(channels_.size(), std::nullopt);
}

TLevelFeet::TCorner TLevelFeet::Of(std::uint32_t index, TVec p, const TPatchTree& tube,
                                   TWorkBudget& budget) {
  std::optional<TCorner>& c = corners_[index];
  if (!c) {
    // The points come in the order of the map's rows and columns: the last one's patch is near.
    const TNearest near = tube.Nearest(p, tube.CoarseWidth(), near_, &budget);
    near_ = near.patch;
    c = TCorner{near.piece,
                FootOnPiece(tube.Surface(), near.piece, p, NearParameters(p, near), &budget)};
  }
  return *c;
}

std::vector<std::array<TVec, 3>> PartsBeyond(const TLevelMesh& mesh,
                                             const TTriangleSurface& triangles,
                                             const TPatchTree& tube, double limit, TLevelFeet& feet,
                                             TWorkBudget& budget) {
  const TParametricSurface& surface = tube.Surface();
  feet.For(mesh);
  std::vector<std::array<TVec, 3>> beyond;
  std::vector<std::pair<std::array<TMapped, 3>, std::int32_t>> open;
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    const std::array<TVec, 3>& face = triangles.Triangle(static_cast<std::int32_t>(f));
    if (budget.Spent() || tube.Nodes().empty()) {
      beyond.push_back(face);
      continue;
    }
    std::array<TCorner, 3> c;
    for (std::size_t k = 0; k < 3; ++k) c[k] = feet.Of(mesh.faces[f][k], face[k], tube, budget);
    std::int32_t piece = 0;
    open.clear();
    open.push_back({OnOnePiece(surface, face, c, limit, budget, piece), 0});
    const auto mapped = [&](TVec x, std::array<double, 2> at) {
      budget.Spend(kPointWork);
      const TMapped m{x, at, Apart(surface, piece, x, at)};
      if (m.apart <= limit) return m;
      const TFoot foot = FootOnPiece(surface, piece, x, at, &budget);
      return TMapped{x, foot.at, foot.apart};
    };
    while (!open.empty()) {
      const auto [t, depth] = open.back();
      open.pop_back();
      const double apart = Farthest(t);
      const double interpolation = surface.InterpolationBound(piece, RectOf(t));
      if (apart + interpolation <= limit) continue;
      if (!(apart + std::ldexp(interpolation, -2 * (kDeepestCut - depth)) <= limit)) {
        beyond.push_back({t[0].x, t[1].x, t[2].x});
        continue;
      }
      const auto middle = [&](const TMapped& a, const TMapped& b) {
        return mapped(0.5 * (a.x + b.x), {0.5 * (a.at[0] + b.at[0]), 0.5 * (a.at[1] + b.at[1])});
      };
      const TMapped ab = middle(t[0], t[1]), bc = middle(t[1], t[2]), ca = middle(t[2], t[0]);
      open.push_back({{t[0], ab, ca}, depth + 1});
      open.push_back({{ab, t[1], bc}, depth + 1});
      open.push_back({{ca, bc, t[2]}, depth + 1});
      open.push_back({{ab, bc, ca}, depth + 1});
    }
  }
  return beyond;
}

}  // namespace coil
