#include "coil/OverlapCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace coil {
namespace {

// Two half turns, both ends on the same radius: one turn above the other, (bottom - top) / 2
// steps apart in height, with nothing across the axis (the helix is far wider than the tube).
TCoilSettings Stacked(std::int32_t width, std::int32_t top, std::int32_t bottom) {
  TCoilSettings s;
  s.TotalCoils = 4;
  s.WidthTop = s.WidthBottom = width;
  s.ZPosTop = top;
  s.ZPosBottom = bottom;
  s.DiameterTop = s.DiameterBottom = 254;
  return s;
}

TEST(FindTurnOverlaps, NoneForTheDefaultCoil) {
  EXPECT_TRUE(FindTurnOverlaps(TCoilSettings{}, 0).empty());
}

TEST(FindTurnOverlaps, TheTubeWiderThanTheDistanceBetweenTurnsOverlapsAllAlong) {
  // 40 steps wide, turns 39 steps apart: each ring of the first turn meets the one above it.
  const auto overlaps = FindTurnOverlaps(Stacked(40, 40, 118), 0);
  ASSERT_EQ(overlaps.size(), 1u);
  EXPECT_EQ(overlaps[0].kind, TOverlapKind::NeighbouringTurns);
  EXPECT_DOUBLE_EQ(overlaps[0].fromTurn, 0.0);
  EXPECT_DOUBLE_EQ(overlaps[0].toTurn, 1.0);  // the last ring that has a turn after it
  EXPECT_NEAR(overlaps[0].width, 40.0, 1e-9);
  EXPECT_NEAR(overlaps[0].distance, 39.0, 1e-9);
}

TEST(FindTurnOverlaps, NoneWhereTheTurnsAreFartherApartThanTheTubeIsWide) {
  EXPECT_TRUE(FindTurnOverlaps(Stacked(40, 40, 121), 0).empty());  // 40.5 apart
}

TEST(FindTurnOverlaps, MeasuresThePolygonAlongTheLineBetweenTheTurns) {
  // A square on its corner reaches its full radius upwards; turned by half a side, its flat top
  // reaches cos 45 degrees of it: 28.3 of 40 steps, under the 30 between the turns.
  TCoilSettings square = Stacked(40, 40, 100);
  square.Shape = 2;
  EXPECT_EQ(FindTurnOverlaps(square, 0).size(), 1u);
  square.ShapeRotated = true;
  EXPECT_TRUE(FindTurnOverlaps(square, 0).empty());
}

TEST(FindTurnOverlaps, FindsTheTubeReachingAcrossTheAxisOnTheSideThatFacesIt) {
  // A helix 20 steps from the axis at the top end and 60 at the bottom, a tube 60 wide: its
  // inner side crosses the axis until the helix radius passes 30.
  TCoilSettings s;
  s.TotalCoils = 1;
  s.WidthTop = s.WidthBottom = 60;
  s.ZPosTop = s.ZPosBottom = 127;
  s.DiameterTop = 40;
  s.DiameterBottom = 120;
  for (std::int32_t clockwize : {1, -1}) {
    s.Clockwize = clockwize;
    s.Shape = 1;  // a triangle on its corner reaches as far sideways either way
    const auto overlaps = FindTurnOverlaps(s, 0);
    ASSERT_EQ(overlaps.size(), 1u) << clockwize;
    EXPECT_EQ(overlaps[0].kind, TOverlapKind::Axis);
    EXPECT_DOUBLE_EQ(overlaps[0].fromTurn, 0.0);
    // The helix radius passes the reach of 26 steps at 0.15 of the coil's half turn.
    EXPECT_NEAR(overlaps[0].toTurn, 0.5 * 0.15, 0.01);
    EXPECT_NEAR(overlaps[0].distance, 20.0, 1e-9);
    EXPECT_NEAR(overlaps[0].width, 30 * std::sin(std::numbers::pi * 2 / 3), 1e-9);
  }
}

TEST(FindTurnOverlaps, FollowsTheWidthAlongTheCoil) {
  // Turns 40 steps apart, the tube widening from 0 to 60 steps: the rings at t and t + 1/2 of
  // the coil are 60 t + 15 wide together, over 40 from t = 5/12, 5/6 of a turn along.
  TCoilSettings s = Stacked(0, 60, 140);
  s.WidthBottom = 60;
  const auto overlaps = FindTurnOverlaps(s, 0);
  ASSERT_EQ(overlaps.size(), 1u);
  EXPECT_NEAR(overlaps[0].fromTurn, 5.0 / 6, 0.02);
  EXPECT_DOUBLE_EQ(overlaps[0].toTurn, 1.0);
}

TEST(FindTurnOverlaps, NoneForTheGridWithoutBodyIntervals) {
  TCoilSettings s = Stacked(127, 127, 127);
  s.TotalCoils = 1;
  EXPECT_TRUE(FindTurnOverlaps(s, 3).empty());
}

TEST(DescribeOverlap, SaysWhereAndByHowMuch) {
  EXPECT_EQ(DescribeOverlap({TOverlapKind::NeighbouringTurns, 0.25, 1.5, 40.0, 26.25}),
            "warning: neighbouring turns overlap from 0.25 to 1.50 turns along the coil: at worst "
            "the tube is 40.0 wide where the turns are 26.2 apart (steps of 1/127)");
  EXPECT_EQ(DescribeOverlap({TOverlapKind::Axis, 0, 0.4, 30.0, 20.0}),
            "warning: the tube reaches across the coil's axis from 0.00 to 0.40 turns along the "
            "coil: at worst 30.0 from a centre line 20.0 from the axis (steps of 1/127)");
}

}  // namespace
}  // namespace coil
