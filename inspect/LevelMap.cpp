// Each point of the level gets its foot on the nearest piece of the tube, found by Gauss-Newton
// from the nearest coarse patch, and on any other piece that one of its faces is mapped onto;
// points of the same channels share their feet, so that the faces meet in the parameters as on the
// prim. A foot near a side of its piece's domain is moved onto it where that moves its point no
// farther than the level's point lies from it: the level's end rings lie on the domain's ends.
// Where a parameter does not move the tube's point at all (a cap's centre, the angle there), a
// point takes that parameter from the next point of its column, so that a fan of faces about the
// centre maps onto a band of the domain rather than onto wedges with gaps between them.
//
// A face is mapped onto the piece of one of its corners' feet: the one on which the map keeps it
// nearest. On a piece that closes around v, its corners' v are taken around to lie together.
//
// The cover is checked as a degree: the faces on a piece form a chain of triangles in its
// parameters; where every side that is not shared lies on the domain's sides, every point inside
// is wound around equally often, as often as the areas add up to domains. A point wound around at
// all lies in a face's triangle.
#include "inspect/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "inspect/PrimScale.h"

namespace coil {
namespace {

// The work that the map may take for each face: a few times what the feet of a tube that keeps
// clear of itself take.
constexpr std::int64_t kMapWork = 80;
// A foot within this share of its domain's width of a side is moved onto it where that moves its
// point no farther than the level's point lies from it, or than half a channel's step, which the
// map cannot tell apart (in units of the prim's largest side).
constexpr double kNearSide = 0.05;
constexpr double kSideReach = 0.5 / 255;
// A parameter whose step of a millionth of its domain moves the tube's point by no more than this
// (in units of the prim's largest side) leaves it where it is.
constexpr double kStill = 1e-12;

TParamRect RectOf(const std::array<TMapped, 3>& t) {
  return {std::min({t[0].at[0], t[1].at[0], t[2].at[0]}),
          std::max({t[0].at[0], t[1].at[0], t[2].at[0]}),
          std::min({t[0].at[1], t[1].at[1], t[2].at[1]}),
          std::max({t[0].at[1], t[1].at[1], t[2].at[1]})};
}

double Farthest(const std::array<TMapped, 3>& t) {
  return std::max({t[0].apart, t[1].apart, t[2].apart});
}

// The signed area of a triangle of parameters.
double Area(const std::array<TMapped, 3>& t) {
  return 0.5 * ((t[1].at[0] - t[0].at[0]) * (t[2].at[1] - t[0].at[1]) -
                (t[2].at[0] - t[0].at[0]) * (t[1].at[1] - t[0].at[1]));
}

}  // namespace

double TMappedPart::Bound(const TParametricSurface& tube) const {
  return Farthest(corners) + tube.InterpolationBound(piece, RectOf(corners));
}

const TLevelMap::TFootOn& TLevelMap::FootOf(std::uint32_t point, std::int32_t piece,
                                            const TPatchTree& tube, TWorkBudget& budget) {
  const TVec x = points_[point];
  std::vector<TFootOn>& on = feet_[point];
  if (on.empty()) {
    // The point's foot on its nearest piece first; the points come in the order of the map's
    // rows and columns, so the last one's patch is near.
    const TNearest n = tube.Nearest(x, tube.CoarseWidth(), nearPatch_, &budget);
    nearPatch_ = n.patch;
    near_[point] = std::max(n.piece, 0);
    on.push_back(Found(near_[point], x, NearParameters(x, n), tube.Surface(), budget));
  }
  if (piece < 0) return on.front();
  for (const TFootOn& f : on) {
    if (f.piece == piece) return f;
  }
  // Another piece: from that piece's nearest patch.
  const TNearest n = tube.Nearest(x, tube.CoarseWidth(), -1, &budget, piece);
  on.push_back(Found(piece, x, NearParameters(x, n), tube.Surface(), budget));
  return on.back();
}

TLevelMap::TFootOn TLevelMap::Found(std::int32_t piece, TVec x, const std::array<double, 2>& start,
                                    const TParametricSurface& surface, TWorkBudget& budget) {
  TFootOn f{piece, FootOnPiece(surface, piece, x, start, &budget), {false, false}};
  const TParamRect d = surface.Domain(piece);
  const TVec at = surface.Point(piece, f.foot.at[0], f.foot.at[1]);
  budget.Spend(kPointWork);
  const std::array<std::array<double, 2>, 2> sides = {{{d.u0, d.u1}, {d.v0, d.v1}}};
  for (std::size_t i = 0; i < 2; ++i) {
    if (i == 1 && surface.ClosesAroundV(piece)) continue;
    const double width = sides[i][1] - sides[i][0];
    for (const double side : sides[i]) {
      if (!(std::fabs(f.foot.at[i] - side) <= kNearSide * width)) continue;
      std::array<double, 2> moved = f.foot.at;
      moved[i] = side;
      const TVec q = surface.Point(piece, moved[0], moved[1]);
      budget.Spend(kPointWork);
      if (Length(q - at) <= std::max(f.foot.apart, kSideReach)) f.foot = {moved, Length(x - q)};
    }
  }
  const TVec p = surface.Point(piece, f.foot.at[0], f.foot.at[1]);
  for (std::size_t i = 0; i < 2; ++i) {
    const double width = sides[i][1] - sides[i][0];
    std::array<double, 2> other = f.foot.at;
    other[i] += f.foot.at[i] + 1e-6 * width <= sides[i][1] ? 1e-6 * width : -1e-6 * width;
    const TVec q = surface.Point(piece, other[0], other[1]);
    f.free[i] = Length(q - p) <= kStill;
  }
  budget.Spend(3 * kPointWork);
  return f;
}

TMappedPart TLevelMap::MapFace(const TLevelMesh& mesh, std::size_t face, const TPatchTree& tube,
                               TWorkBudget& budget) {
  const TParametricSurface& surface = tube.Surface();
  const std::int32_t rows = mesh.grid.RowCount;
  std::array<std::uint32_t, 3> index{}, first{};
  for (std::size_t k = 0; k < 3; ++k) {
    index[k] = mesh.faces[face][k];
    first[k] = same_[index[k]];
    FootOf(first[k], -1, tube, budget);
  }
  TMappedPart best{-1, {}};
  std::array<std::int8_t, 3> bestWraps{};
  double least = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < 3; ++k) {
    const std::int32_t piece = near_[first[k]];
    if ((k > 0 && piece == near_[first[0]]) || (k > 1 && piece == near_[first[1]])) continue;
    TMappedPart part{piece, {}};
    for (std::size_t j = 0; j < 3; ++j) {
      const TFootOn f = FootOf(first[j], piece, tube, budget);
      part.corners[j] = {points_[index[j]], f.foot.at, f.foot.apart};
      if (!f.free[0] && !f.free[1]) continue;
      // A parameter that does not move the point comes from the next point of its column that it
      // moves.
      const auto u = static_cast<std::int32_t>(index[j]) / rows;
      const auto v = static_cast<std::int32_t>(index[j]) % rows;
      for (const std::int32_t step : {1, -1, 2, -2}) {
        if (v + step < 0 || v + step >= rows) continue;
        const auto other = static_cast<std::uint32_t>(u * rows + v + step);
        const TFootOn g = FootOf(same_[other], piece, tube, budget);
        if ((f.free[0] && g.free[0]) || (f.free[1] && g.free[1])) continue;
        for (std::size_t i = 0; i < 2; ++i) {
          if (f.free[i]) part.corners[j].at[i] = g.foot.at[i];
        }
        break;
      }
    }
    std::array<std::int8_t, 3> wraps{};
    const std::array<std::array<double, 2>, 3> feet = {
        {part.corners[0].at, part.corners[1].at, part.corners[2].at}};
    if (surface.ClosesAroundV(piece)) {
      const TParamRect d = surface.Domain(piece);
      const double period = d.v1 - d.v0;
      for (std::size_t j = 1; j < 3; ++j) {
        const double turns = std::round((part.corners[0].at[1] - part.corners[j].at[1]) / period);
        wraps[j] = static_cast<std::int8_t>(std::clamp(turns, -1.0, 1.0));
        part.corners[j].at[1] += period * wraps[j];
      }
    }
    const double bound = part.Bound(surface);
    if (best.piece < 0 || bound < least) {
      least = bound;
      best = part;
      bestWraps = wraps;
      feetOf_[face] = feet;
    }
  }
  wraps_[face] = bestWraps;
  return best;
}

