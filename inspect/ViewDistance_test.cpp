#include "inspect/ViewDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace coil {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The distances that the viewer's rule gives a 1 m cube, as its readers quote them.
TEST(ViewDistances, OfAMetreCubeAreTheQuotedOnes) {
  const struct {
    double k, leavesHigh, leavesMedium, leavesLow;
  } cases[] = {{1, 4.5, 17.0, 31.5}, {2, 10.1, 38.2, 70.9}};
  for (const auto& c : cases) {
    const TViewDistances d = ViewDistances({}, c.k);
    EXPECT_NEAR(d[0].farthest, c.leavesHigh, 0.05) << "k " << c.k;
    EXPECT_NEAR(d[1].farthest, c.leavesMedium, 0.05) << "k " << c.k;
    EXPECT_NEAR(d[2].farthest, c.leavesLow, 0.05) << "k " << c.k;
  }
}

const TPrimScale kScales[] = {
    {1, 1, 1}, {0.5, 2, 0.01}, {64, 64, 64}, {0.01, 0.01, 0.01}, {3, 1, 10}};
const double kDetails[] = {0.5, 1, 2, 4, 8};

// Each boundary is the float at which the rule's answer changes: the level there is the next
// one, and at the float just below it the one before.
TEST(ViewDistances, ChangeLevelAtTheirBoundariesToTheFloat) {
  for (const TPrimScale& s : kScales) {
    for (const double k : kDetails) {
      const TViewDistances d = ViewDistances(s, k);
      EXPECT_EQ(d[0].nearest, 0);
      for (std::size_t i = 0; i < d.size(); ++i) {
        if (i + 1 < d.size()) {
          EXPECT_EQ(d[i].farthest, d[i + 1].nearest);
        }
        if (!d[i].Drawn()) continue;
        const auto level = static_cast<TLevel>(static_cast<int>(TLevel::High) + int(i));
        const auto start = static_cast<float>(d[i].nearest);
        EXPECT_EQ(ViewerLevelAt(start, s, k), level) << s.x << " k " << k << " level " << i;
        if (start > 0) {
          EXPECT_NE(ViewerLevelAt(std::nextafter(start, 0.0f), s, k), level)
              << s.x << " k " << k << " level " << i;
        }
      }
    }
  }
}

// Between its boundaries the rule gives each range's level: it has no other changes to find.
TEST(ViewDistances, HoldTheRulesAnswerThroughout) {
  for (const TPrimScale& s : kScales) {
    for (const double k : kDetails) {
      const TViewDistances d = ViewDistances(s, k);
      for (float distance = 0; distance < 2000; distance = distance * 1.01f + 0.001f) {
        const TLevel level = ViewerLevelAt(distance, s, k);
        const TDistanceRange range = RangeOf(d, level);
        EXPECT_TRUE(distance >= range.nearest && distance < range.farthest)
            << s.x << " k " << k << " at " << distance;
      }
    }
  }
}

// A degenerate prim or setting has ranges all the same: empty ones where a level is never drawn,
// never NaN.
TEST(ViewDistances, OfDegeneratePrimsAreRangesStill) {
  // Too large for any float distance to leave the high level.
  const TViewDistances huge = ViewDistances({1e39, 1, 1}, 1);
  EXPECT_EQ(huge[0], (TDistanceRange{0, kInfinity}));
  for (std::size_t i = 1; i < huge.size(); ++i) EXPECT_FALSE(huge[i].Drawn());
  // No size: the highest level only where the distance, squared by the near boost, rounds to
  // none (about 11 cm), the lowest from there.
  for (const TPrimScale& none :
       {TPrimScale{0, 0, 0}, TPrimScale{-1, -2, -3}, TPrimScale{NAN, NAN, NAN}}) {
    const TViewDistances d = ViewDistances(none, 1);
    EXPECT_GT(d[0].farthest, 0);
    EXPECT_LT(d[0].farthest, 0.12);
    EXPECT_FALSE(d[1].Drawn());
    EXPECT_FALSE(d[2].Drawn());
    EXPECT_EQ(d[3].farthest, kInfinity);
  }
  // A volume detail outside the viewer's range is the nearer end of it; NaN the default.
  EXPECT_EQ(ViewDistances({}, 100), ViewDistances({}, 8));
  EXPECT_EQ(ViewDistances({}, 0.1), ViewDistances({}, 0.5));
  EXPECT_EQ(ViewDistances({}, NAN), ViewDistances({}, 1));
}

TEST(ScreenPixels, AreTheWindowsLinesOverTheViewsHeightThere) {
  // 60 degrees at sqrt(3) / 2 m from the camera: the window's 1080 lines span 1 m.
  EXPECT_NEAR(ScreenPixels(1, std::sqrt(3.0) / 2), 1080, 1e-9);
  EXPECT_NEAR(ScreenPixels(0.01, 10), 0.01 * 1080 / (20 * std::tan(std::numbers::pi / 6)), 1e-12);
}

}  // namespace
}  // namespace coil
