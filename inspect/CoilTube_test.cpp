#include "inspect/CoilTube.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "coil/CoilGenerator.h"
#include "inspect/PrimScale.h"

namespace coil {
namespace {

struct TTubeCase {
  std::string name;
  TCoilSettings settings;
  TVec scale;
};

const TTubeCase kTubes[] = {
    {"default", TCoilSettings{}, {1, 1, 1}},
    {"square rotated, anticlockwise",
     {.TotalCoils = 3,
      .WidthTop = 40,
      .WidthBottom = 40,
      .Clockwize = -1,
      .Shape = 2,
      .ShapeRotated = true},
     {1, 1, 1}},
    {"pentagon crystallized, tapering",
     {.TotalCoils = 2, .WidthTop = 0, .WidthBottom = 60, .Shape = 3, .ShapeCrystallized = true},
     {1, 1, 1}},
    {"octagon, stretched prim",
     {.TotalCoils = 1, .WidthTop = 30, .WidthBottom = 10, .Shape = 6},
     {1, 0.25, 0.5}},
    {"circle of no width", {.TotalCoils = 4, .WidthTop = 0, .WidthBottom = 0}, {1, 1, 1}},
};

// The grid's every point lies on the tube (the body's rows on its body, the two rows at each end
// on its caps), on grids of many rows and of few, a polygon's included: its grid holds the
// polygon's corners and points along its sides, which the tube has whole. (The 257 x 5 grid,
// whose one body row is both ends of the body, is the generator's own choice.)
TEST(CoilTube, HoldsTheGeneratorsPoints) {
  auto record = std::make_unique<TSPCtrlState>();
  for (const TTubeCase& c : kTubes) {
    const TCoilTube tube(c.settings, c.scale, 1.0 / 255 / 8, 65536);
    const TPatchTree tree(tube);
    for (const std::int32_t code : {0, 2, 6}) {
      TCoilSettings settings = c.settings;
      if (settings.TotalCoils > MaxHalfTurns(GridSizeForCode(code).RowCount)) continue;
      GenerateCoil(*record, settings, code);
      const TGridSize grid = GridSizeForCode(code);
      for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
        for (std::int32_t v = 0; v < grid.RowCount; ++v) {
          const float* p = record->CP[u][v];
          const TVec onPrim = GridPointOnPrim({p[0], p[1], p[2]}, c.scale);
          // Within the generator's rounding of each coordinate to a float.
          EXPECT_LE(tree.Distance(onPrim, 5e-8).low, 1e-7)
              << c.name << ", size " << code << ", point " << u << " of row " << v;
        }
      }
    }
  }
}

// Over every patch the piece keeps within the chord bound of the triangles of the patch's
// corners, and the points at weighted parameters within the interpolation bound of the weighted
// points.
TEST(CoilTube, KeepsWithinItsBounds) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> share(0, 1);
  for (const TTubeCase& c : kTubes) {
    const TCoilTube tube(c.settings, c.scale, 1.0 / 255 / 2, 4096);
    const TPatchTree tree(tube);
    for (std::size_t i = 0; i < tree.Patches().size(); i += 5) {
      const TPatch& patch = tree.Patches()[i];
      const TParamRect& r = patch.rect;
      const auto at = [&](double s, double t) {
        return std::array<double, 2>{r.u0 + (r.u1 - r.u0) * s, r.v0 + (r.v1 - r.v0) * t};
      };
      for (int j = 0; j < 8; ++j) {
        const std::array<double, 2> p = at(share(random), share(random));
        EXPECT_LE(CornerTrianglesDistance(tube.Point(patch.piece, p[0], p[1]), patch),
                  patch.chord * (1 + 1e-9) + 1e-15)
            << c.name << ", piece " << patch.piece;
        const std::array<double, 2> q = at(share(random), share(random));
        const std::array<double, 2> s = at(share(random), share(random));
        const double a = share(random), b = share(random) * (1 - a);
        const TVec weighted = a * tube.Point(patch.piece, p[0], p[1]) +
                              b * tube.Point(patch.piece, q[0], q[1]) +
                              (1 - a - b) * tube.Point(patch.piece, s[0], s[1]);
        const TVec atWeighted = tube.Point(patch.piece, a * p[0] + b * q[0] + (1 - a - b) * s[0],
                                           a * p[1] + b * q[1] + (1 - a - b) * s[1]);
        const TVec apart = weighted - atWeighted;
        EXPECT_LE(std::sqrt(Dot(apart, apart)),
                  tube.InterpolationBound(patch.piece, r) * (1 + 1e-9) + 1e-15)
            << c.name << ", piece " << patch.piece;
      }
    }
  }
}

}  // namespace
}  // namespace coil
