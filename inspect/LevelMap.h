// How a level's faces lie on the coil's tube, through the tube's own parameters: each face mapped
// onto one piece of the tube, its corners at their feet there. Every point of a face then lies
// within the farthest of its corners' distances from their feet, plus the tube's interpolation
// bound over their parameters, of the tube's point at the same weights of those parameters; and
// that tube's point lies as near to the face. So where the faces' parameters cover every piece of
// the tube, what the map keeps near the tube bounds the level's error both ways.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "inspect/FootPoint.h"
#include "inspect/PatchTree.h"
#include "sculptmap/MapConsumers.h"

namespace coil {

/// A point of a face, the parameters on the tube that the map puts it at, and how far it lies
/// from the tube's point there.
struct TMapped {
  TVec x;
  std::array<double, 2> at;
  double apart;
};

/// A triangle of a face, or of a part of one, mapped onto piece `piece` of the tube; on a piece
/// that closes around v its corners' v lie together, taken around as far as needed.
struct TMappedPart {
  std::int32_t piece;
  std::array<TMapped, 3> corners;

  /// The bound of the map over it: no point of the part lies farther than this from the tube's
  /// point at the same weights of the parameters, nor that point from the part.
  double Bound(const TParametricSurface& tube) const;
};

/// The faces of the levels of one coil mapped onto its tube. The feet of the points are kept from
/// one level to the next that holds the same points (the high level and the physics shape both hold
/// the grid's).
class TLevelMap {
 public:
  /// Maps the faces of `mesh`, where its consumer puts them on a prim of `relative` sides
  /// (RelativeScale), onto the surface of `tube`, whose patches the feet are found from. Its work
  /// comes from `budget`; once that is spent, or the feet have taken a few times what those of a
  /// tube that keeps clear of itself take, the faces not yet mapped are left out (their piece -1)
  /// and the map covers nothing.
  void Map(const TLevelMesh& mesh, TVec relative, const TPatchTree& tube, TWorkBudget& budget);

  /// The faces mapped, in the mesh's order.
  const std::vector<TMappedPart>& Faces() const { return faces_; }
  /// Whether the faces' parameters cover the whole domain of every piece of the tube: the sides
  /// of the faces that no other face on their piece shares all lie on the sides of the domain,
  /// and the faces' areas in the parameters add up to a whole number of the domain's, not 0.
  bool Covers() const { return covers_; }

 private:
  // A foot of a point on a piece.
  struct TFootOn {
    std::int32_t piece;
    TFoot foot;
    std::array<bool, 2> free;  // whether each parameter leaves the tube's point where it is
  };

  // The foot of a first point on `piece` (-1: its nearest piece), found when first asked for;
  // its foot on its nearest piece is found first of all.
  const TFootOn& FootOf(std::uint32_t point, std::int32_t piece, const TPatchTree& tube,
                        TWorkBudget& budget);
  // A foot found from `start`, moved onto a side of the domain that it lies at.
  static TFootOn Found(std::int32_t piece, TVec x, const std::array<double, 2>& start,
                       const TParametricSurface& surface, TWorkBudget& budget);
  TMappedPart MapFace(const TLevelMesh& mesh, std::size_t face, const TPatchTree& tube,
                      TWorkBudget& budget);
  bool CheckCover(const TParametricSurface& surface) const;

  std::vector<TIntPoint> channels_;
  std::vector<TVec> points_;                // where the consumer puts each point
  std::vector<std::uint32_t> same_;         // each point's first point of the same channels
  std::vector<std::vector<TFootOn>> feet_;  // of each first point, on the pieces asked for
  std::vector<std::int32_t> near_;  // each first point's nearest piece, -1 before it is found
  std::vector<TMappedPart> faces_;
  // Each face's corners' parameters before they were taken around v, and how often they were.
  std::vector<std::array<std::array<double, 2>, 3>> feetOf_;
  std::vector<std::array<std::int8_t, 3>> wraps_;
  std::int32_t nearPatch_ = -1;  // the tube's patch nearest to the last point found
  bool covers_ = false;
};

/// How often a part of a face is cut, at the most, below where it came from. Each cut halves its
/// sides, so quarters its interpolation bound; a part that would not settle at this depth is
/// given up at once.
inline constexpr std::int32_t kDeepestCut = 4;

/// The parts of the map's faces that it does not keep within `limit` of the tube: the faces, or
/// their sub-triangles, each side halved as often as needed, that the map cannot keep; their
/// parameters are the middles of their corners'. Its work comes from `budget`; once that is
/// spent, the faces not yet looked at are given back whole.
std::vector<TMappedPart> PartsBeyond(const TLevelMap& map, const TParametricSurface& tube,
                                     double limit, TWorkBudget& budget);

}  // namespace coil
