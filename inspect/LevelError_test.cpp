#include "inspect/LevelError.h"

#include <gtest/gtest.h>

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
TEST(LevelError, AgreesWithEverySampleAgainstEveryTriangle) {
  for (const TReferenceCase& c : kReferenceCases) {
    const auto meshes = MeshesOf(c.settings, c.code);
    const TLevelMesh& mesh = meshes->At(c.level);
    ASSERT_EQ(mesh.placeholder, c.name.find("sphere") != std::string::npos) << c.name;
    const TCoilSurface coil(c.settings, {});
    const double error = LevelError(mesh, coil).value();
    const auto tube =
        testing_inspect::TubeTriangles(c.settings, {1, 1, 1}, 32 * c.settings.TotalCoils, 32, 3);
    const double reference = testing_inspect::BruteHausdorff(
        tube, testing_inspect::LevelTriangles(mesh, {1, 1, 1}, 64), 3);
    EXPECT_NEAR(error, reference, 2e-3 * reference + 5e-4) << c.name;
  }
}

// Seen from where each level starts, an error covers as much of the screen on a prim of any
// size beyond the near boost: the distances grow with the prim, and so does the error.
TEST(LevelFigures, OnTheScreenAreTheSameForEverySizeOfPrim) {
  const auto meshes = MeshesOf(TCoilSettings{}, 0);
  const TCoilFigures metre = LevelFigures(*meshes, TCoilSurface(TCoilSettings{}, {}));
  for (const double side : {2.0, 5.0, 10.0}) {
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

// Settings at the ends of their ranges, prims of any positive size: finite figures.
TEST(LevelFigures, AreFiniteForAnyCoilAndPrim) {
  TCoilSettings thick = With(1, 6, true, true, -1, 127, 127);
  thick.DiameterTop = thick.DiameterBottom = 1;
  TCoilSettings wide = With(2, 1, false, false, 1, 0, 127);
  wide.DiameterTop = 255;
  wide.ZPosTop = 255;
  wide.ZPosBottom = 0;
  TCoilSettings unwound = With(1, -1, false, false, 0, 20, 20);
  TCoilSettings unknownShape = With(1, 9, false, false, 1, 20, 20);
  const struct {
    TCoilSettings settings;
    std::int32_t code;
    TPrimScale scale;
  } cases[] = {
      {thick, 3, {1, 1, 1}},          {wide, 2, {1e-6, 1e-6, 1e-6}},    {unwound, 0, {4, 0.01, 1}},
      {unknownShape, 99, {10, 1, 1}}, {TCoilSettings{}, -1, {0, 0, 0}},
  };
  for (const auto& c : cases) {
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
}

}  // namespace
}  // namespace coil
