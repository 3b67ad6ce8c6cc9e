// The largest distance from one surface to another, and the Hausdorff distance between two: the
// farthest that a point of either lies from the other.
#pragma once

#include <cstdint>
#include <limits>

#include "inspect/PatchTree.h"

namespace coil {

/// How closely the search for the largest distance is settled before its best places are
/// polished: regions that cannot beat the best found by more than relative * best + absolute
/// are given up.
struct TFarthestTolerance {
  double relative = 0.02;
  double absolute = 1e-9;
};

/// The largest distance from a point of `from`'s surface to `to`'s surface, or `floor` when none
/// is farther than that (a search for a larger value than a known one prunes more). A region of
/// `from` is given up when no point of it can beat the best by the tolerance; the best places
/// found are then polished to within about a ten-thousandth of the result. 0 for an empty `from`.
/// Once it has found a distance of at least `ceiling` it stops there and gives that. Its work
/// comes from `budget` (or from one of kSearchWork when none is given); once that is spent it
/// gives the largest distance that it has found, which the true one is no less than.
double FarthestDistance(const TPatchTree& from, const TPatchTree& to, double floor = 0,
                        const TFarthestTolerance& tolerance = {},
                        double ceiling = std::numeric_limits<double>::infinity(),
                        TWorkBudget* budget = nullptr);

/// The larger of the two farthest distances, `a` to `b` and `b` to `a`, each search with a
/// budget of its own.
double HausdorffDistance(const TPatchTree& a, const TPatchTree& b,
                         const TFarthestTolerance& tolerance = {});

/// The work of a search given no budget: a few times what a level of a coil needs.
inline constexpr std::int64_t kSearchWork = 4'000'000;

}  // namespace coil
