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

/// The trees but the coarse tube's are built when first asked for, most measurements needing
/// none of them: a surface is for one thread at a time.
class TCoilSurface {
 public:
  /// The coil of `settings` (its heights as ClampHeights leaves them) on a prim of `scale`.
  TCoilSurface(const TCoilSettings& settings, const TPrimScale& scale);

  /// The settings as clamped: what every grid size's coil is generated from.
  const TCoilSettings& Settings() const { return coarseTube_->Settings(); }
  const TPrimScale& Scale() const { return scale_; }
  /// The metres of one unit of the trees' geometry: the prim's largest side (LargestSide).
  double Unit() const { return unit_; }
  /// The coil's tube in units of the prim's largest side, in fine patches: for distances to it.
  const TPatchTree& Tube() const;
  /// The same in coarse patches: for searches over it, which split them where they need.
  const TPatchTree& CoarseTube() const { return *coarseTubeTree_; }
  /// The viewer's placeholder sphere, likewise.
  const TPatchTree& Placeholder() const;
  const TPatchTree& CoarsePlaceholder() const;

 private:
  // A surface and its tree, made by `make` when first asked for.
  template <typename TSurface>
  struct TTree {
    std::unique_ptr<TSurface> surface;
    std::unique_ptr<TPatchTree> tree;
    template <typename TMake>
    const TPatchTree& Built(TMake make) {
      if (!tree) {
        surface = make();
        tree = std::make_unique<TPatchTree>(*surface);
      }
      return *tree;
    }
  };

  TPrimScale scale_;
  double unit_;
  TCoilSettings settings_;
  std::unique_ptr<TCoilTube> coarseTube_;
  std::unique_ptr<TPatchTree> coarseTubeTree_;
  mutable TTree<TCoilTube> tube_;
  mutable TTree<TEllipsoidSurface> sphere_, coarseSphere_;
};

}  // namespace coil
