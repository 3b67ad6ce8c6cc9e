#include "coil/CoilSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace coil {
namespace {

// Runs before any test touches the globals (each test file that changes them restores them).
TEST(CoilSettings, LoadTimeDefaults) {
  const TCoilSettings expected{.TotalCoils = 4,
                               .WidthTop = 20,
                               .WidthBottom = 20,
                               .ZPosTop = 0,
                               .ZPosBottom = 255,
                               .DiameterTop = 214,
                               .DiameterBottom = 214,
                               .Clockwize = 1,
                               .Shape = 0,
                               .ShapeRotated = false,
                               .ShapeCrystallized = false};
  EXPECT_EQ(CoilSettings, expected);
  EXPECT_EQ(TCoilSettings{}, expected);
  EXPECT_EQ(SizeCode, 0);
}

struct GridCase {
  std::int32_t code;
  std::int32_t points, rows, maxHalfTurns;
};

class GridSizes : public testing::TestWithParam<GridCase> {};

TEST_P(GridSizes, PointsRowsAndHalfTurns) {
  const GridCase& c = GetParam();
  const TGridSize grid = GridSizeForCode(c.code);
  EXPECT_EQ(grid, (TGridSize{c.points, c.rows}));
  EXPECT_EQ((grid.ProfilePoints - 1) * (grid.RowCount - 1), 1024);
  EXPECT_EQ(MaxHalfTurns(grid.RowCount), c.maxHalfTurns);
}

INSTANTIATE_TEST_SUITE_P(
    AllCodes, GridSizes,
    testing::Values(GridCase{0, 33, 33, 18}, GridCase{1, 65, 17, 8}, GridCase{2, 129, 9, 2},
                    GridCase{3, 257, 5, 1}, GridCase{4, 17, 65, 40}, GridCase{5, 9, 129, 82},
                    GridCase{6, 5, 257, 168}, GridCase{7, 33, 33, 18}, GridCase{-1, 33, 33, 18},
                    GridCase{INT_MIN, 33, 33, 18}, GridCase{INT_MAX, 33, 33, 18}),
    [](const testing::TestParamInfo<GridCase>& tested) {
      const long long code = tested.param.code;
      return (code < 0 ? "minus" : "code") + std::to_string(code < 0 ? -code : code);
    });

}  // namespace
}  // namespace coil
