#include "sculptmap/MeshCrossing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace coil {
namespace {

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
  }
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
