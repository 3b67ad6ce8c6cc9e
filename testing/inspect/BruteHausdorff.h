// A plain reference for the tests of the levels' errors: the coil's tube cut into many small flat
// triangles from its own formulas, and the Hausdorff distance between it and a level found by
// trying every triangle for every sample, samples dense over both surfaces and denser again
// about the farthest ones (a triangle is left out only when a sphere about it lies farther than
// the nearest so far). Slow, and independent of the product's surfaces and searches.
#pragma once

#include <array>
#include <vector>

#include "coil/CoilSettings.h"
#include "sculptmap/MapConsumers.h"

namespace coil::testing_inspect {

using TPoint = std::array<double, 3>;
using TTriangle = std::array<TPoint, 3>;

/// The tube of `settings` on a prim of sides `scale` (metres), cut into `along` x `around`
/// quads on its body and fans of `around` triangles, in `rings` rings, on each cap.
std::vector<TTriangle> TubeTriangles(const TCoilSettings& settings, TPoint scale,
                                     std::int32_t along, std::int32_t around, std::int32_t rings);

/// A level's faces where its consumer puts them on a prim of sides `scale`; the placeholder
/// sphere, cut into `around` x `around` / 2 quads, when it is drawn instead.
std::vector<TTriangle> LevelTriangles(const TLevelMesh& mesh, TPoint scale, std::int32_t around);

/// The Hausdorff distance between two sets of triangles: each triangle of either sampled on a
/// grid of `samples` steps a side, the farthest samples' neighbourhoods again `samples` times
/// finer, each sample measured against every triangle of the other.
double BruteHausdorff(const std::vector<TTriangle>& a, const std::vector<TTriangle>& b,
                      std::int32_t samples);

}  // namespace coil::testing_inspect
