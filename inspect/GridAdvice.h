// Which grid size keeps most of a coil at the levels that the viewer draws from afar.
#pragma once

#include <cstdint>
#include <optional>

#include "inspect/CoilSurface.h"
#include "inspect/LevelError.h"
#include "inspect/ViewDistance.h"

namespace coil {

/// A grid size to change to, and the worst error on the screen (WorstScreenError) of its coil and
/// of the current size's.
struct TGridAdvice {
  std::int32_t sizeCode = 0;
  double worstPixels = 0;
  double currentWorstPixels = 0;
};

/// Of the grid size codes 0 .. 6 whose MaxHalfTurns holds the coil's half turns, the one whose
/// coil has the least worst error on the screen, when that is at most three quarters of the
/// current size's (`sizeCode`; a code outside 0 .. 6 is taken as the generator takes it, as 0) and
/// at least 2 pixels less; none otherwise. Each size's coil is generated from a copy of the coil's
/// settings into a record of its own, its map made and its consumers' meshes built without looking
/// for crossings, all measured against `coil`; a size is measured no further than needed to show
/// that it cannot be advised.
std::optional<TGridAdvice> AdviseGridSize(const TCoilSurface& coil, std::int32_t sizeCode,
                                          double volumeDetail = kDefaultVolumeDetail);

/// The same, given the current size's figures (LevelFigures of its coil with this volume detail),
/// which it does not measure again.
std::optional<TGridAdvice> AdviseGridSize(const TCoilSurface& coil, std::int32_t sizeCode,
                                          const TCoilFigures& current,
                                          double volumeDetail = kDefaultVolumeDetail);

}  // namespace coil
