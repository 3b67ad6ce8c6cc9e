#include "sculptmap/MeshCrossing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace coil {
namespace {

// The search's answer computed a second way, in whole numbers, every pair against every other:
// two faces that each lie on both sides of the other's plane meet exactly where the stretches
// that each cuts from the line of the two planes overlap. Exact while the coordinates lie within
// +-64.
using TVec = std::array<std::int64_t, 3>;

TVec Diff(const TIntPoint& a, const TIntPoint& b) {
  return {std::int64_t{a[0]} - b[0], std::int64_t{a[1]} - b[1], std::int64_t{a[2]} - b[2]};
}
TVec CrossOf(const TVec& a, const TVec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
std::int64_t DotOf(const TVec& a, const TVec& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

struct TFace {
  std::array<TIntPoint, 3> corner;
  TVec normal;
};

// How far each corner of `f` lies from the plane of `g`, times the length of g's normal.
std::array<std::int64_t, 3> Sides(const TFace& f, const TFace& g) {
  std::array<std::int64_t, 3> side;
  for (int k = 0; k < 3; ++k) side[k] = DotOf(g.normal, Diff(f.corner[k], g.corner[0]));
  return side;
}

// Whether the corners of `f` reach more than `depth` beyond the plane of `g` on both its sides.
bool ReachesThrough(const TFace& f, const TFace& g, double depth) {
  const auto side = Sides(f, g);
  const std::int64_t reach = std::min(*std::max_element(side.begin(), side.end()),
                                      -*std::min_element(side.begin(), side.end()));
  return reach > 0 && double(reach) * double(reach) > depth * depth * DotOf(g.normal, g.normal);
}

// A fraction num / den, den > 0.
struct TFraction {
  std::int64_t num, den;
};
bool operator<(const TFraction& a, const TFraction& b) {
  return a.num * b.den < b.num * a.den;
}

// The ends, by their coordinate on `axis`, of the stretch where `f`, which lies on both sides of
// the plane of `g`, meets that plane: at a corner in it, or across an edge between the sides.
std::pair<TFraction, TFraction> Stretch(const TFace& f, const TFace& g, int axis) {
  const auto side = Sides(f, g);
  std::vector<TFraction> ends;
  for (int k = 0; k < 3; ++k) {
    const int l = (k + 1) % 3;
    if (side[k] == 0) ends.push_back({f.corner[k][axis], 1});
    if ((side[k] < 0 && side[l] > 0) || (side[k] > 0 && side[l] < 0)) {
      // corner k + (corner l - corner k) * side k / (side k - side l)
      std::int64_t den = side[k] - side[l];
      std::int64_t num =
          f.corner[k][axis] * den + (std::int64_t{f.corner[l][axis]} - f.corner[k][axis]) * side[k];
      if (den < 0) num = -num, den = -den;
      ends.push_back({num, den});
    }
  }
  return {*std::min_element(ends.begin(), ends.end()), *std::max_element(ends.begin(), ends.end())};
}

bool PlainCrosses(const std::vector<TIntPoint>& points,
                  const std::vector<TIndexTriangle>& triangles, double depth) {
  std::vector<TFace> faces;
  for (const TIndexTriangle& t : triangles) {
    TFace f{{points[t[0]], points[t[1]], points[t[2]]}, {}};
    f.normal = CrossOf(Diff(f.corner[1], f.corner[0]), Diff(f.corner[2], f.corner[0]));
    if (f.normal != TVec{0, 0, 0}) faces.push_back(f);
  }
  for (std::size_t i = 0; i < faces.size(); ++i) {
    for (std::size_t j = i + 1; j < faces.size(); ++j) {
      const TFace &a = faces[i], &b = faces[j];
      const bool shared = std::any_of(a.corner.begin(), a.corner.end(), [&](const TIntPoint& p) {
        return std::find(b.corner.begin(), b.corner.end(), p) != b.corner.end();
      });
      if (shared || !ReachesThrough(a, b, depth) || !ReachesThrough(b, a, depth)) continue;
      // Planes that each face crosses are not parallel: along the line where they meet, every
      // coordinate on which that line's direction is not 0 orders its points.
      const TVec line = CrossOf(a.normal, b.normal);
      const int axis = line[0] != 0 ? 0 : line[1] != 0 ? 1 : 2;
      const auto [aLow, aHigh] = Stretch(a, b, axis);
      const auto [bLow, bHigh] = Stretch(b, a, axis);
      if (!(aHigh < bLow) && !(bHigh < aLow)) return true;
    }
  }
  return false;
}

struct TCrossingCase {
  const char* what;
  std::vector<TIntPoint> points;
  std::vector<TIndexTriangle> triangles;
  bool crosses;
};

// A square of side 20 in the plane z = 10 and, below, triangles put through it or beside it.
const std::vector<TIntPoint> kSheet = {{0, 0, 10}, {20, 0, 10}, {20, 20, 10}, {0, 20, 10}};

std::vector<TIntPoint> WithSheet(std::vector<TIntPoint> more) {
  std::vector<TIntPoint> points = kSheet;
  points.insert(points.end(), more.begin(), more.end());
  return points;
}

const std::vector<TIndexTriangle> kSheetAndOne = {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}};

const TCrossingCase kCases[] = {
    {"a fin standing through the sheet", WithSheet({{5, 10, 0}, {15, 10, 0}, {10, 10, 20}}),
     kSheetAndOne, true},
    {"a fin under the sheet", WithSheet({{5, 10, 0}, {15, 10, 0}, {10, 10, 9}}), kSheetAndOne,
     false},
    {"a fin whose tip touches the sheet", WithSheet({{5, 10, 0}, {15, 10, 0}, {10, 10, 10}}),
     kSheetAndOne, false},
    {"a fin through the sheet beside it", WithSheet({{25, 10, 0}, {35, 10, 0}, {30, 10, 20}}),
     kSheetAndOne, false},
    // Only a channel's step above and below: the rounding of a twisted strip.
    {"a fin that reaches a step through", WithSheet({{5, 10, 9}, {15, 10, 9}, {10, 12, 11}}),
     kSheetAndOne, false},
    {"a fin that reaches two steps through", WithSheet({{5, 10, 8}, {15, 10, 8}, {10, 12, 12}}),
     kSheetAndOne, true},
    // Through the sheet, but with a corner at the point of one of the sheet's (another index).
    {"a fin from the sheet's corner", WithSheet({{0, 0, 10}, {20, 20, 0}, {20, 20, 20}}),
     kSheetAndOne, false},
    // Through the sheet's plane on both sides of it, from the point of the sheet's first corner
    // (another index), and the sheet through the fin's plane: they meet at that point alone.
    {"a fin from the sheet's corner out beside it",
     WithSheet({{0, 0, 10}, {-8, -4, 16}, {-8, -4, 4}}), kSheetAndOne, false},
    // The same fin turned around: it passes through the sheet, but from a corner at the point of
    // the sheet's, which leaves the pair out.
    {"a fin from the sheet's corner through it", WithSheet({{0, 0, 10}, {16, 8, 16}, {16, 8, 4}}),
     kSheetAndOne, false},
    {"a fin whose edge lies across the sheet", WithSheet({{5, 5, 10}, {15, 12, 10}, {10, 8, 20}}),
     kSheetAndOne, false},
    {"a fin on a line", WithSheet({{5, 10, 0}, {10, 10, 10}, {15, 10, 20}}), kSheetAndOne, false},
    {"a fin through the sheet's far half", WithSheet({{12, 3, 0}, {18, 3, 0}, {18, 15, 20}}),
     kSheetAndOne, true},
    // A closed box of two triangles a face: neighbours meet only along their edges.
    {"a closed box",
     {{0, 0, 0}, {9, 0, 0}, {9, 9, 0}, {0, 9, 0}, {0, 0, 9}, {9, 0, 9}, {9, 9, 9}, {0, 9, 9}},
     {{0, 2, 1},
      {0, 3, 2},
      {4, 5, 6},
      {4, 6, 7},
      {0, 1, 5},
      {0, 5, 4},
      {1, 2, 6},
      {1, 6, 5},
      {2, 3, 7},
      {2, 7, 6},
      {3, 0, 4},
      {3, 4, 7}},
     false},
};

TEST(MeshCrosses, WhereTrianglesReachThroughEachOtherBeyondTheDepth) {
  for (const TCrossingCase& c : kCases) {
    EXPECT_EQ(MeshCrosses(c.points, c.triangles, 1.0), c.crosses) << c.what;
    EXPECT_EQ(PlainCrosses(c.points, c.triangles, 1.0), c.crosses) << c.what;
  }
}

// Two triangles through each other like two links of a chain: an edge of each passes through the
// other, and no corner of either does. Both orders in the list and both windings of each, so that
// each edge passes through the other triangle both ways round.
TEST(MeshCrosses, FindsTrianglesPiercedEdgeThroughEdgeEitherWayRound) {
  const std::vector<TIntPoint> points = {{-6, 2, 0},  {6, 2, 0},  {1, -8, 0},
                                         {0, -2, -6}, {0, -2, 6}, {0, 8, 1}};
  for (const bool turnA : {false, true}) {
    for (const bool turnB : {false, true}) {
      const TIndexTriangle a = turnA ? TIndexTriangle{0, 2, 1} : TIndexTriangle{0, 1, 2};
      const TIndexTriangle b = turnB ? TIndexTriangle{3, 5, 4} : TIndexTriangle{3, 4, 5};
      for (const auto& triangles : {std::vector{a, b}, std::vector{b, a}}) {
        EXPECT_TRUE(MeshCrosses(points, triangles, 1.0))
            << "turned a " << turnA << ", b " << turnB << ", b first " << (triangles[0] == b);
        EXPECT_TRUE(PlainCrosses(points, triangles, 1.0));
      }
    }
  }
}

// Small meshes at random, with points repeated under other indices and faces on one line: the
// search and the plain computation give the same answer, of which both occur often.
TEST(MeshCrosses, AgreesWithEveryPairTestedPlainlyOnRandomMeshes) {
  std::mt19937 random(31);  // its numbers are the same in every standard library
  const auto below = [&](std::uint32_t n) { return static_cast<std::int32_t>(random() % n); };
  int crossing = 0;
  constexpr int kMeshes = 400;
  for (int mesh = 0; mesh < kMeshes; ++mesh) {
    // Each face on points of its own, some at the point of another's or at another's index.
    std::vector<TIntPoint> points;
    std::vector<TIndexTriangle> triangles(2 + below(5));
    for (TIndexTriangle& t : triangles) {
      for (std::uint32_t& corner : t) {
        const auto earlier = static_cast<std::uint32_t>(points.size());
        if (earlier > 0 && below(8) == 0) {
          corner = below(earlier);
          continue;
        }
        corner = earlier;
        points.push_back(earlier > 0 && below(6) == 0
                             ? points[below(earlier)]
                             : TIntPoint{below(9) - 4, below(9) - 4, below(9) - 4});
      }
    }
    const double depth = 0.5 * below(3);
    const bool crosses = MeshCrosses(points, triangles, depth);
    ASSERT_EQ(crosses, PlainCrosses(points, triangles, depth)) << "mesh " << mesh;
    crossing += crosses;
  }
  EXPECT_GT(crossing, kMeshes / 5);
  EXPECT_LT(crossing, kMeshes * 4 / 5);
}

// Many triangles, that the search sorts along an axis: a crossing among them is found wherever
// it is, and a stack of parallel sheets has none.
TEST(MeshCrosses, FindsOneCrossingAmongManyTriangles) {
  std::vector<TIntPoint> points;
  std::vector<TIndexTriangle> triangles;
  for (std::int32_t i = 0; i < 200; ++i) {
    const auto first = static_cast<std::uint32_t>(points.size());
    points.push_back({0, 0, 3 * i});
    points.push_back({40, 0, 3 * i});
    points.push_back({0, 40, 3 * i});
    triangles.push_back({first, first + 1, first + 2});
  }
  EXPECT_FALSE(MeshCrosses(points, triangles, 1.0));
  const auto first = static_cast<std::uint32_t>(points.size());
  points.push_back({5, 5, 290});
  points.push_back({10, 5, 290});
  points.push_back({7, 7, 310});
  triangles.push_back({first, first + 1, first + 2});
  EXPECT_TRUE(MeshCrosses(points, triangles, 1.0));
}

}  // namespace
}  // namespace coil
