#include "coil/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "coil/Trig.h"

namespace coil {
namespace {

using std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TProfilePoint Corner(int k, int sides, bool rotated) {
  const TSinCos sc = SinCos((k * (2 * pi)) / sides - (rotated ? pi / sides : 0.0));
  return {sc.sin, sc.cos};
}

TProfile Build(std::int32_t points, std::int32_t shape, bool rotated = false,
               bool crystallized = false) {
  TProfile p;
  p.fill({kNaN, kNaN});
  BuildProfile(p, points, shape, rotated, crystallized);
  return p;
}

// Points computed along different paths agree to a few units in the last place.
#define EXPECT_POINT_EQ(actual, expected)         \
  do {                                            \
    EXPECT_NEAR((actual).a, (expected).a, 1e-15); \
    EXPECT_NEAR((actual).b, (expected).b, 1e-15); \
  } while (0)

constexpr std::int32_t kSizes[] = {5, 9, 17, 33, 65, 129, 257};

TEST(Profile, CircleStartsAtTheTopAndRunsTowardsPositiveA) {
  const TProfile p = Build(33, 0);
  EXPECT_EQ(p[0].a, 0.0);
  EXPECT_EQ(p[0].b, 1.0);
  EXPECT_DOUBLE_EQ(p[8].a, 1.0);
  EXPECT_NEAR(p[8].b, 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(p[16].b, -1.0);
  EXPECT_DOUBLE_EQ(p[24].a, -1.0);
  for (int i = 0; i < 32; ++i) EXPECT_DOUBLE_EQ(std::hypot(p[i].a, p[i].b), 1.0) << i;
}

TEST(Profile, NonPositiveAndUnknownShapesAreTheCircleWhateverTheFlags) {
  const TProfile circle = Build(65, 0);
  for (std::int32_t shape : {-1, -7, 7, 100}) {
    const TProfile p = Build(65, shape, true, true);
    for (int i = 0; i < 65; ++i) {
      EXPECT_EQ(p[i].a, circle[i].a) << shape << " " << i;
      EXPECT_EQ(p[i].b, circle[i].b) << shape << " " << i;
    }
  }
}

// Every size and polygon, straight or faceted, rotated or not: the profile fills exactly the used
// entries, lies on the polygon's boundary, and closes on itself.
TEST(Profile, EveryPolygonFillsItsPointsOnTheBoundaryAndCloses) {
  for (std::int32_t points : kSizes) {
    for (std::int32_t shape = 1; shape <= 6; ++shape) {
      for (int flags = 0; flags < 4; ++flags) {
        const bool rotated = flags & 1, crystallized = flags & 2;
        const TProfile p = Build(points, shape, rotated, crystallized);
        const int sides = shape + 2;
        const double apothem = std::cos(pi / sides);
        SCOPED_TRACE(testing::Message()
                     << points << " points, " << sides << " sides, flags " << flags);
        for (int i = 0; i < points; ++i) {
          const double r = std::hypot(p[i].a, p[i].b);
          EXPECT_GE(r, apothem - 1e-12) << i;
          EXPECT_LE(r, 1.0 + 1e-12) << i;
        }
        for (int i = points; i < kGridSide; ++i) EXPECT_TRUE(std::isnan(p[i].a)) << i;
        EXPECT_EQ(p[points - 1].a, p[0].a);
        EXPECT_EQ(p[points - 1].b, p[0].b);
      }
    }
  }
}

TEST(Profile, SquareIn33Points) {
  const TProfile p = Build(33, 2);
  EXPECT_POINT_EQ(p[0], (TProfilePoint{0, 1}));
  EXPECT_POINT_EQ(p[4], (TProfilePoint{0.5, 0.5}));
  EXPECT_POINT_EQ(p[8], (TProfilePoint{1, 0}));
  EXPECT_NEAR(p[16].a, 0, 1e-15);
  EXPECT_DOUBLE_EQ(p[16].b, -1);
  EXPECT_DOUBLE_EQ(p[24].a, -1);
  EXPECT_NEAR(p[24].b, 0, 1e-15);

  const TProfile rotated = Build(33, 2, true);
  EXPECT_DOUBLE_EQ(rotated[0].a, -std::sqrt(0.5));
  EXPECT_DOUBLE_EQ(rotated[0].b, std::sqrt(0.5));
  EXPECT_NEAR(rotated[4].a, 0, 1e-15);  // the top is the middle of a flat side
  EXPECT_DOUBLE_EQ(rotated[4].b, std::sqrt(0.5));
}

TEST(Profile, FacetedSquareGathersEachSideOntoItsEndCorner) {
  const TProfile p = Build(33, 2, false, true);
  EXPECT_POINT_EQ(p[0], Corner(0, 4, false));
  for (int i = 1; i <= 8; ++i) EXPECT_POINT_EQ(p[i], Corner(1, 4, false));
  for (int i = 9; i <= 16; ++i) EXPECT_POINT_EQ(p[i], Corner(2, 4, false));
  for (int i = 17; i <= 24; ++i) EXPECT_POINT_EQ(p[i], Corner(3, 4, false));
  // Corner 4 is computed at angle 2 pi, not copied from corner 0.
  const TProfilePoint corner4 = Corner(4, 4, false);
  for (int i = 25; i <= 31; ++i) {
    EXPECT_EQ(p[i].a, corner4.a) << i;
    EXPECT_EQ(p[i].b, corner4.b) << i;
  }
  EXPECT_NE(corner4.a, 0.0);  // sin(2 pi) as computed: the copy above really is corner 4
  EXPECT_EQ(p[32].a, p[0].a);
  EXPECT_EQ(p[32].b, p[0].b);
}

// In 5 points the octagon's sides 0, 2, 4, 6 get no interval: only corners 1, 3, 5, 7 appear.
TEST(Profile, OctagonIn5PointsIsTheSquareOfItsOddCorners) {
  for (bool crystallized : {false, true}) {
    const TProfile p = Build(5, 6, false, crystallized);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(p[i].a, Corner(2 * i + 1, 8, false).a) << i;
      EXPECT_EQ(p[i].b, Corner(2 * i + 1, 8, false).b) << i;
    }
    EXPECT_EQ(p[4].a, p[0].a);
    EXPECT_EQ(p[4].b, p[0].b);
  }
}

TEST(Profile, TriangleIn33PointsHasSidesOf12_8_12) {
  const TProfile p = Build(33, 1);
  EXPECT_POINT_EQ(p[12], (TProfilePoint{std::sin(2 * pi / 3), std::cos(2 * pi / 3)}));
  EXPECT_POINT_EQ(p[20], Corner(2, 3, false));
  EXPECT_POINT_EQ(p[6], (TProfilePoint{(p[0].a + p[12].a) / 2, (p[0].b + p[12].b) / 2}));
}

TEST(Profile, PentagonIn33PointsHasUnequalSides) {
  const TProfile p = Build(33, 3);
  const int starts[] = {0, 8, 12, 20, 24};
  for (int k = 0; k < 5; ++k) EXPECT_POINT_EQ(p[starts[k]], Corner(k, 5, false));
}

// The intervals that ProfileSides puts on one side lie on one line, and where the side changes
// the ring turns a corner (also from the last interval to the first), for every size, polygon
// and flag. A crystallized side's intervals of no length have no direction and are passed over
// (the last of them ends at corner 0 as a copy of corner s, a rounding away).
TEST(ProfileSides, GatherTheIntervalsOfEachFlatSideAndChangeAtTheCorners) {
  // The sine of the turn from o -> p to p -> q.
  const auto turnOf = [](const TProfilePoint& o, const TProfilePoint& p, const TProfilePoint& q) {
    return ((p.a - o.a) * (q.b - p.b) - (p.b - o.b) * (q.a - p.a)) /
           (std::hypot(p.a - o.a, p.b - o.b) * std::hypot(q.a - p.a, q.b - p.b));
  };
  for (std::int32_t points : kSizes) {
    for (std::int32_t shape = 1; shape <= 6; ++shape) {
      for (int flags = 0; flags < 4; ++flags) {
        const bool rotated = flags & 1, crystallized = flags & 2;
        const TProfile p = Build(points, shape, rotated, crystallized);
        const TProfileSides sides = ProfileSides(points, shape);
        SCOPED_TRACE(testing::Message()
                     << points << " points, shape " << shape << ", flags " << flags);
        std::vector<int> intervals;  // those with a length, in order
        for (int i = 0; i + 1 < points; ++i) {
          if (i > 0) {
            ASSERT_GE(sides[i], sides[i - 1]) << i;  // in order around the ring
          }
          if (std::hypot(p[i + 1].a - p[i].a, p[i + 1].b - p[i].b) > 1e-9) intervals.push_back(i);
        }
        for (std::size_t n = 0; n < intervals.size(); ++n) {
          const int i = intervals[n], next = intervals[(n + 1) % intervals.size()];
          const double turn = turnOf(p[i], p[next], p[next + 1]);
          if (sides[i] == sides[next]) {
            EXPECT_NEAR(turn, 0, 1e-9) << i;
          } else {
            EXPECT_GT(std::abs(turn), 0.5) << i;  // 45 degrees or more: an octagon's corner
          }
        }
        for (int i = points - 1; i < kGridSide; ++i) EXPECT_EQ(sides[i], 0) << i;
      }
    }
  }
}

TEST(ProfileSides, OfACircleAreOneSideAndOfATriangleIn33Points12_8_12) {
  for (std::int32_t shape : {0, -1, 7}) {
    const TProfileSides sides = ProfileSides(33, shape);
    EXPECT_TRUE(std::all_of(sides.begin(), sides.end(), [](std::int32_t k) { return k == 0; }));
  }
  const TProfileSides triangle = ProfileSides(33, 1);
  EXPECT_EQ(triangle[11], 0);
  EXPECT_EQ(triangle[12], 1);
  EXPECT_EQ(triangle[19], 1);
  EXPECT_EQ(triangle[20], 2);
  EXPECT_EQ(triangle[31], 2);
  // In 5 points the octagon's even sides get no interval.
  const TProfileSides octagon = ProfileSides(5, 6);
  EXPECT_EQ((std::vector<std::int32_t>(octagon.begin(), octagon.begin() + 4)),
            (std::vector<std::int32_t>{1, 3, 5, 7}));
}

}  // namespace
}  // namespace coil
