// The sculpt map that coilgen writes, read back from the file as the programs that use sculpt
// maps read it: the viewer and the physics mesher must both build the grid's own points at full
// detail, the grid's volume facing outwards, and points of the coil at every lower detail.
#include "sculptmap/MapConsumers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "coil/CoilGenerator.h"
#include "coil/CoilParameters.h"
#include "testing/coilgen/GridSurface.h"
#include "testing/coilgen/RunProcess.h"
#include "testing/coilgen/SculptConsumer.h"
#include "testing/coilgen/TestFiles.h"
#include "tools/coilgen/Options.h"

namespace coil {
namespace {

constexpr double kLevel = 1 / 255.0;  // one step of a channel, as a consumer decodes it

double LargestChannelDifference(const TPoint& a, const TPoint& b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

bool IsPowerOfTwo(std::uint32_t n) {
  return n > 0 && (n & (n - 1)) == 0;
}

// The physics mesher's pixels of a 64 x 64 map, whose red and green say which column and which
// row from the top a pixel is: at side 32 it reads 0, 2, ..., 62, 63 each way, rows from the top;
// at side 16 it halves the image, keeping pixel 2k, and then reads 0, 4, ..., 60 and 62.
TEST(PhysicsMesh, ReadsEverySecondPixelFromTheTopAndHalvesALargeImage) {
  TImage map(64, 64);
  for (std::int32_t y = 0; y < 64; ++y) {
    for (std::int32_t x = 0; x < 64; ++x) {
      map.Pixel(x, y)[0] = static_cast<std::uint8_t>(x);
      map.Pixel(x, y)[1] = static_cast<std::uint8_t>(y);
    }
  }
  const auto pixel = [](const TPoint& p) {
    return std::array{std::lround((p[0] + 0.5) * 255), std::lround((p[1] + 0.5) * 255)};
  };
  for (const auto& [side, last, step] : {std::tuple{32, 63, 2}, std::tuple{16, 62, 4}}) {
    const TConsumerMesh mesh = PhysicsMesh(map, side);
    const std::int32_t n = 64 / step + 1;
    ASSERT_EQ(mesh.columns, n) << side;
    ASSERT_EQ(mesh.rows, n) << side;
    const auto read = [&, step = step, last = last](std::int32_t k) {
      return k + 1 < n ? long{step * k} : long{last};
    };
    for (std::int32_t j = 0; j < n; ++j) {
      const std::int32_t fromTop = n - 1 - j;  // the mesh's rows run from the bottom
      for (std::int32_t i = 0; i < n; ++i) {
        // The first column is the last one; the first and last rows are their middle points.
        const std::int32_t column = fromTop == 0 || fromTop == n - 1 ? n / 2 : i == 0 ? n - 1 : i;
        EXPECT_EQ(pixel(mesh.At(i, j)), (std::array{read(column), read(fromTop)}))
            << "side " << side << ", vertex " << i << "," << j;
      }
    }
  }
}

// A coil of the tests: every size, every shape, both directions, rotated and crystallized.
struct TMapCase {
  std::int32_t sizeCode;
  std::int32_t shape;
  bool rotated;
  bool crystallized;
  bool anticlockwise;
  const char* enclosesNothing = nullptr;  // why, for a coil whose volume is not checked
};

constexpr const char* kOneBodyRing =
    "256x4 has one body ring: the caps that close it lie on each other and enclose nothing";

// Size code, shape, rotated, crystallized, anticlockwise, and why no volume is checked.
const TMapCase kMapCases[] = {
    {0, 0, false, false, false},
    {0, 1, true, false, true},
    {0, 6, false, true, false},
    {1, 2, false, false, true},
    {1, 4, true, true, false},
    {1, 0, false, false, false},
    {2, 3, false, true, true},
    {2, 5, true, false, false},
    {2, 0, false, false, true},
    {3, 0, false, false, false, kOneBodyRing},
    {3, 4, true, false, true, kOneBodyRing},
    {3, 2, false, true, false, kOneBodyRing},
    {4, 0, false, false, true},
    {4, 6, true, false, false},
    {4, 1, false, true, true},
    {5, 4, false, true, false},
    {5, 3, true, false, true},
    {5, 0, false, false, false},
    {6, 2, true, true, true},
    {6, 5, false, false, false},
    {6, 0, false, false, true},
};

std::vector<TMapCase> CasesThatEncloseVolume() {
  std::vector<TMapCase> cases;
  for (const TMapCase& c : kMapCases) {
    if (c.enclosesNothing == nullptr) cases.push_back(c);
  }
  return cases;
}

std::string Described(const TMapCase& c) {
  std::string name = "Size" + SizeLabel(c.sizeCode) + std::string(ShapeName(c.shape));
  if (c.rotated) name += "Rotated";
  if (c.crystallized) name += "Crystallized";
  name += c.anticlockwise ? "Anticlockwise" : "Clockwise";
  return name;
}

void PrintTo(const TMapCase& c, std::ostream* os) {
  *os << Described(c);
}

std::string CaseName(const testing::TestParamInfo<TMapCase>& info) {
  return Described(info.param);
}

class SculptMapAsConsumersReadIt : public testing::TestWithParam<TMapCase> {
 protected:
  void SetUp() override {
    const TMapCase& c = GetParam();
    grid_ = GridSizeForCode(c.sizeCode);
    std::vector<std::string> args{"--size",      SizeLabel(c.sizeCode),
                                  "--shape",     std::string(ShapeName(c.shape)),
                                  "--png",       dir_.File("map.png"),
                                  "--grid",      dir_.File("grid"),
                                  "--width-top", "40"};
    if (c.rotated) args.push_back("--rotated");
    if (c.crystallized) args.push_back("--crystallized");
    if (c.anticlockwise) args.push_back("--anticlockwise");
    const TProcessResult run = RunProcess(COILGEN_COMMAND, args);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.err, "");  // nothing that the map cannot hold
    const TDecodedPng png = DecodePng(ReadFile(dir_.File("map.png")));
    ASSERT_TRUE(png.ok);
    map_ = png.image;
    const std::vector<std::array<float, 3>> points = ParseGrid(ReadFile(dir_.File("grid")));
    surface_ = std::make_unique<TGridSurface>(points, grid_);
    for (std::int32_t u = 0; u < grid_.ProfilePoints; ++u) {
      for (std::int32_t v = 0; v < grid_.RowCount; ++v) {
        const auto& p = points[static_cast<std::size_t>(u) * grid_.RowCount + v];
        for (int axis = 0; axis < 3; ++axis) record_->CP[u][v][axis] = p[axis];
      }
    }
  }

  TScratchDir dir_;
  TGridSize grid_{};
  TImage map_;
  std::unique_ptr<TGridSurface> surface_;
  std::unique_ptr<TSPCtrlState> record_ = std::make_unique<TSPCtrlState>();  // the grid file's
};

TEST_P(SculptMapAsConsumersReadIt, IsUploadedAsItIs) {
  // Sides that are powers of two are not resized, and the area allows a lossless upload.
  EXPECT_TRUE(IsPowerOfTwo(map_.width)) << map_.width;
  EXPECT_TRUE(IsPowerOfTwo(map_.height)) << map_.height;
  EXPECT_LE(map_.width * map_.height, 128 * 128);
}

TEST_P(SculptMapAsConsumersReadIt, GivesEitherConsumerTheGridsPointsAtFullDetail) {
  const struct {
    const char* consumer;
    TConsumerMesh mesh;
  } meshes[] = {{"viewer", ViewerMesh(map_, kDetailSides[0])},
                {"physics", PhysicsMesh(map_, kPhysicsDetailSides[0])}};
  for (const auto& [consumer, mesh] : meshes) {
    ASSERT_EQ(mesh.columns, grid_.ProfilePoints) << consumer;
    ASSERT_EQ(mesh.rows, grid_.RowCount) << consumer;
    for (std::int32_t j = 0; j < mesh.rows; ++j) {
      for (std::int32_t i = 0; i < mesh.columns; ++i) {
        // Within the rounding to a channel step, and a little for the closing point of the ring,
        // which the generator computes apart from the first.
        EXPECT_LE(LargestChannelDifference(mesh.At(i, j), surface_->At(i, j)), 0.5 * kLevel + 1e-6)
            << consumer << " vertex " << i << "," << j;
      }
    }
  }
}

TEST_P(SculptMapAsConsumersReadIt, LiesOnTheGridsSurfaceAtEveryLowerDetail) {
  std::vector<std::pair<std::string, TConsumerMesh>> meshes;
  for (std::size_t level = 1; level < kDetailSides.size(); ++level) {
    meshes.emplace_back("viewer side " + std::to_string(kDetailSides[level]),
                        ViewerMesh(map_, kDetailSides[level]));
  }
  for (std::size_t level = 1; level < kPhysicsDetailSides.size(); ++level) {
    meshes.emplace_back("physics side " + std::to_string(kPhysicsDetailSides[level]),
                        PhysicsMesh(map_, kPhysicsDetailSides[level]));
  }
  for (const auto& [consumer, mesh] : meshes) {
    for (std::int32_t j = 0; j < mesh.rows; ++j) {
      for (std::int32_t i = 0; i < mesh.columns; ++i) {
        EXPECT_LE(surface_->Distance(mesh.At(i, j)), kLevel)
            << consumer << ", vertex " << i << "," << j;
      }
    }
  }
}

// The product's meshes of the map that coilgen wrote, read back by a decoder of the system's, are
// the simulated consumers' at every level: the same pixels at the same places, in the grid's
// units, rows from the bottom, the physics mesher's turned round.
TEST_P(SculptMapAsConsumersReadIt, GivesTheProductTheSimulatedConsumersMeshes) {
  TConsumerMeshes meshes;
  BuildConsumerMeshes(map_, record_->CP, grid_, meshes, false);
  const struct {
    TLevel level;
    TConsumerMesh simulated;
  } levels[] = {{TLevel::High, ViewerMesh(map_, kDetailSides[0])},
                {TLevel::Medium, ViewerMesh(map_, kDetailSides[1])},
                {TLevel::Low, ViewerMesh(map_, kDetailSides[2])},
                {TLevel::Lowest, ViewerMesh(map_, kDetailSides[3])},
                {TLevel::Physics, PhysicsMesh(map_, kPhysicsDetailSides[0])}};
  for (const auto& [level, simulated] : levels) {
    const TLevelMesh& mesh = meshes.At(level);
    const std::string name(InfoOf(level).name);
    ASSERT_EQ(mesh.grid, (TGridSize{simulated.columns, simulated.rows})) << name;
    EXPECT_FALSE(mesh.placeholder) << name;
    for (std::int32_t v = 0; v < simulated.rows; ++v) {
      for (std::int32_t u = 0; u < simulated.columns; ++u) {
        const TPoint& p = simulated.At(u, v);
        for (int c = 0; c < 3; ++c) {
          // p / 255 - 0.5 of the consumer is (p - 127) / 127 of the grid.
          EXPECT_NEAR(mesh.CP()[u][v][c], (255 * (p[c] + 0.5) - 127) / 127, 1e-6)
              << name << " vertex " << u << "," << v;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SizesShapesAndDirections, SculptMapAsConsumersReadIt,
                         testing::ValuesIn(kMapCases), CaseName);

// At full detail, where the mesh is the coil. (The lower details of a grid of few rows join rings
// that lie turns apart by faces that cut across the coil: they enclose no volume to speak of.)
class SculptMapVolume : public SculptMapAsConsumersReadIt {
 protected:
  // The grid's own points, on the consumers' scale, as a mesh of theirs.
  TConsumerMesh Grid() const {
    TConsumerMesh grid{grid_.ProfilePoints, grid_.RowCount, {}};
    for (std::int32_t v = 0; v < grid_.RowCount; ++v) {
      for (std::int32_t u = 0; u < grid_.ProfilePoints; ++u)
        grid.vertices.push_back(surface_->At(u, v));
    }
    return grid;
  }
};

// The cells of a grid of few rows are far from flat, and what they enclose depends on the
// diagonal that cuts them (by a tenth for a crystallized polygon on 9 rows): each consumer's shape
// is set against the grid's own points cut as that consumer cuts them.
TEST_P(SculptMapVolume, HoldsTheGridsVolumeFacingOutwardsForBothConsumers) {
  const double viewerGrid = SignedVolume(ViewerFaces(Grid()));
  const double physicsGrid = SignedVolume(PhysicsFaces(Grid()));
  ASSERT_GT(viewerGrid, 1e-4);
  ASSERT_GT(physicsGrid, 1e-4);
  const double viewer = SignedVolume(ViewerFaces(ViewerMesh(map_, kDetailSides[0])));
  const double physics = SignedVolume(PhysicsFaces(PhysicsMesh(map_, kPhysicsDetailSides[0])));
  // Positive: wound outwards. A shape made of points between the grid's rows would cut corners.
  EXPECT_GE(viewer, 0.97 * viewerGrid) << "grid " << viewerGrid;
  EXPECT_GE(physics, 0.97 * physicsGrid) << "grid " << physicsGrid;
}

INSTANTIATE_TEST_SUITE_P(SizesShapesAndDirections, SculptMapVolume,
                         testing::ValuesIn(CasesThatEncloseVolume()), CaseName);

}  // namespace
}  // namespace coil
