// A branch and bound over `from`, largest bound first. A region is a node of its tree (a box) or a
// patch. A node's bound is its centre's distance from `to` plus its radius, for the distance moves
// no faster than the point. A patch's is the lesser of that and a bound by convexity: the patch
// lies within its chord bound of the triangles of its corners, and the distance from a triangle
// that `to` lies within a chord of is convex, so over those triangles it is largest at a corner.
// A patch's centre is a point of the surface, and its distance a candidate for the largest.
// Distances come at the coarse patches' precision first, and are settled only where that is what
// keeps a region open; the triangle nearest to a region's centre bounds its parts before they are
// measured, and most are given up on that alone. Where the search stops, its best places and the
// regions given up with the highest bounds, one to a neighbourhood, are polished by a compass
// search over their piece's parameters: a peak that the search did not reach lies in one of those.
#include "inspect/Hausdorff.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace coil {
namespace {

// What a region costs before its distance: its centre, and its corners' distances from the
// triangles nearest to it and to its parent.
constexpr std::int64_t kRegionWork = kPointWork + 8 * kBoundWork;
// Places polished: of the best found, and of the best bounds given up.
constexpr std::size_t kPolishedPlaces = 3;
// The polish stops when halving its steps gains less than this share of the result, or after so
// many halvings or steps.
constexpr double kPolishTolerance = 1e-4;
constexpr std::int32_t kPolishHalvings = 30;
constexpr std::int32_t kMostPolishSteps = 400;

struct TRegion {
  double upper;
  double low, high;  // the distance from the centre
  double radius;     // of a sphere about the centre that holds the region
  TVec centre;
  std::int32_t node;         // of `from`'s tree, or -1 for the patch
  bool settled;              // its distance as closely as the search needs it
  std::int32_t hint;         // the patch of `to` nearest to its centre
  std::array<TVec, 3> near;  // the triangle of that patch nearest to it
  double nearChord;          // `to` lies within it of that triangle; negative: none to use
  TPatch patch;
};

// An open region's place in the heap.
struct TOpen {
  double upper;
  std::int32_t region;
};

struct TLargestOpenFirst {
  bool operator()(const TOpen& a, const TOpen& b) const { return a.upper < b.upper; }
};

struct TPlace {
  double value;
  TVec point;
  double radius;
  std::int32_t piece;
  TParamRect rect;
};

class TFarthestSearch {
 public:
  TFarthestSearch(const TPatchTree& from, const TPatchTree& to, double floor,
                  const TFarthestTolerance& tolerance, double ceiling, TWorkBudget& budget)
      : from_(from),
        to_(to),
        best_(floor),
        tolerance_(tolerance),
        ceiling_(ceiling),
        budget_(budget) {}

  double Run() {
    if (from_.Nodes().empty()) return best_;
    Push(NodeRegion(0, -1));
    while (!open_.empty() && !budget_.Spent()) {
      if (open_.front().upper <= best_ + Slack() || best_ >= ceiling_) break;
      const TRegion region = Pop();
      if (region.node >= 0) {
        const TPatchTree::TNode& node = from_.Nodes()[static_cast<std::size_t>(region.node)];
        if (node.count > 0) {
          for (std::int32_t i = node.start; i < node.start + node.count; ++i) {
            Push(PatchRegion(from_.Patches()[static_cast<std::size_t>(i)], false, region));
          }
        } else {
          Push(NodeRegion(node.start, region.hint));
          Push(NodeRegion(node.start + 1, region.hint));
        }
      } else if (!region.settled && (region.high - region.low >= region.upper - region.high ||
                                     region.upper - region.nearChord <= best_ + Slack())) {
        Push(PatchRegion(region.patch, true, region));
      } else {
        Split(region);
      }
    }
    for (const TOpen& open : open_) {
      const TRegion& region = regions_[static_cast<std::size_t>(open.region)];
      if (region.node < 0) {
        Keep(dropped_,
             {region.upper, region.centre, region.radius, region.patch.piece, region.patch.rect});
      }
    }
    if (best_ >= ceiling_) return best_;
    for (const TPlace& place : std::vector<TPlace>(dropped_)) {
      if (place.value > best_) Polish(place);
    }
    for (const TPlace& place : std::vector<TPlace>(places_)) {
      if (place.value + place.radius > best_) Polish(place);
    }
    return best_;
  }

 private:
  double Slack() const { return tolerance_.relative * best_ + tolerance_.absolute; }

  // The open regions are kept in place, the heap orders their indices.
  void Push(const TRegion& region) {
    if (region.upper > best_ + Slack()) {
      std::int32_t index = static_cast<std::int32_t>(regions_.size());
      if (free_.empty()) {
        regions_.push_back(region);
      } else {
        index = free_.back();
        free_.pop_back();
        regions_[static_cast<std::size_t>(index)] = region;
      }
      open_.push_back({region.upper, index});
      std::push_heap(open_.begin(), open_.end(), TLargestOpenFirst{});
    } else if (region.node < 0) {
      Keep(dropped_,
           {region.upper, region.centre, region.radius, region.patch.piece, region.patch.rect});
    }
  }
  void Push(const std::optional<TRegion>& region) {
    if (region) Push(*region);
  }
  TRegion Pop() {
    std::pop_heap(open_.begin(), open_.end(), TLargestOpenFirst{});
    const std::int32_t index = open_.back().region;
    open_.pop_back();
    free_.push_back(index);
    return regions_[static_cast<std::size_t>(index)];
  }

