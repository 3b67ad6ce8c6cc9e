// A surface made of pieces, each the image of a rectangle of two parameters; its patches, which
// stand for it by the triangles of their corners within a known bound; and a bounding-volume tree
// over them that gives a point's distance from the surface as closely as asked, splitting patches
// where the coarse ones are not close enough.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "coil/Vector.h"
#include "inspect/TriangleDistance.h"

namespace coil {

/// A rectangle of a piece's parameters: u from u0 to u1, v from v0 to v1.
struct TParamRect {
  double u0, u1, v0, v1;
};

/// A surface in metres, made of pieces that each map a rectangle of parameters (u, v) onto it.
class TParametricSurface {
 public:
  virtual ~TParametricSurface() = default;
  /// How many pieces it has, numbered from 0.
  virtual std::int32_t Pieces() const = 0;
  /// The parameters of a piece.
  virtual TParamRect Domain(std::int32_t piece) const = 0;
  /// Into how many equal intervals of u and of v the coarse patches cut a piece's domain.
  virtual std::array<std::int32_t, 2> Divisions(std::int32_t piece) const = 0;
  /// The point of a piece at (u, v).
  virtual TVec Point(std::int32_t piece, double u, double v) const = 0;
  /// A bound on the distance, both ways, between the piece over `rect` and the two triangles of
  /// its corners, (u0, v0) (u1, v0) (u1, v1) and (u0, v0) (u1, v1) (u0, v1).
  virtual double ChordBound(std::int32_t piece, const TParamRect& rect) const = 0;
  /// A bound on the distance between the piece's point at any weights of parameters in `rect` and
  /// the points at those parameters taken with the same weights; infinite where none is known.
  virtual double InterpolationBound(std::int32_t piece, const TParamRect& rect) const;
  /// Whether the piece closes on itself around v: its point at v and at v plus the width of its
  /// domain's v are one, at any v, so that parameters may run on past the domain's ends (and the
  /// bounds hold for rectangles that do).
  virtual bool ClosesAroundV(std::int32_t piece) const;
};

/// Work that a search may still do, in distances from a patch's triangles, the step that most of
/// its time goes to; its other steps count as so many of them. A search that has spent its budget
/// settles for what it has found. The same question always takes the same work, so it always
/// gets the same answer, however busy the machine.
struct TWorkBudget {
  std::int64_t left;
  bool Spent() const { return left <= 0; }
  void Spend(std::int64_t work) { left -= work; }
};

/// What the steps of a search cost of its budget, about as long as each takes.
inline constexpr std::int64_t kBoundWork = 1;   // a point's distance from a patch's triangles
inline constexpr std::int64_t kNodeWork = 1;    // a node of the tree walked past to a patch
inline constexpr std::int64_t kPointWork = 2;   // a point of a parametric surface
inline constexpr std::int64_t kSplitWork = 10;  // a patch split into four

/// A patch of a piece: its corners at (u0, v0), (u1, v0), (u0, v1), (u1, v1) and its ChordBound.
struct TPatch {
  std::int32_t piece = 0;
  TParamRect rect{};
  std::array<TVec, 4> corners{};
  double chord = 0;
};

TPatch MakePatch(const TParametricSurface& surface, std::int32_t piece, const TParamRect& rect);

/// The four patches of the halves of a patch's rectangle on u and on v.
std::array<TPatch, 4> SplitPatch(const TParametricSurface& surface, const TPatch& patch);

/// The patches of `pieces` equal parts of a patch's rectangle on u, or on v.
std::vector<TPatch> CutPatch(const TParametricSurface& surface, const TPatch& patch, bool alongU,
                             std::int32_t pieces);

/// The distance from `p` to the two triangles of the patch's corners.
double CornerTrianglesDistance(TVec p, const TPatch& patch);

/// Its box: of the corners, widened by the chord bound, so that it holds the piece over the patch.
TBox PatchBox(const TPatch& patch);

/// A range that holds a distance.
struct TInterval {
  double low = 0;
  double high = 0;
};

/// A point's distance from a surface, and a triangle that the surface lies within `chord` of,
/// as near to the point as the distance's upper end.
struct TNearest {
  TInterval distance;
  std::array<TVec, 3> triangle;
  double chord = 0;
  std::int32_t patch = -1;  // the tree's patch that the triangle is of, or was split from
  std::int32_t piece = -1;  // of the triangle, with the parameters (u, v) of its corners
  std::array<std::array<double, 2>, 3> parameters{};
};

/// The parameters, on the piece of `nearest`'s triangle, of that triangle's point nearest to
/// `point`: a point of the surface near the nearest one.
std::array<double, 2> NearParameters(TVec point, const TNearest& nearest);

/// The coarse patches of a surface in a bounding-volume tree. It refers to the surface, which must
/// outlive it.
class TPatchTree {
 public:
  /// A node: a leaf holds patches start .. start + count - 1; any other node (count 0) has the
  /// children start and start + 1.
  struct TNode {
    TBox box;
    std::int32_t start;
    std::int32_t count;
  };

  explicit TPatchTree(const TParametricSurface& surface);

  const TParametricSurface& Surface() const { return *surface_; }
  /// The nodes, the root first; none for a surface of no patches.
  const std::vector<TNode>& Nodes() const { return nodes_; }
  const std::vector<TPatch>& Patches() const { return patches_; }
  /// Twice the largest chord bound of the coarse patches: asked for no closer, Distance splits
  /// nothing.
  double CoarseWidth() const { return coarseWidth_; }

  /// The distance from `point` to the surface, as a range at most `tolerance` wide where the
  /// patches can be split that finely (an empty surface is infinitely far), and the corners'
  /// triangle that gave its upper end with its patch's chord bound.
  /// A patch of the tree (`hint`, an index of Patches()) near the point speeds the search. The
  /// work is taken from `budget` when there is one; once it is spent, the patches are split no
  /// further and the range is what they give. Given a piece, the distance is from that piece
  /// alone.
  TNearest Nearest(TVec point, double tolerance, std::int32_t hint = -1,
                   TWorkBudget* budget = nullptr, std::int32_t piece = -1) const;
  /// Its distance alone.
  TInterval Distance(TVec point, double tolerance) const {
    return Nearest(point, tolerance).distance;
  }

 private:
  void Build(std::int32_t index, std::int32_t first, std::int32_t count,
             std::vector<std::int32_t>& order, const std::vector<TBox>& boxes,
             const std::vector<std::array<double, 3>>& centres);

  const TParametricSurface* surface_;
  std::vector<TPatch> patches_;
  std::vector<TBox> boxes_;  // of each patch
  std::vector<TNode> nodes_;
  double coarseWidth_ = 0;
};

}  // namespace coil
