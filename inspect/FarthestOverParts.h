// The largest distances both ways over parts of a level's map: where the map cannot show at once
// that the level and the tube keep near each other, the searches go there.
#pragma once

#include <limits>
#include <vector>

#include "inspect/LevelMap.h"
#include "inspect/PatchTree.h"

namespace coil {

/// The largest distance from the tube's point at any weights of a part's corners' parameters, for
/// each of `parts` (on pieces of `tube`), to `level`'s surface, or `floor` when none is farther: a
/// part is given up where no point of it can beat the best by `relative` of it. Its work comes
/// from `budget`; once that is spent, or a distance of at least `ceiling` is found, it gives the
/// largest distance found.
double FarthestOverParts(const std::vector<TMappedPart>& parts, const TParametricSurface& tube,
                         const TPatchTree& level, double floor, double relative,
                         TWorkBudget& budget,
                         double ceiling = std::numeric_limits<double>::infinity());

/// The largest distance from a point of `parts` to `tube`'s surface, or `floor` when none is
/// farther, found through the map: a part is cut, each new corner at its own foot, until the map's
/// bound over it is within `relative` of the best, and a small part's farthest corner is measured
/// on `tube`, a lower bound where it is. The parts that the map cannot settle so are added to
/// `unsettled`, for a search of their own. Its work comes from `budget`; once that is spent, the
/// parts not settled are all unsettled.
double FarthestFromParts(const std::vector<TMappedPart>& parts, const TPatchTree& tube,
                         double floor, double relative, TWorkBudget& budget,
                         std::vector<TMappedPart>& unsettled);

}  // namespace coil