  // The region of a node of `from`'s tree; `hint` a patch of `to` near it (its parent's).
  TRegion NodeRegion(std::int32_t index, std::int32_t hint) {
    const TBox& box = from_.Nodes()[static_cast<std::size_t>(index)].box;
    TRegion region{};
    region.centre = 0.5 * (box.low + box.high);
    region.radius = Length(0.5 * (box.high - box.low));
    region.node = index;
    budget_.Spend(kRegionWork);
    const TNearest near = to_.Nearest(region.centre, to_.CoarseWidth(), hint, &budget_);
    region.low = near.distance.low;
    region.high = near.distance.high;
    region.upper = near.distance.high + region.radius;
    region.hint = near.patch;
    region.near = near.triangle;
    region.nearChord = -1;  // a box's children are measured afresh
    return region;
  }

  // The region of a patch, measured; none when the triangle nearest to its parent's centre shows
  // already that it cannot beat the best.
  std::optional<TRegion> PatchRegion(const TPatch& patch, bool settled, const TRegion& parent) {
    TRegion region{};
    const TParamRect& r = patch.rect;
    region.centre = from_.Surface().Point(patch.piece, 0.5 * (r.u0 + r.u1), 0.5 * (r.v0 + r.v1));
    double far = 0;
    for (const TVec& c : patch.corners) far = std::max(far, Length(c - region.centre));
    region.radius = far + patch.chord;
    region.node = -1;
    region.settled = settled;
    region.patch = patch;
    if (!settled && parent.nearChord >= 0) {
      const std::array<TVec, 3>& t = parent.near;
      const double centre = std::sqrt(TriangleDistanceSquared(region.centre, t[0], t[1], t[2]));
      double corners = 0;
      for (const TVec& c : patch.corners) {
        corners = std::max(corners, TriangleDistanceSquared(c, t[0], t[1], t[2]));
      }
      const double upper =
          std::min(centre + region.radius, std::sqrt(corners) + patch.chord) + parent.nearChord;
      if (upper <= best_ + Slack()) return std::nullopt;
    }
    budget_.Spend(kRegionWork);
    const TNearest near = to_.Nearest(region.centre, settled ? 0.1 * Slack() : to_.CoarseWidth(),
                                      parent.hint, &budget_);
    region.hint = near.patch;
    region.near = near.triangle;
    region.nearChord = near.chord;
    region.low = near.distance.low;
    region.high = near.distance.high;
    const std::array<TVec, 3>& t = near.triangle;
    double corners = 0;
    for (const TVec& c : patch.corners) {
      corners = std::max(corners, TriangleDistanceSquared(c, t[0], t[1], t[2]));
    }
    region.upper =
        std::min(region.high + region.radius, std::sqrt(corners) + near.chord + patch.chord);
    best_ = std::max(best_, region.low);
    Offer({region.low, region.centre, region.radius, patch.piece, r});
    return region;
  }

  // Halves a patch across the side along which its corners' distances from the triangle nearest
  // to its centre differ the more, where they differ by a share of the slack: the bound by
  // convexity is lost where the patch reaches beyond that triangle. Otherwise across its longer
  // side, when that is twice the other, or into quarters.
  void Split(const TRegion& region) {
    const TPatch& patch = region.patch;
    const std::array<TVec, 4>& c = patch.corners;
    const std::array<TVec, 3>& t = region.near;
    double d[4];
    for (int i = 0; i < 4; ++i) d[i] = std::sqrt(TriangleDistanceSquared(c[i], t[0], t[1], t[2]));
    const double acrossU = std::fabs(std::max(d[1], d[3]) - std::max(d[0], d[2]));
    const double acrossV = std::fabs(std::max(d[2], d[3]) - std::max(d[0], d[1]));
    const double alongU = Length(c[1] - c[0]) + Length(c[3] - c[2]);
    const double alongV = Length(c[2] - c[0]) + Length(c[3] - c[1]);
    const TParamRect& r = patch.rect;
    const double u = 0.5 * (r.u0 + r.u1), v = 0.5 * (r.v0 + r.v1);
    const bool byU = u > r.u0 && u<r.u1, byV = v> r.v0 && v < r.v1;
    bool halveU = false, halveV = false;
    if (std::max(acrossU, acrossV) > 0.1 * Slack() &&
        (acrossU > 2 * acrossV || acrossV > 2 * acrossU)) {
      (acrossU > acrossV ? halveU : halveV) = true;
    } else if (alongU > 2 * alongV || alongV > 2 * alongU) {
      (alongU > alongV ? halveU : halveV) = true;
    }
    if (halveU && !byU) halveU = false;
    if (halveV && !byV) halveV = false;
    if (halveU || halveV || !(byU && byV)) {
      const bool alongParameterU = halveU || (!halveV && byU);
      if (!(alongParameterU ? byU : byV)) return;  // too small to split: nothing more to learn
      for (const TPatch& half : CutPatch(from_.Surface(), patch, alongParameterU, 2)) {
        Push(PatchRegion(half, false, region));
      }
      return;
    }
    for (const TPatch& quarter : SplitPatch(from_.Surface(), patch)) {
      Push(PatchRegion(quarter, false, region));
    }
  }

