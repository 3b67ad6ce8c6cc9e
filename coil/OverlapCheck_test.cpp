#include "coil/OverlapCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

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

// A coil as coilgen's options give it, with its heights as the generator clamps them.
TCoilSettings Coil(std::int32_t halfTurns, std::int32_t widthTop, std::int32_t widthBottom,
                   std::int32_t diameterTop, std::int32_t diameterBottom, std::int32_t zTop,
                   std::int32_t zBottom) {
  TCoilSettings s;
  s.TotalCoils = halfTurns;
  s.WidthTop = widthTop;
  s.WidthBottom = widthBottom;
  s.DiameterTop = diameterTop;
  s.DiameterBottom = diameterBottom;
  s.ZPosTop = zTop;
  s.ZPosBottom = zBottom;
  ClampHeights(s);
  return s;
}

TCoilSettings Shaped(TCoilSettings s, std::int32_t shape, std::int32_t clockwize) {
  s.Shape = shape;
  s.Clockwize = clockwize;
  return s;
}

struct TStretch {
  TOverlapKind kind;
  double fromTurn, toTurn;
};

TEST(FindTurnOverlaps, TouchingIsNotOverlappingAndEachOverlapIsOneStretch) {
  // The tube exactly as wide as the turns are apart: 51 steps wide, three turns from height 51
  // to 204 (the clamps of 0 and 255). The generator's rounding must not make it overlap.
  const TCoilSettings touching = Coil(6, 51, 51, 120, 120, 0, 255);
  // Two turns 51 apart with the heights within their band, so a step more width overlaps by one.
  const TCoilSettings apart51 = Coil(4, 51, 51, 120, 120, 60, 162);
  const TCoilSettings wider = Coil(4, 52, 52, 120, 120, 60, 162);
  constexpr auto kTurns = TOverlapKind::NeighbouringTurns;
  constexpr auto kAxis = TOverlapKind::Axis;
  const struct {
    const char* name;
    TCoilSettings settings;
    std::int32_t sizeCode;
    std::vector<TStretch> stretches;
  } cases[] = {
      {"clear by a step", Coil(4, 50, 50, 120, 120, 60, 162), 0, {}},
      {"touching", touching, 0, {}},
      {"touching, 16x64", touching, 4, {}},
      {"touching, 4x256", touching, 6, {}},
      {"touching, anticlockwise", Shaped(touching, 0, -1), 0, {}},
      {"touching, a square on its corner", Shaped(touching, 2, 1), 0, {}},
      {"touching, held within the band", apart51, 0, {}},
      {"touching the axis", Coil(1, 60, 60, 60, 60, 127, 127), 0, {}},
      // One step wider moves the clamped heights too: 52 wide, 50.3 apart.
      {"a step wider", Coil(6, 52, 52, 120, 120, 0, 255), 0, {{kTurns, 0, 2}}},
      {"a step wider than the turns are apart", wider, 0, {{kTurns, 0, 1}}},
      {"a step wider, 4x256", wider, 6, {{kTurns, 0, 1}}},
      // Across the axis near the top, where the helix is narrow; the turns overlap near the
      // bottom, where the tube is wide.
      {"apart", Coil(4, 20, 127, 10, 200, 20, 128), 0, {{kTurns, 0.48, 1}, {kAxis, 0, 0.23}}},
      {"across the axis", Coil(1, 60, 60, 40, 120, 127, 127), 0, {{kAxis, 0, 0.12}}},
  };
  for (const auto& c : cases) {
    const auto overlaps = FindTurnOverlaps(c.settings, c.sizeCode);
    ASSERT_EQ(overlaps.size(), c.stretches.size()) << c.name;
    for (std::size_t i = 0; i < overlaps.size(); ++i) {
      EXPECT_EQ(overlaps[i].kind, c.stretches[i].kind) << c.name;
      EXPECT_NEAR(overlaps[i].fromTurn, c.stretches[i].fromTurn, 0.005) << c.name;
      EXPECT_NEAR(overlaps[i].toTurn, c.stretches[i].toTurn, 0.005) << c.name;
    }
  }
  const auto oneStep = FindTurnOverlaps(wider, 0);
  ASSERT_EQ(oneStep.size(), 1u);
  EXPECT_NEAR(oneStep[0].width, 52.0, 1e-9);
  EXPECT_NEAR(oneStep[0].distance, 51.0, 1e-9);
}

TEST(GatherOverlaps, CountsMoreThanRoundingAndJoinsStretchesLessThanARingApart) {
  // 16 samples over a coil of 2 turns and 4 rings: a ring is 4 samples, half a turn. Each
  // sample: 'X' a step wider than the distance, 'Y' two steps, 'r' wider by the rounding of a
  // float near 1, '=' just as wide, '.' narrower, '-' nothing to compare.
  struct TExpected {
    std::int32_t from, to;  // samples
    double width;           // at the deepest, in steps of 1/127
  };
  const struct {
    const char* samples;
    std::vector<TExpected> stretches;
  } cases[] = {
      {"rrrrrrr=========.", {}},
      {".XXX.............", {{1, 3, 52}}},
      {"X...............X", {{0, 0, 52}, {16, 16, 52}}},
      {"XX..XX...........", {{0, 5, 52}}},                // 3 samples apart: joined
      {"XX...XX..........", {{0, 1, 52}, {5, 6, 52}}},    // 4, a ring, apart: two
      {"X-.YX.rX.r.X.....", {{0, 7, 53}, {11, 11, 52}}},  // joined over both gaps: the deepest
      {"XXX-XXX---Y......", {{0, 6, 52}, {10, 10, 53}}},
  };
  const double distance = 51 / 127.0;
  for (const auto& c : cases) {
    const std::string samples = c.samples;
    const auto overlaps =
        GatherOverlaps(TOverlapKind::Axis, 16, 4, 2.0, [&](std::int32_t i, TOverlapMeasure& m) {
          const char sample = samples.at(static_cast<std::size_t>(i));
          const double over = sample == 'X'   ? 1 / 127.0
                              : sample == 'Y' ? 2 / 127.0
                              : sample == 'r' ? 0x1p-23
                              : sample == '=' ? 0
                                              : -1 / 127.0;
          m = {distance + over, distance};
          return sample != '-';
        });
    ASSERT_EQ(overlaps.size(), c.stretches.size()) << c.samples;
    for (std::size_t i = 0; i < overlaps.size(); ++i) {
      EXPECT_EQ(overlaps[i].kind, TOverlapKind::Axis);
      EXPECT_DOUBLE_EQ(overlaps[i].fromTurn, c.stretches[i].from / 8.0) << c.samples;
      EXPECT_DOUBLE_EQ(overlaps[i].toTurn, c.stretches[i].to / 8.0) << c.samples;
      EXPECT_NEAR(overlaps[i].width, c.stretches[i].width, 1e-9) << c.samples;
      EXPECT_NEAR(overlaps[i].distance, 51, 1e-9) << c.samples;
    }
  }
}

TEST(FindTurnOverlaps, NoneForTheGridWithoutBodyIntervals) {
  TCoilSettings s = Stacked(127, 127, 127);
  s.TotalCoils = 1;
  EXPECT_TRUE(FindTurnOverlaps(s, 3).empty());
}

}  // namespace
}  // namespace coil
