#include "tools/coilgen/CoilReport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "coil/CoilGenerator.h"

namespace coil {
namespace {

TEST(DescribeOverlap, SaysWhereAndByHowMuch) {
  EXPECT_EQ(DescribeOverlap({TOverlapKind::NeighbouringTurns, 0.25, 1.5, 40.0, 26.25}),
            "warning: neighbouring turns overlap from 0.25 to 1.50 turns along the coil: at worst "
            "the tube is 40.0 wide where the turns are 26.2 apart (steps of 1/127)");
  EXPECT_EQ(DescribeOverlap({TOverlapKind::Axis, 0, 0.4, 30.0, 20.0}),
            "warning: the tube reaches across the coil's axis from 0.00 to 0.40 turns along the "
            "coil: at worst 30.0 from a centre line 20.0 from the axis (steps of 1/127)");
}

TEST(DescribeFlattening, SaysHowManyPointsOnWhichAxesAndByHowMuch) {
  TSculptMapFit fit;
  fit.points = 1089;
  fit.flattenedPoints = 399;
  fit.flattenedBy = {50.5, 46.04, 0};
  EXPECT_EQ(DescribeFlattening(fit),
            "warning: the sculpt map flattens 399 of the grid's 1089 points onto the faces of its "
            "cube: x by up to 50.5, y by up to 46.0 (steps of 1/127); a diameter and a width that "
            "add up to 254 or less at each end keep it whole");
  EXPECT_EQ(DescribeSmallArea(0),
            "warning: the sculpt map's surface area is 0.0000, below the 0.002 that the viewer "
            "shows: it shows its placeholder sphere instead (a tube of no width has no surface)");
}

// A level's figures: its range, and its error on the prim and the screen; an error whose
// measurement ran out of its work is said to be at least what it found.
TEST(DescribeFigures, GivesTheRangeAndTheErrorAtLeastWhereItDidNotSettle) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    TLevelFigures figures;
    std::string text;
  } cases[] = {
      {{TLevel::High, {0, 4.5}, 0.01244, true, std::nullopt},
       ", from 0 to 4.50 m, off by 0.0124 m"},
      {{TLevel::Medium, {4.5, 17}, 0.177, false, 36.81},
       ", from 4.50 to 17.0 m, off by at least 0.177 m, 36.8 px"},
      {{TLevel::Lowest, {31.5, inf}, 0.359, true, 10.6},
       ", beyond 31.5 m, off by 0.359 m, 10.6 px"},
      {{TLevel::Low, {}, std::nullopt, true, std::nullopt}, ", never drawn"},
      {{TLevel::Physics, {}, 0.1704, false, std::nullopt}, ", off by at least 0.170 m"},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeFigures(c.figures), c.text);
}

}  // namespace
}  // namespace coil