  void Offer(const TPlace& place) { Keep(places_, place); }

  // Keeps the best places, one to each neighbourhood: a place that overlaps a kept one replaces
  // it if better.
  static void Keep(std::vector<TPlace>& places, const TPlace& place) {
    for (TPlace& kept : places) {
      if (Length(kept.point - place.point) < kept.radius + place.radius) {
        if (place.value > kept.value) kept = place;
        return;
      }
    }
    if (places.size() < kPolishedPlaces) {
      places.push_back(place);
      return;
    }
    const auto worst =
        std::min_element(places.begin(), places.end(),
                         [](const TPlace& a, const TPlace& b) { return a.value < b.value; });
    if (place.value > worst->value) *worst = place;
  }

  double Value(std::int32_t piece, double u, double v, double width) {
    budget_.Spend(kPointWork);
    const TInterval d =
        to_.Nearest(from_.Surface().Point(piece, u, v), width, -1, &budget_).distance;
    return 0.5 * (d.low + d.high);
  }

  // A compass search for the largest distance over the piece's parameters from (u, v) with steps
  // (du, dv), the distances measured within `width`, until halving the steps gains less than
  // `gain`; leaves (u, v) and (du, dv) where it stopped and gives the distance there.
  double Climb(std::int32_t piece, double& u, double& v, double& du, double& dv, double width,
               double gain) {
    const TParamRect domain = from_.Surface().Domain(piece);
    double value = Value(piece, u, v, width), halved = value;
    for (std::int32_t halvings = 0, steps = 0;
         halvings < kPolishHalvings && steps < kMostPolishSteps && !budget_.Spent(); ++steps) {
      bool moved = false;
      const double moves[4][2] = {{du, 0}, {-du, 0}, {0, dv}, {0, -dv}};
      for (const auto& move : moves) {
        const double tu = std::clamp(u + move[0], domain.u0, domain.u1);
        const double tv = std::clamp(v + move[1], domain.v0, domain.v1);
        if (tu == u && tv == v) continue;
        const double trial = Value(piece, tu, tv, width);
        if (trial > value) {
          value = trial;
          u = tu;
          v = tv;
          moved = true;
        }
      }
      if (moved) continue;
      du *= 0.5;
      dv *= 0.5;
      ++halvings;
      if (halvings > 1 && value - halved <= gain) break;
      halved = value;
    }
    return value;
  }

  // Climbs from the place's centre with steps of half its rectangle on the coarse distances,
  // then from where that stops on distances within a ten-thousandth of the result.
  void Polish(const TPlace& place) {
    double u = 0.5 * (place.rect.u0 + place.rect.u1), v = 0.5 * (place.rect.v0 + place.rect.v1);
    double du = 0.5 * (place.rect.u1 - place.rect.u0), dv = 0.5 * (place.rect.v1 - place.rect.v0);
    Climb(place.piece, u, v, du, dv, to_.CoarseWidth(), 0.25 * to_.CoarseWidth());
    const double fine = kPolishTolerance * best_ + tolerance_.absolute;
    du *= 4;
    dv *= 4;
    best_ = std::max(best_, Climb(place.piece, u, v, du, dv, fine, fine));
  }

  const TPatchTree& from_;
  const TPatchTree& to_;
  double best_;
  TFarthestTolerance tolerance_;
  double ceiling_;
  TWorkBudget& budget_;
  std::vector<TRegion> regions_;
  std::vector<std::int32_t> free_;  // of regions_, for the next region
  std::vector<TOpen> open_;         // a heap, largest bound first
  std::vector<TPlace> places_;
  std::vector<TPlace> dropped_;  // regions given up, by their bounds
};

}  // namespace

double FarthestDistance(const TPatchTree& from, const TPatchTree& to, double floor,
                        const TFarthestTolerance& tolerance, double ceiling, TWorkBudget* budget) {
  TWorkBudget own{kSearchWork};
  return TFarthestSearch(from, to, floor, tolerance, ceiling, budget ? *budget : own).Run();
}

double HausdorffDistance(const TPatchTree& a, const TPatchTree& b,
                         const TFarthestTolerance& tolerance) {
  return FarthestDistance(b, a, FarthestDistance(a, b, 0, tolerance), tolerance);
}

}  // namespace coil
