#include "sculptmap/MapConsumers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "coil/CoilGenerator.h"
#include "sculptmap/SculptMap.h"

namespace coil {
namespace {

// A map whose pixels say where they are: red and blue the column (blue its 256s), green the row
// counted from the bottom.
TImage CodedMap(std::int32_t width, std::int32_t height) {
  TImage map(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint8_t* p = map.Pixel(x, height - 1 - y);
      p[0] = static_cast<std::uint8_t>(x % 256);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(x / 256);
    }
  }
  return map;
}

std::int32_t ColumnRead(const TIntPoint& p) {
  return p[0] + 256 * p[2];
}

// The meshes of a map that stands for no coil: of a grid of one point, with no volume.
TConsumerMeshes MeshesOf(const TImage& map) {
  static const auto none = std::make_unique<TSPCtrlState>();
  TConsumerMeshes meshes;
  BuildConsumerMeshes(map, none->CP, {2, 2}, meshes);
  return meshes;
}

struct TSizeCase {
  std::int32_t width, height;
  TLevel level;
  std::int32_t columns, rows;
};

// The vertex grids that the readers' rules give: 64 x 64 gives 33 x 33 at full detail, 17 x 17,
// 9 x 9 and 7 x 7 below; 128 x 32 gives 65 x 17; and so on, transposed maps transposed grids.
const TSizeCase kSizes[] = {
    {64, 64, TLevel::High, 33, 33},
    {64, 64, TLevel::Medium, 17, 17},
    {64, 64, TLevel::Low, 9, 9},
    {64, 64, TLevel::Lowest, 7, 7},
    {64, 64, TLevel::Physics, 33, 33},
    {128, 32, TLevel::High, 65, 17},
    {128, 32, TLevel::Lowest, 10, 5},
    {128, 32, TLevel::Physics, 65, 17},
    {256, 16, TLevel::High, 129, 9},
    {512, 8, TLevel::High, 257, 5},
    {512, 8, TLevel::Medium, 65, 5},
    {512, 8, TLevel::Physics, 257, 5},
    {32, 128, TLevel::High, 17, 65},
    {8, 512, TLevel::High, 5, 257},
    {8, 512, TLevel::Lowest, 5, 10},
    {8, 512, TLevel::Physics, 5, 257},
    // 32 x 32 is a map of no more than L x L pixels: the physics mesher reads every pixel.
    {32, 32, TLevel::High, 17, 17},
    {32, 32, TLevel::Physics, 33, 33},
};

TEST(ConsumerMeshes, HaveTheReadersGridSizes) {
  for (const TSizeCase& c : kSizes) {
    const TConsumerMeshes meshes = MeshesOf(CodedMap(c.width, c.height));
    EXPECT_EQ(meshes.At(c.level).grid, (TGridSize{c.columns, c.rows}))
        << c.width << " x " << c.height << " " << InfoOf(c.level).name;
  }
}

// The pixels that the viewer reads on a 64 x 64 map: x = floor(64 i / T), y likewise from the
// bottom; the last column wraps to the first, the last row is row 63, and every vertex of the
// first and the last row reads the middle of its row.
TEST(ConsumerMeshes, TheViewerReadsItsPixelsFromTheBottom) {
  const TConsumerMeshes meshes = MeshesOf(CodedMap(64, 64));
  for (const TLevel level : {TLevel::High, TLevel::Medium, TLevel::Low, TLevel::Lowest}) {
    const TLevelMesh& mesh = meshes.At(level);
    const std::int32_t quads = mesh.grid.ProfilePoints - 1;
    for (std::int32_t v = 0; v < mesh.grid.RowCount; ++v) {
      for (std::int32_t u = 0; u < mesh.grid.ProfilePoints; ++u) {
        const bool pole = v == 0 || v == quads;
        const std::int32_t x = pole ? 32 : 64 * u / quads % 64;
        const std::int32_t y = std::min(64 * v / quads, 63);
        const TIntPoint& read = mesh.channels[static_cast<std::size_t>(u) * mesh.grid.RowCount + v];
        EXPECT_EQ(ColumnRead(read), x) << InfoOf(level).name << " " << u << ", " << v;
        EXPECT_EQ(read[1], y) << InfoOf(level).name << " " << u << ", " << v;
      }
    }
  }
  // The lowest level's columns, between the full detail's.
  const TLevelMesh& lowest = meshes.At(TLevel::Lowest);
  std::vector<std::int32_t> columns;
  for (std::int32_t u = 0; u < lowest.grid.ProfilePoints; ++u) {
    columns.push_back(ColumnRead(lowest.channels[static_cast<std::size_t>(u) * 7 + 3]));
  }
  EXPECT_EQ(columns, (std::vector<std::int32_t>{0, 10, 21, 32, 42, 53, 0}));
}

// The physics mesher's on a 64 x 64 map at side 32: pixels 0, 2, ..., 62, 63 across and, from the
// top, down; the first column is the last one, and each end row its middle point. Its rows are
// given from the bottom, as the viewer's are.
TEST(ConsumerMeshes, ThePhysicsMesherReadsEverySecondPixelFromTheTop) {
  const TConsumerMeshes meshes = MeshesOf(CodedMap(64, 64));
  const TLevelMesh& mesh = meshes.At(TLevel::Physics);
  ASSERT_EQ(mesh.grid, (TGridSize{33, 33}));
  const auto pixel = [](std::int32_t k) { return k < 32 ? 2 * k : 63; };
  for (std::int32_t v = 0; v < 33; ++v) {
    const std::int32_t fromTop = 32 - v;
    for (std::int32_t u = 0; u < 33; ++u) {
      const std::int32_t column = v == 0 || v == 32 ? 16 : u == 0 ? 32 : u;
      const TIntPoint& read = mesh.channels[static_cast<std::size_t>(u) * 33 + v];
      EXPECT_EQ(ColumnRead(read), pixel(column)) << u << ", " << v;
      EXPECT_EQ(read[1], 63 - pixel(fromTop)) << u << ", " << v;
    }
  }
}

// Points in the grid's units, over the grid's coil: a point of the map's channel p is at
// (p - 127) / 127, so the viewer's full detail gives back the grid's points within the rounding.
TEST(ConsumerMeshes, LieOverTheGridInItsUnits) {
  const auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  GenerateCoil(*record, settings, 0);
  const TGridSize grid = GridSizeForCode(0);
  TConsumerMeshes meshes;
  BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, meshes);
  for (const TLevel level : {TLevel::High, TLevel::Physics}) {
    const TLevelMesh& mesh = meshes.At(level);
    ASSERT_EQ(mesh.grid, grid);
    for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
      for (std::int32_t v = 0; v < grid.RowCount; ++v) {
        for (int c = 0; c < 3; ++c) {
          EXPECT_NEAR(mesh.CP()[u][v][c], record->CP[u][v][c], 0.5 / 127 + 1e-6)
              << InfoOf(level).name << " " << u << ", " << v;
        }
      }
    }
    EXPECT_NEAR(mesh.volumeShare, 1.0, 0.01) << InfoOf(level).name;
  }
}

