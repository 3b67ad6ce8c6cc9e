#include "render/SurfaceShading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "coil/CoilGenerator.h"
#include "coil/Profile.h"

namespace coil {
namespace {

// The default coil of `shape` on the grid of code 0 (33 points around).
std::unique_ptr<TSPCtrlState> Generated(std::int32_t shape) {
  auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  settings.Shape = shape;
  GenerateCoil(*record, settings, 0);
  return record;
}

struct TShapeCoil {
  explicit TShapeCoil(std::int32_t shapeCode) : shape(shapeCode) {}
  std::int32_t shape;
  TGridSize grid = GridSizeForCode(0);
  std::unique_ptr<TSPCtrlState> record = Generated(shape);
  TPictureSurface surface{record->CP, grid};
};

bool Same(TVec a, TVec b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

double Cosine(TVec a, TVec b) {
  return Dot(Normalized(a), Normalized(b));
}

// Across a column's edge on the side, the two cells share their normal where the cross-section's
// side goes on, and keep it sharp where it turns a polygon's corner; a circle has no corner.
class CreasedShadingOf : public testing::TestWithParam<std::int32_t> {};

TEST_P(CreasedShadingOf, KeepsThePolygonsCornersSharpAndItsSidesSmooth) {
  const TShapeCoil coil(GetParam());
  const TCreasedShading creased(coil.surface);
  const TProfileSides sides = ProfileSides(coil.grid.ProfilePoints, coil.shape);
  const std::int32_t v = coil.grid.RowCount / 2;
  for (std::int32_t u = 1; u + 1 < coil.grid.ProfilePoints; ++u) {
    const TVec before = creased.CornerNormal(u - 1, v, {u, v});
    const TVec after = creased.CornerNormal(u, v, {u, v});
    if (sides[u - 1] == sides[u]) {
      EXPECT_TRUE(Same(before, after)) << u;
    } else {
      EXPECT_LT(Cosine(before, after), std::cos(40 * std::numbers::pi / 180)) << u;
    }
  }
}

// The rim of a cap, between its last cell (row 1) and the side's first (row 2), is sharp.
TEST_P(CreasedShadingOf, KeepsTheRimOfACapSharp) {
  const TShapeCoil coil(GetParam());
  const TCreasedShading creased(coil.surface);
  const std::int32_t u = coil.grid.ProfilePoints / 4;
  EXPECT_LT(Cosine(creased.CornerNormal(u, 1, {u, 2}), creased.CornerNormal(u, 2, {u, 2})), 0.5);
}

// A circle, a triangle, a hexagon and an octagon.
INSTANTIATE_TEST_SUITE_P(Shapes, CreasedShadingOf, testing::Values(0, 1, 4, 6));

TEST(TSmoothShading, GivesEachCornerItsPointsNormalAndCutsAlong) {
  const TShapeCoil coil(0);
  std::vector<std::array<float, 3>> normals;
  for (std::int32_t u = 0; u < coil.grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < coil.grid.RowCount; ++v) {
      normals.push_back({static_cast<float>(u), static_cast<float>(v), 1.0f});
    }
  }
  const TShading smooth = TSmoothShading(coil.surface, normals);
  for (const auto& [u, v] : {std::pair{0, 0}, std::pair{7, 3}, std::pair{31, 31}}) {
    const TShadedCell cell = ShadedCell(smooth, u, v);
    EXPECT_EQ(cell.cut, kCutAlong);
    const auto corners = CellCorners(u, v);
    for (int t = 0; t < 2; ++t) {
      for (int k = 0; k < 3; ++k) {
        const TGridPoint p = corners[cell.cut[t][k]];
        EXPECT_TRUE(Same(cell.normals[t][k], {double(p.u), double(p.v), 1})) << u << ", " << v;
      }
    }
  }
}

// Each triangle of the physics shape's cut is flat: one unit normal at its three corners, at
// right angles to its edges and outwards.
TEST(TFacetedShading, LightsEachTriangleOfTheCutAcrossByItsOwnNormal) {
  const TShapeCoil coil(0);
  const TShading faceted = TFacetedShading(coil.surface);
  for (std::int32_t u = 0; u < coil.surface.Cells(); u += 5) {
    for (std::int32_t v = 2; v + 3 < coil.grid.RowCount; v += 3) {
      const TShadedCell cell = ShadedCell(faceted, u, v);
      EXPECT_EQ(cell.cut, kCutAcross);
      const auto corners = CellCorners(u, v);
      for (int t = 0; t < 2; ++t) {
        const TVec n = cell.normals[t][0];
        EXPECT_NEAR(Dot(n, n), 1, 1e-12);
        const TVec a = coil.surface.At(corners[cell.cut[t][0]]);
        for (int k = 1; k < 3; ++k) {
          EXPECT_TRUE(Same(cell.normals[t][k], n));
          EXPECT_NEAR(Cosine(n, coil.surface.At(corners[cell.cut[t][k]]) - a), 0, 1e-9);
        }
        EXPECT_GT(Dot(n, coil.surface.CellNormal(u, v)), 0);
      }
    }
  }
}

}  // namespace
}  // namespace coil
