#include "inspect/CoilSurface.h"

namespace coil {
namespace {

// The patches' chord bounds, in units of the prim's largest side. Distances to the tube come from
// patches within a sixteenth of a channel's step of it, so that most are settled by the patches
// alone; a search over the tube starts from patches within one step.
constexpr double kFineChord = 1.0 / 255 / 8;
constexpr double kCoarseChord = 1.0 / 255;
// At most so many patches on the body: a coil of many turns is cut more coarsely. The search's
// patches are a start, which it splits where it needs.
constexpr std::int32_t kMostFinePatches = 65536;
constexpr std::int32_t kMostCoarsePatches = 8192;

}  // namespace

TCoilSurface::TCoilSurface(const TCoilSettings& settings, const TPrimScale& scale)
    : scale_(scale), unit_(LargestSide(scale)), settings_(settings) {
  coarseTube_ =
      std::make_unique<TCoilTube>(settings, RelativeScale(scale), kCoarseChord, kMostCoarsePatches);
  coarseTubeTree_ = std::make_unique<TPatchTree>(*coarseTube_);
}

const TPatchTree& TCoilSurface::Tube() const {
  return tube_.Built([&] {
    return std::make_unique<TCoilTube>(settings_, RelativeScale(scale_), kFineChord,
                                       kMostFinePatches);
  });
}

const TPatchTree& TCoilSurface::Placeholder() const {
  return sphere_.Built([&] {
    return std::make_unique<TEllipsoidSurface>(
        PlaceholderSphere(RelativeScale(scale_), kFineChord));
  });
}

const TPatchTree& TCoilSurface::CoarsePlaceholder() const {
  return coarseSphere_.Built([&] {
    return std::make_unique<TEllipsoidSurface>(
        PlaceholderSphere(RelativeScale(scale_), kCoarseChord));
  });
}

}  // namespace coil
