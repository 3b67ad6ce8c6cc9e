#include "inspect/GridAdvice.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "coil/CoilGenerator.h"
#include "coil/CoilParameters.h"
#include "sculptmap/SculptMap.h"

namespace coil {
namespace {

// Worth a change: at most this share of the current size's worst error, and this much less.
constexpr double kAdvisedShare = 0.75;
constexpr double kAdvisedPixels = 2.0;

std::int32_t CodeAsGenerated(std::int32_t sizeCode) {
  return sizeCode >= 0 && sizeCode < kSizeCodeCount ? sizeCode : 0;
}

// The consumers' meshes of the map of the coil of `settings` on the grid of `code`.
void MeshesOf(TCoilSettings settings, std::int32_t code, TSPCtrlState& record,
              TConsumerMeshes& meshes) {
  GenerateCoil(record, settings, code);
  const TGridSize grid = GridSizeForCode(code);
  BuildConsumerMeshes(SculptMapImage(record.CP, grid), record.CP, grid, meshes, false);
}

// The worst error on the screen of a level of meshes, or 0 when it is not drawn; measured no
// further than needed to show that it reaches `ceiling` (pixels).
double ScreenErrorOf(TLevel level, const TConsumerMeshes& meshes, const TCoilSurface& coil,
                     const TViewDistances& distances, double ceiling) {
  const TDistanceRange range = RangeOf(distances, level);
  if (!range.Drawn() || !(range.nearest > 0)) return 0;
  const double perMetre = ScreenPixels(1, range.nearest);
  return LevelError(meshes.At(level), coil, ceiling / perMetre).value_or(0) * perMetre;
}

std::optional<TGridAdvice> Advise(const TCoilSurface& coil, std::int32_t current,
                                  double currentWorst, double volumeDetail) {
  // No size that is worse than this can be advised: none is measured past it.
  const double wanted = std::min(kAdvisedShare * currentWorst, currentWorst - kAdvisedPixels);
  if (!(wanted >= 0)) return std::nullopt;
  const TViewDistances distances = ViewDistances(coil.Scale(), volumeDetail);
  const auto record = std::make_unique<TSPCtrlState>();
  TConsumerMeshes meshes;

  // The lowest level of each size first: the quickest to measure and most often the worst, it
  // orders the sizes so that the best is likely measured first and the rest need only be shown
  // to be worse.
  struct TCandidate {
    std::int32_t code;
    double lowest;
  };
  std::vector<TCandidate> candidates;
  for (std::int32_t code = 0; code < kSizeCodeCount; ++code) {
    if (code == current) continue;
    if (MaxHalfTurns(GridSizeForCode(code).RowCount) < coil.Settings().TotalCoils) continue;
    MeshesOf(coil.Settings(), code, *record, meshes);
    candidates.push_back({code, ScreenErrorOf(TLevel::Lowest, meshes, coil, distances, wanted)});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TCandidate& a, const TCandidate& b) { return a.lowest < b.lowest; });

  std::optional<TGridAdvice> best;
  for (const TCandidate& candidate : candidates) {
    const double ceiling = best ? std::min(wanted, best->worstPixels) : wanted;
    if (candidate.lowest >= ceiling) break;
    MeshesOf(coil.Settings(), candidate.code, *record, meshes);
    double worst = candidate.lowest;
    for (const TLevel level : {TLevel::Low, TLevel::Medium}) {
      if (worst >= ceiling) break;
      worst = std::max(worst, ScreenErrorOf(level, meshes, coil, distances, ceiling));
    }
    if (worst <= wanted && (!best || worst < best->worstPixels)) {
      best = TGridAdvice{candidate.code, worst, currentWorst};
    }
  }
  return best;
}

}  // namespace

std::optional<TGridAdvice> AdviseGridSize(const TCoilSurface& coil, std::int32_t sizeCode,
                                          double volumeDetail) {
  const std::int32_t current = CodeAsGenerated(sizeCode);
  const auto record = std::make_unique<TSPCtrlState>();
  TConsumerMeshes meshes;
  MeshesOf(coil.Settings(), current, *record, meshes);
  return Advise(coil, current, WorstScreenError(meshes, coil, volumeDetail), volumeDetail);
}

std::optional<TGridAdvice> AdviseGridSize(const TCoilSurface& coil, std::int32_t sizeCode,
                                          const TCoilFigures& current, double volumeDetail) {
  return Advise(coil, CodeAsGenerated(sizeCode), WorstScreenError(current), volumeDetail);
}

}  // namespace coil