void TLevelMap::Map(const TLevelMesh& mesh, TVec relative, const TPatchTree& tube,
                    TWorkBudget& budget) {
  if (mesh.channels != channels_) {
    channels_ = mesh.channels;
    same_.resize(channels_.size());
    std::vector<std::pair<TIntPoint, std::uint32_t>> sorted;
    sorted.reserve(channels_.size());
    for (std::uint32_t i = 0; i < channels_.size(); ++i) sorted.push_back({channels_[i], i});
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const bool repeat = i > 0 && sorted[i].first == sorted[i - 1].first;
      same_[sorted[i].second] = repeat ? same_[sorted[i - 1].second] : sorted[i].second;
    }
    feet_.assign(channels_.size(), {});
    near_.assign(channels_.size(), -1);
    points_.clear();
    for (const TIntPoint& c : channels_) points_.push_back(ChannelsOnPrim(c, relative));
  }
  faces_.clear();
  wraps_.assign(mesh.faces.size(), {});
  feetOf_.assign(mesh.faces.size(), {});
  covers_ = false;
  const TParametricSurface& surface = tube.Surface();
  bool mapped = !tube.Nodes().empty();
  // A tube that runs into itself turn after turn has many patches near every point, and the map
  // would cover little of it: once the feet cost more than that, the map gives up.
  const std::int64_t most = budget.left - kMapWork * static_cast<std::int64_t>(mesh.faces.size());
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    mapped = mapped && budget.left > most && !budget.Spent();
    if (mapped) {
      faces_.push_back(MapFace(mesh, f, tube, budget));
    } else {
      TMappedPart none{-1, {}};
      for (std::size_t k = 0; k < 3; ++k) none.corners[k].x = points_[mesh.faces[f][k]];
      faces_.push_back(none);
    }
  }
  covers_ = mapped && CheckCover(surface);
}

