#include "coil/GridMesh.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "coil/CoilGenerator.h"
#include "coil/Vector.h"

namespace coil {
namespace {

struct TGenerated {
  std::unique_ptr<TSPCtrlState> record = std::make_unique<TSPCtrlState>();
  TGridSize grid;

  TVec At(TGridPoint p) const {
    const float* q = record->CP[p.u][p.v];
    return {q[0], q[1], q[2]};
  }
  // The cell's normal from its diagonals, in the corners' order.
  TVec Normal(std::int32_t u, std::int32_t v) const {
    const auto c = CellCorners(u, v);
    return Cross(At(c[2]) - At(c[0]), At(c[3]) - At(c[1]));
  }
  // The middle of ring v of a circle: the mean of its distinct points.
  TVec RingCentre(std::int32_t v) const {
    TVec sum{0, 0, 0};
    for (std::int32_t u = 0; u + 1 < grid.ProfilePoints; ++u) sum = sum + At({u, v});
    return (1.0 / (grid.ProfilePoints - 1)) * sum;
  }
};

TGenerated Generate(std::int32_t sizeCode, std::int32_t clockwize) {
  TGenerated g;
  TCoilSettings settings;
  settings.Clockwize = clockwize;
  settings.WidthTop = 60;  // wide enough for the caps to have some area
  settings.WidthBottom = 40;
  GenerateCoil(*g.record, settings, sizeCode);
  g.grid = GridSizeForCode(sizeCode);
  return g;
}

class CellCornersWinding : public testing::TestWithParam<std::tuple<std::int32_t, std::int32_t>> {};

TEST_P(CellCornersWinding, TurnsEveryBodyCellAwayFromTheTubesCentreLine) {
  const auto [sizeCode, clockwize] = GetParam();
  const TGenerated g = Generate(sizeCode, clockwize);
  for (std::int32_t v = 2; v < g.grid.RowCount - 3; ++v) {
    const TVec centre = g.RingCentre(v);
    for (std::int32_t u = 0; u + 1 < g.grid.ProfilePoints; ++u) {
      const TVec outwards = g.At({u, v}) - centre;
      EXPECT_GT(Dot(g.Normal(u, v), outwards), 0) << "cell " << u << "," << v;
    }
  }
}

TEST_P(CellCornersWinding, TurnsTheCapsAwayFromTheTubesBody) {
  const auto [sizeCode, clockwize] = GetParam();
  const TGenerated g = Generate(sizeCode, clockwize);
  const std::int32_t rows = g.grid.RowCount;
  // Along the coil at either end: from the first body ring towards the next, and so on.
  const TVec topAlong = g.RingCentre(3) - g.RingCentre(2);
  const TVec bottomAlong = g.RingCentre(rows - 3) - g.RingCentre(rows - 4);
  for (std::int32_t u = 0; u + 1 < g.grid.ProfilePoints; ++u) {
    for (std::int32_t v : {0, 1}) EXPECT_LT(Dot(g.Normal(u, v), topAlong), 0) << u << "," << v;
    for (std::int32_t v : {rows - 3, rows - 2}) {
      EXPECT_GT(Dot(g.Normal(u, v), bottomAlong), 0) << u << "," << v;
    }
  }
}

// Sizes with at least two body rows, so that the coil has a direction; both windings.
INSTANTIATE_TEST_SUITE_P(SizesAndDirections, CellCornersWinding,
                         testing::Combine(testing::Values(0, 1, 2, 4, 5, 6),
                                          testing::Values(1, -1)));

TEST(IsCapCell, IsTheTwoCellsAtEachEnd) {
  const TGridSize grid{33, 33};
  for (std::int32_t v = 0; v < 32; ++v) {
    EXPECT_EQ(IsCapCell(v, grid), v <= 1 || v >= 30) << v;
  }
  for (std::int32_t v = 0; v < 4; ++v) EXPECT_TRUE(IsCapCell(v, TGridSize{257, 5})) << v;
}

}  // namespace
}  // namespace coil