// A map with no surface: the viewer draws its sphere of radius 0.3 at every level but the lowest,
// whose area it does not test; the physics mesher has no such rule.
TEST(ConsumerMeshes, TheViewerDrawsASphereForAMapOfNoArea) {
  TImage flat(64, 64);
  for (std::uint8_t& channel : flat.rgb) channel = 127;
  const TConsumerMeshes meshes = MeshesOf(flat);
  for (const TLevelInfo& info : kLevels) {
    if (info.level == TLevel::Grid) continue;
    const TLevelMesh& mesh = meshes.At(info.level);
    EXPECT_EQ(mesh.area, 0) << info.name;
    EXPECT_EQ(mesh.placeholder, info.areaTested) << info.name;
    EXPECT_FALSE(mesh.crosses) << info.name;
  }
  const TLevelMesh& sphere = meshes.At(TLevel::Medium);
  // The map's centre, 127.5 of 255, is half a step above the grid's: (127.5 - 127) / 127.
  const double centre = 0.5 / 127, radius = 0.3 * 255 / 127;
  const TGridSize grid = sphere.grid;
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      const float* p = sphere.CP()[u][v];
      const double x = p[0] - centre, y = p[1] - centre, z = p[2] - centre;
      EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), radius, 1e-5) << u << ", " << v;
      // Its columns run from pole to pole, its rows around it, the last the first again.
      if (u == 0) {
        EXPECT_NEAR(z, radius, 1e-5) << v;
      }
      if (u == grid.ProfilePoints - 1) {
        EXPECT_NEAR(z, -radius, 1e-5) << v;
      }
    }
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(sphere.CP()[u][0][c], sphere.CP()[u][grid.RowCount - 1][c], 1e-6) << u;
    }
  }
}

