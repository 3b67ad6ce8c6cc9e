#include "inspect/LevelError.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "coil/CoilGenerator.h"
#include "sculptmap/SculptMap.h"
#include "testing/inspect/BruteHausdorff.h"

namespace coil {
namespace {

TCoilSettings With(std::int32_t turns, std::int32_t shape, bool rotated, bool crystallized,
                   std::int32_t direction, std::int32_t widthTop, std::int32_t widthBottom) {
  TCoilSettings s;
  s.TotalCoils = turns;
  s.Shape = shape;
  s.ShapeRotated = rotated;
  s.ShapeCrystallized = crystallized;
  s.Clockwize = direction;
  s.WidthTop = widthTop;
  s.WidthBottom = widthBottom;
  return s;
}

// The consumers' meshes of the coil of `settings` on the grid of `code`.
std::unique_ptr<TConsumerMeshes> MeshesOf(TCoilSettings settings, std::int32_t code) {
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, settings, code);
  const TGridSize grid = GridSizeForCode(code);
  auto meshes = std::make_unique<TConsumerMeshes>();
  BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, *meshes, false);
  return meshes;
}

struct TReferenceCase {
  std::string name;
  TCoilSettings settings;
  std::int32_t code;
  TLevel level;
};

// Small coils, every shape of cross-section and way of winding, tapering and of no width (whose
// upper levels the viewer draws as its sphere).
const TReferenceCase kReferenceCases[] = {
    {"one half turn, lowest", With(1, 0, false, false, 1, 20, 20), 0, TLevel::Lowest},
    {"square rotated anticlockwise, low", With(2, 2, true, false, -1, 40, 40), 1, TLevel::Low},
    {"pentagon crystallized, lowest", With(2, 3, false, true, 1, 30, 30), 4, TLevel::Lowest},
    {"tapering to nothing, low", With(1, 0, false, false, 1, 0, 60), 0, TLevel::Low},
    {"no width, medium as the sphere", With(1, 0, false, false, 1, 0, 0), 0, TLevel::Medium},
};

// Against a plain computation: the tube cut into fine triangles from its own formulas, and every
// sample of either surface measured against every triangle of the other. That reference lies a
// little below the truth (its samples miss the very farthest points; its tube's chords are
// within a few tenths of a millimetre of the tube).
// A test name of a case's name: its letters and digits.
template <typename TCase>
std::string NameOf(const testing::TestParamInfo<TCase>& info) {
  std::string name;
  for (const char ch : info.param.name) {
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  }
  return name;
}

class LevelErrorOfSmallCoils : public testing::TestWithParam<TReferenceCase> {};

TEST_P(LevelErrorOfSmallCoils, AgreesWithEverySampleAgainstEveryTriangle) {
  const TReferenceCase& c = GetParam();
  const auto meshes = MeshesOf(c.settings, c.code);
  const TLevelMesh& mesh = meshes->At(c.level);
  ASSERT_EQ(mesh.placeholder, c.name.find("sphere") != std::string::npos);
  const TCoilSurface coil(c.settings, {});
  const double error = LevelError(mesh, coil).value();
  const auto tube =
      testing_inspect::TubeTriangles(c.settings, {1, 1, 1}, 32 * c.settings.TotalCoils, 32, 3);
  const double reference = testing_inspect::BruteHausdorff(
      tube, testing_inspect::LevelTriangles(mesh, {1, 1, 1}, 48), 3);
  EXPECT_NEAR(error, reference, 2e-3 * reference + 5e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelErrorOfSmallCoils, testing::ValuesIn(kReferenceCases),
                         NameOf<TReferenceCase>);

// Seen from where each level starts, an error covers as much of the screen on a prim of any
// size beyond the near boost: the distances grow with the prim, and so does the error.
TEST(LevelFigures, OnTheScreenAreTheSameForEverySizeOfPrim) {
  const auto meshes = MeshesOf(TCoilSettings{}, 0);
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
  const auto meshes = MeshesOf(TCoilSettings{}, 0);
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

struct TBadCase {
  std::string name;
  TCoilSettings settings;
  std::int32_t code;
  TPrimScale scale;
};

TCoilSettings Thick() {
  TCoilSettings s = With(1, 6, true, true, -1, 127, 127);
  s.DiameterTop = s.DiameterBottom = 1;
  return s;
}

TCoilSettings Wide() {
  TCoilSettings s = With(2, 1, false, false, 1, 0, 127);
  s.DiameterTop = 255;
  s.ZPosTop = 255;
  s.ZPosBottom = 0;
  return s;
}

// Settings at the ends of their ranges, any size code, prims of any positive size.
const TBadCase kBadCases[] = {
    {"thick tube about the axis, 257 x 5", Thick(), 3, {1, 1, 1}},
    {"widest, a micrometre prim", Wide(), 2, {1e-6, 1e-6, 1e-6}},
    {"wound neither way", With(1, -1, false, false, 0, 20, 20), 0, {1, 1, 1}},
    {"unknown shape and size code, a stretched prim",
     With(1, 9, false, false, 1, 20, 20),
     99,
     {3, 0.5, 1}},
    {"a prim of no size", TCoilSettings{}, -1, {0, 0, 0}},
};

class LevelFiguresOfBadInput : public testing::TestWithParam<TBadCase> {};

TEST_P(LevelFiguresOfBadInput, AreFinite) {
  const TBadCase& c = GetParam();
  const auto meshes = MeshesOf(c.settings, c.code);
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
                         NameOf<TBadCase>);

}  // namespace
}  // namespace coil