bool TLevelMap::CheckCover(const TParametricSurface& surface) const {
  // Each side of a face as its corners' feet, the first the lesser, and its turns around v; the
  // sign says which way the face runs along it.
  struct TSide {
    std::int32_t piece;
    std::array<double, 2> from, to;
    std::int32_t turns;
    std::int32_t sign;
    auto Key() const { return std::tie(piece, from, to, turns); }
  };
  std::vector<TSide> sides;
  sides.reserve(3 * faces_.size());
  std::vector<double> area(static_cast<std::size_t>(surface.Pieces()), 0.0);
  for (std::size_t f = 0; f < faces_.size(); ++f) {
    const TMappedPart& part = faces_[f];
    if (part.piece < 0) return false;
    area[static_cast<std::size_t>(part.piece)] += Area(part.corners);
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t j = (k + 1) % 3;
      // The feet before they were taken around, which every face that meets there shares.
      const std::array<double, 2>& a = feetOf_[f][k];
      const std::array<double, 2>& b = feetOf_[f][j];
      TSide side{part.piece, a, b, wraps_[f][j] - wraps_[f][k], 1};
      if (b < a) side = {part.piece, b, a, -side.turns, -1};
      sides.push_back(side);
    }
  }
  std::sort(sides.begin(), sides.end(),
            [](const TSide& x, const TSide& y) { return x.Key() < y.Key(); });
  for (std::size_t i = 0; i < sides.size();) {
    std::size_t j = i;
    std::int32_t sum = 0;
    for (; j < sides.size() && sides[j].Key() == sides[i].Key(); ++j) sum += sides[j].sign;
    if (sum != 0) {
      // A side that no other face shares must lie on a side of the domain.
      const TSide& s = sides[i];
      const TParamRect d = surface.Domain(s.piece);
      const bool alongU = s.from[0] == s.to[0] && (s.from[0] == d.u0 || s.from[0] == d.u1);
      const bool alongV = !surface.ClosesAroundV(s.piece) && s.from[1] == s.to[1] &&
                          (s.from[1] == d.v0 || s.from[1] == d.v1);
      if (!alongU && !alongV) return false;
    }
    i = j;
  }
  for (std::int32_t piece = 0; piece < surface.Pieces(); ++piece) {
    const TParamRect d = surface.Domain(piece);
    const double winds = area[static_cast<std::size_t>(piece)] / ((d.u1 - d.u0) * (d.v1 - d.v0));
    if (!(std::fabs(winds) >= 0.5 && std::fabs(winds - std::round(winds)) <= 1e-6)) return false;
  }
  return true;
}

std::vector<TMappedPart> PartsBeyond(const TLevelMap& map, const TParametricSurface& tube,
                                     double limit, TWorkBudget& budget) {
  std::vector<TMappedPart> beyond;
  std::vector<std::pair<TMappedPart, std::int32_t>> open;
  for (const TMappedPart& face : map.Faces()) {
    if (face.piece < 0 || budget.Spent()) {
      beyond.push_back(face);
      continue;
    }
    open.clear();
    open.push_back({face, 0});
    const auto middle = [&](const TMapped& a, const TMapped& b) {
      budget.Spend(kPointWork);
      const TVec x = 0.5 * (a.x + b.x);
      const std::array<double, 2> at{0.5 * (a.at[0] + b.at[0]), 0.5 * (a.at[1] + b.at[1])};
      return TMapped{x, at, Length(x - tube.Point(face.piece, at[0], at[1]))};
    };
    while (!open.empty()) {
      const auto [part, depth] = open.back();
      open.pop_back();
      const std::array<TMapped, 3>& t = part.corners;
      const double apart = Farthest(t);
      const double interpolation = tube.InterpolationBound(part.piece, RectOf(t));
      if (apart + interpolation <= limit) continue;
      if (!(apart + std::ldexp(interpolation, -2 * (kDeepestCut - depth)) <= limit)) {
        beyond.push_back(part);
        continue;
      }
      const TMapped ab = middle(t[0], t[1]), bc = middle(t[1], t[2]), ca = middle(t[2], t[0]);
      open.push_back({{part.piece, {t[0], ab, ca}}, depth + 1});
      open.push_back({{part.piece, {ab, t[1], bc}}, depth + 1});
      open.push_back({{part.piece, {ca, bc, t[2]}}, depth + 1});
      open.push_back({{part.piece, {ab, bc, ca}}, depth + 1});
    }
  }
  return beyond;
}

}  // namespace coil
