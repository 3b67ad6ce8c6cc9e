#include "inspect/PatchTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "inspect/LevelSurface.h"
#include "inspect/TriangleDistance.h"

namespace coil {
namespace {

TEST(TriangleDistance, IsToTheFaceAnEdgeOrACorner) {
  const TVec a{0, 0, 0}, b{2, 0, 0}, c{0, 2, 0};
  const struct {
    TVec p;
    double distance;
  } cases[] = {
      {{0.5, 0.5, 3}, 3},                  // over the face
      {{1, -1, 0}, 1},                     // beside edge ab
      {{2, 2, 1}, std::sqrt(2.0 + 1.0)},   // beyond edge bc: to (1, 1, 0)
      {{-1, -1, 0}, std::sqrt(2.0)},       // beyond corner a
      {{3, -1, 0}, std::sqrt(2.0)},        // beyond corner b
      {{-0.5, 3, 0}, std::sqrt(0.25 + 1)}  // beyond corner c
  };
  for (const auto& t : cases) {
    EXPECT_NEAR(std::sqrt(TriangleDistanceSquared(t.p, a, b, c)), t.distance, 1e-12)
        << t.p.x << " " << t.p.y << " " << t.p.z;
  }
  // A triangle of no area is its edges: a segment, or a point.
  EXPECT_NEAR(TriangleDistanceSquared({1, 1, 0}, a, b, {1, 0, 0}), 1, 1e-12);
  EXPECT_NEAR(TriangleDistanceSquared({0, 3, 4}, a, a, a), 25, 1e-12);
}

// The tree's distance to a sphere, against its closed form: the range holds it, as narrow as
// asked.
TEST(PatchTree, GivesTheDistanceWithinTheRangeAsked) {
  const double radius = 0.3;
  const TEllipsoidSurface sphere({radius, radius, radius}, 1e-3);
  const TPatchTree tree(sphere);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-1, 1);
  for (int i = 0; i < 200; ++i) {
    const TVec p{coordinate(random), coordinate(random), coordinate(random)};
    const double exact = std::fabs(std::sqrt(Dot(p, p)) - radius);
    for (const double tolerance : {tree.CoarseWidth(), 1e-7}) {
      const TInterval d = tree.Distance(p, tolerance);
      EXPECT_LE(d.low, exact + 1e-12);
      EXPECT_GE(d.high, exact - 1e-12);
      EXPECT_LE(d.high - d.low, tolerance + 1e-15);
    }
  }
}

// Patches of a curved piece keep within their chord bound of the triangles of their corners.
TEST(PatchTree, PatchesKeepWithinTheirChordBound) {
  const TEllipsoidSurface ellipsoid({0.3, 0.1, 0.2}, 1e-3);
  const TPatchTree tree(ellipsoid);
  for (std::size_t i = 0; i < tree.Patches().size(); i += 7) {
    const TPatch& patch = tree.Patches()[i];
    const TParamRect& r = patch.rect;
    for (int j = 0; j <= 4; ++j) {
      for (int k = 0; k <= 4; ++k) {
        const TVec p = ellipsoid.Point(patch.piece, r.u0 + (r.u1 - r.u0) * j / 4,
                                       r.v0 + (r.v1 - r.v0) * k / 4);
        EXPECT_LE(CornerTrianglesDistance(p, patch), patch.chord) << i;
      }
    }
  }
}

}  // namespace
}  // namespace coil
