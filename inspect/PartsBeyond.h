// Where a level's faces may lie farther than a distance from the coil's tube: what the tube's own
// parameters cannot show to lie within it. A face's corners each have a foot on the tube, and every
// point of the face lies within the farthest of its corners' distances from their feet, plus the
// tube's interpolation bound over their parameters, of the tube's point at the same weights of
// those parameters; a face that this does not settle is cut into four, and so on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "inspect/FootPoint.h"
#include "inspect/LevelSurface.h"
#include "inspect/PatchTree.h"
#include "sculptmap/MapConsumers.h"

namespace coil {

/// The feet on the tube of a level's points, each found when first asked for; kept for the next
/// level that holds the same points (the high level and the physics shape both hold the grid's).
class TLevelFeet {
 public:
  /// A foot on the tube's piece `piece`.
  struct TCorner {
    std::int32_t piece;
    TFoot foot;
  };

  /// Ready for the points of `mesh`: those of the last mesh if it has the same, else none yet.
  void For(const TLevelMesh& mesh);
  /// The foot of point `index` of the mesh, at `p` on the prim, on `tube`.
  TCorner Of(std::uint32_t index, TVec p, const TPatchTree& tube, TWorkBudget& budget);

 private:
  std::vector<TIntPoint> channels_;
  std::vector<std::optional<TCorner>> corners_;
  std::int32_t near_ = -1;  // the tube's patch nearest to the last point found
};

/// The parts of `mesh`'s faces (`triangles`: each where its consumer puts it) that the map
/// through the parameters of `tube`'s surface does not keep within `limit` of it: whole faces, or
/// the sub-triangles of those that the map keeps in part. Its work comes from `budget`; once that
/// is spent, the faces not yet looked at are all given back.
std::vector<std::array<TVec, 3>> PartsBeyond(const TLevelMesh& mesh,
                                             const TTriangleSurface& triangles,
                                             const TPatchTree& tube, double limit, TLevelFeet& feet,
                                             TWorkBudget& budget);

}  // namespace coil
