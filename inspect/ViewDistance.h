// From how far the viewer draws each of its levels of detail of a sculpted prim, and how much of
// the screen a length on the prim covers seen from there.
#pragma once

#include <array>

#include "inspect/PrimScale.h"
#include "sculptmap/MapConsumers.h"

namespace coil {

/// The viewer's "volume detail" factor: its default and the range that it offers.
inline constexpr double kDefaultVolumeDetail = 1.0;
inline constexpr double kLeastVolumeDetail = 0.5;
inline constexpr double kMostVolumeDetail = 8.0;

/// Distances in metres from the camera to the prim's centre at which the viewer draws a level:
/// from `nearest` (included) to `farthest` (excluded, infinite for the last level drawn). A level
/// that is drawn at no distance has an empty range, nearest == farthest.
struct TDistanceRange {
  double nearest = 0;
  double farthest = 0;
  bool Drawn() const { return nearest < farthest; }
  bool operator==(const TDistanceRange&) const = default;
};

/// The ranges of the viewer's levels, High, Medium, Low and Lowest in that order: each starts where
/// the one before it ends.
using TViewDistances = std::array<TDistanceRange, 4>;

/// The level, High to Lowest, that the viewer draws of a sculpted prim of `scale` seen from
/// `distance` metres with the volume detail `volumeDetail`, by its rule in single precision. A
/// volume detail outside 0.5 .. 8 counts as the nearer end of that range (NaN as the default);
/// a size that is not a positive number counts as 0.
TLevel ViewerLevelAt(float distance, const TPrimScale& scale, double volumeDetail);

/// Where ViewerLevelAt changes its answer, to the float: each boundary is the least distance at
/// which the rule gives a lower level; a level that the rule skips has an empty range there. A
/// prim too large for any float distance to leave its high level has every other range empty at
/// infinity; one of no size is high only where the boosted distance rounds to 0 (up to about
/// 11 cm at k = 1), lowest beyond, its medium and low ranges empty.
TViewDistances ViewDistances(const TPrimScale& scale, double volumeDetail);

/// The range of `level` (High to Lowest) in `distances`; an empty one at 0 for any other level.
TDistanceRange RangeOf(const TViewDistances& distances, TLevel level);

/// The pixels that a length of `metres`, square to the line of sight, covers on a window 1080
/// pixels high at the viewer's default vertical view angle of 60 degrees, from `distance` metres.
double ScreenPixels(double metres, double distance);

}  // namespace coil
