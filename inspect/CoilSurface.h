// What each level of a coil is measured against: the coil's own surface on the prim, and the
// viewer's placeholder sphere on it, built once for a coil and a prim.
#pragma once

#include <memory>

#include "coil/CoilSettings.h"
#include "inspect/CoilTube.h"
#include "inspect/LevelSurface.h"
#include "inspect/PatchTree.h"
#include "inspect/PrimScale.h"

namespace coil {

class TCoilSurface {
 public:
  /// The coil of `settings` (its heights as ClampHeights leaves them) on a prim of `scale`.
  TCoilSurface(const TCoilSettings& settings, const TPrimScale& scale);

  /// The settings as clamped: what every grid size's coil is generated from.
  const TCoilSettings& Settings() const { return tube_->Settings(); }
  const TPrimScale& Scale() const { return scale_; }
  /// The metres of one unit of the trees' geometry: the prim's largest side (LargestSide).
  double Unit() const { return unit_; }
  /// The coil's tube in units of the prim's largest side, in fine patches: for distances to it.
  const TPatchTree& Tube() const { return *tubeTree_; }
  /// The same in coarse patches: for searches over it, which split them where they need.
  const TPatchTree& CoarseTube() const { return *coarseTubeTree_; }
  /// The viewer's placeholder sphere, likewise.
  const TPatchTree& Placeholder() const { return *sphereTree_; }
  const TPatchTree& CoarsePlaceholder() const { return *coarseSphereTree_; }

 private:
  TPrimScale scale_;
  double unit_;
  std::unique_ptr<TCoilTube> tube_, coarseTube_;
  std::unique_ptr<TPatchTree> tubeTree_, coarseTubeTree_;
  std::unique_ptr<TEllipsoidSurface> sphere_, coarseSphere_;
  std::unique_ptr<TPatchTree> sphereTree_, coarseSphereTree_;
};

}  // namespace coil
