#include "inspect/LevelError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "testing/CaseNames.h"
#include "testing/inspect/BruteHausdorff.h"
#include "testing/inspect/CoilMeshes.h"

namespace coil {
namespace {

constexpr double kNoCeiling = std::numeric_limits<double>::infinity();

struct TReferenceCase {
  std::string name;
  TCoilSettings settings;
  std::int32_t code;
  TLevel level;
};

// Small coils, every shape of cross-section and way of winding, tapering and of no width (whose
// upper levels the viewer draws as its sphere).
const TReferenceCase kReferenceCases[] = {
    {"one half turn, lowest", TCoilSettings{.TotalCoils = 1}, 0, TLevel::Lowest},
    {"one half turn, medium, whose faces cover the tube", TCoilSettings{.TotalCoils = 1}, 0,
     TLevel::Medium},
    {"square rotated anticlockwise, low",
     TCoilSettings{.TotalCoils = 2,
                   .WidthTop = 40,
                   .WidthBottom = 40,
                   .Clockwize = -1,
                   .Shape = 2,
                   .ShapeRotated = true},
     1, TLevel::Low},
    {"pentagon crystallized, lowest",
     TCoilSettings{
         .TotalCoils = 2, .WidthTop = 30, .WidthBottom = 30, .Shape = 3, .ShapeCrystallized = true},
     4, TLevel::Lowest},
    {"tapering to nothing, low", TCoilSettings{.TotalCoils = 1, .WidthTop = 0, .WidthBottom = 60},
     0, TLevel::Low},
    {"no width, medium as the sphere",
     TCoilSettings{.TotalCoils = 1, .WidthTop = 0, .WidthBottom = 0}, 0, TLevel::Medium},
};

// Against a plain computation: the tube cut into fine triangles from its own formulas, and every
// sample of either surface measured against every triangle of the other. That reference lies a
// little below the truth (its samples miss the very farthest points; its tube's chords are
// within a few tenths of a millimetre of the tube).
class LevelErrorOfSmallCoils : public testing::TestWithParam<TReferenceCase> {};

TEST_P(LevelErrorOfSmallCoils, AgreesWithEverySampleAgainstEveryTriangle) {
  const TReferenceCase& c = GetParam();
  const auto meshes = testing_inspect::ConsumerMeshesOf(c.settings, c.code);
  const TLevelMesh& mesh = meshes->At(c.level);
  ASSERT_EQ(mesh.placeholder, c.name.find("sphere") != std::string::npos);
  const TCoilSurface coil(c.settings, {});
  const double error = LevelError(mesh, coil).value();
  // A tube of no width is its centre line, however finely it is cut around.
  const bool line = c.settings.WidthTop == 0 && c.settings.WidthBottom == 0;
  const auto tube = testing_inspect::TubeTriangles(c.settings, {1, 1, 1},
                                                   32 * c.settings.TotalCoils, line ? 4 : 32, 3);
  const double reference = testing_inspect::BruteHausdorff(
      tube, testing_inspect::LevelTriangles(mesh, {1, 1, 1}, 48), 3);
  EXPECT_NEAR(error, reference, 2e-3 * reference + 5e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelErrorOfSmallCoils, testing::ValuesIn(kReferenceCases),
                         CaseName<TReferenceCase>);

// Seen from where each level starts, an error covers as much of the screen on a prim of any
// size beyond the near boost: the distances grow with the prim, and so does the error.
TEST(LevelFigures, OnTheScreenAreTheSameForEverySizeOfPrim) {
  const auto meshes = testing_inspect::ConsumerMeshesOf(TCoilSettings{}, 0);
  const TCoilFigures metre = LevelFigures(*meshes, TCoilSurface(TCoilSettings{}, {}));
  for (const double side : {2.0, 10.0}) {
    const TCoilFigures larger =
        LevelFigures(*meshes, TCoilSurface(TCoilSettings{}, {side, side, side}));
    for (std::size_t i = 0; i < metre.size(); ++i) {
      EXPECT_NEAR(*larger[i].errorMetres, side * *metre[i].errorMetres,
                  1e-3 * side * *metre[i].errorMetres)
          << side << " m, " << InfoOf(metre[i].level).name;
      ASSERT_EQ(larger[i].errorPixels.has_value(), metre[i].errorPixels.has_value());
      if (metre[i].errorPixels) {
        // As far as the rounding of the viewer's distances to 0.01 lets them grow alike.
        EXPECT_NEAR(*larger[i].errorPixels, *metre[i].errorPixels, 0.01 * *metre[i].errorPixels)
            << side << " m, " << InfoOf(metre[i].level).name;
      }
    }
  }
}

TEST(LevelFigures, GivePixelsForTheLevelsSeenFromAfarAndNoDistancesForPhysics) {
  const auto meshes = testing_inspect::ConsumerMeshesOf(TCoilSettings{}, 0);
  const TCoilFigures f = LevelFigures(*meshes, TCoilSurface(TCoilSettings{}, {}));
  const TViewDistances distances = ViewDistances({}, 1);
  for (const TLevelFigures& level : f) {
    const bool seenFromAfar = level.level == TLevel::Medium || level.level == TLevel::Low ||
                              level.level == TLevel::Lowest;
    EXPECT_EQ(level.errorPixels.has_value(), seenFromAfar) << InfoOf(level.level).name;
    EXPECT_EQ(level.distances, RangeOf(distances, level.level));
    if (seenFromAfar) {
      EXPECT_DOUBLE_EQ(*level.errorPixels,
                       ScreenPixels(*level.errorMetres, level.distances.nearest));
    }
  }
  EXPECT_FALSE(f[4].distances.Drawn());
}

// A thick tube that runs into itself turn after turn: the nearest points of either surface to the
// other lie among dozens of layers, which no search can settle quickly.
TCoilSettings Folded() {
  return {.TotalCoils = 82, .WidthTop = 127, .WidthBottom = 127};
}

// A measurement that runs out of its work gives a distance that it found, no more than the true
// one, and the same one each time; the default coil's levels settle long before that.
TEST(LevelError, WithinItsWorkIsALowerBoundAndTheSameEachTime) {
  const auto folded = testing_inspect::ConsumerMeshesOf(Folded(), 5);
  const TCoilSurface coil(Folded(), {});
  const TLevelMesh& high = folded->At(TLevel::High);
  const double cut = LevelError(high, coil, kNoCeiling, kLevelWork / 2).value();
  EXPECT_EQ(LevelError(high, coil, kNoCeiling, kLevelWork / 2).value(), cut);
  EXPECT_GT(cut, 0);
  EXPECT_LE(cut, LevelError(high, coil).value() * (1 + 1e-9));

  const auto meshes = testing_inspect::ConsumerMeshesOf(TCoilSettings{}, 0);
  const TCoilSurface plain(TCoilSettings{}, {});
  for (const TLevel level : {TLevel::High, TLevel::Medium, TLevel::Low, TLevel::Lowest}) {
    EXPECT_EQ(LevelError(meshes->At(level), plain).value(),
              LevelError(meshes->At(level), plain, kNoCeiling, 10 * kLevelWork).value())
        << InfoOf(level).name;
  }
  for (const TLevelFigures& f : LevelFigures(*meshes, plain)) {
    EXPECT_TRUE(f.errorSettled) << InfoOf(f.level).name;
  }
}

struct TBadCase {
  std::string name;
  TCoilSettings settings;
  std::int32_t code;
  TPrimScale scale;
};

TCoilSettings Thick() {
  return {.TotalCoils = 1,
          .WidthTop = 127,
          .WidthBottom = 127,
          .DiameterTop = 1,
          .DiameterBottom = 1,
          .Clockwize = -1,
          .Shape = 6,
          .ShapeRotated = true,
          .ShapeCrystallized = true};
}

TCoilSettings Wide() {
  return {.TotalCoils = 2,
          .WidthTop = 0,
          .WidthBottom = 127,
          .ZPosTop = 255,
          .ZPosBottom = 0,
          .DiameterTop = 255,
          .Shape = 1};
}

// Settings at the ends of their ranges, any size code, prims of any positive size.
const TBadCase kBadCases[] = {
    {"thick tube about the axis, 257 x 5", Thick(), 3, {1, 1, 1}},
    {"widest, a micrometre prim", Wide(), 2, {1e-6, 1e-6, 1e-6}},
    {"wound neither way",
     TCoilSettings{.TotalCoils = 1, .Clockwize = 0, .Shape = -1},
     0,
     {1, 1, 1}},
    {"unknown shape and size code, a stretched prim",
     TCoilSettings{.TotalCoils = 1, .Shape = 9},
     99,
     {3, 0.5, 1}},
    {"a prim of no size", TCoilSettings{}, -1, {0, 0, 0}},
};

class LevelFiguresOfBadInput : public testing::TestWithParam<TBadCase> {};

TEST_P(LevelFiguresOfBadInput, AreFinite) {
  const TBadCase& c = GetParam();
  const auto meshes = testing_inspect::ConsumerMeshesOf(c.settings, c.code);
  for (const TLevelFigures& f : LevelFigures(*meshes, TCoilSurface(c.settings, c.scale))) {
    ASSERT_TRUE(f.errorMetres.has_value()) << InfoOf(f.level).name;
    EXPECT_TRUE(std::isfinite(*f.errorMetres)) << InfoOf(f.level).name;
    EXPECT_GE(*f.errorMetres, 0);
    if (f.errorPixels) {
      EXPECT_TRUE(std::isfinite(*f.errorPixels));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelFiguresOfBadInput, testing::ValuesIn(kBadCases),
                         CaseName<TBadCase>);

}  // namespace
}  // namespace coil