// The viewer's normals: of unit length, one for each pole row, the same at the two ends of each
// row (the seam), and, on a coil, pointing out of the tube.
TEST(ConsumerMeshes, TheViewerShadesSmoothlyAcrossTheSeamAndThePoles) {
  const auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  settings.WidthTop = settings.WidthBottom = 60;
  GenerateCoil(*record, settings, 0);
  const TGridSize grid = GridSizeForCode(0);
  TConsumerMeshes meshes;
  BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, meshes);
  for (const TLevel level : {TLevel::High, TLevel::Medium, TLevel::Low, TLevel::Lowest}) {
    const TLevelMesh& mesh = meshes.At(level);
    const std::int32_t columns = mesh.grid.ProfilePoints, rows = mesh.grid.RowCount;
    ASSERT_EQ(mesh.normals.size(), static_cast<std::size_t>(columns * rows));
    const auto normal = [&](std::int32_t u, std::int32_t v) {
      return mesh.normals[static_cast<std::size_t>(u) * rows + v];
    };
    for (std::int32_t v = 0; v < rows; ++v) {
      EXPECT_EQ(normal(0, v), normal(columns - 1, v)) << InfoOf(level).name << " row " << v;
      for (std::int32_t u = 0; u < columns; ++u) {
        const auto n = normal(u, v);
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-5);
        if (v == 0 || v == rows - 1) {
          EXPECT_EQ(n, normal(0, v)) << InfoOf(level).name;
        }
      }
    }
  }
  // On the tube's side at full detail, away from the point of the ring's centre.
  const TLevelMesh& high = meshes.At(TLevel::High);
  for (std::int32_t v = 4; v + 4 < grid.RowCount; ++v) {
    double centre[3] = {0, 0, 0};
    for (std::int32_t u = 0; u + 1 < grid.ProfilePoints; ++u) {
      for (int c = 0; c < 3; ++c) centre[c] += high.CP()[u][v][c] / (grid.ProfilePoints - 1);
    }
    for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
      const auto n = high.normals[static_cast<std::size_t>(u) * grid.RowCount + v];
      double outwards = 0, length = 0;
      for (int c = 0; c < 3; ++c) {
        const double d = high.CP()[u][v][c] - centre[c];
        outwards += n[c] * d;
        length += d * d;
      }
      EXPECT_GT(outwards / std::sqrt(length), 0.8) << u << ", " << v;
    }
  }
}

// Turns that the lower levels join: eight half turns on 33 rows are four rows apart at full
// detail, two at the second level, one at the third, where faces from turn to turn cut through
// the coil; the coil itself is clear.
TEST(ConsumerMeshes, SayWhichLevelsCrossThemselves) {
  const auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  settings.TotalCoils = 8;
  GenerateCoil(*record, settings, 0);
  const TGridSize grid = GridSizeForCode(0);
  TConsumerMeshes meshes;
  BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, meshes);
  EXPECT_FALSE(meshes.At(TLevel::High).crosses);
  EXPECT_FALSE(meshes.At(TLevel::Medium).crosses);
  EXPECT_TRUE(meshes.At(TLevel::Low).crosses);
  EXPECT_TRUE(meshes.At(TLevel::Lowest).crosses);
  EXPECT_FALSE(meshes.At(TLevel::Physics).crosses);
  EXPECT_LT(meshes.At(TLevel::Medium).volumeShare, 0.7);

  TConsumerMeshes unchecked;
  BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, unchecked, false);
  EXPECT_FALSE(unchecked.At(TLevel::Low).crosses);
  EXPECT_TRUE(Crosses(unchecked.At(TLevel::Low).channels, unchecked.At(TLevel::Low).faces));
}

// A map too wide for the physics mesher's grid to fit in 257 x 257 points: none, and no fault.
TEST(ConsumerMeshes, BuildNoneThatWouldNotFit) {
  const TConsumerMeshes meshes = MeshesOf(CodedMap(1024, 4));
  EXPECT_FALSE(meshes.At(TLevel::Physics).Built());
  EXPECT_EQ(meshes.At(TLevel::High).grid, (TGridSize{257, 5}));
  EXPECT_FALSE(MeshesOf(TImage(0, 0)).At(TLevel::High).Built());
}

TEST(Levels, AreNamedForCoilgen) {
  for (const TLevelInfo& info : kLevels) {
    EXPECT_EQ(LevelNamed(info.name), info.level);
    EXPECT_EQ(&InfoOf(info.level), &info);
  }
  EXPECT_EQ(LevelNamed("highest"), std::nullopt);
}

}  // namespace
}  // namespace coil
