#include "formats/GridFile.h"

#include <gtest/gtest.h>

#include <memory>

#include "testing/LittleEndian.h"

namespace coil {
namespace {

TEST(FormatGrid, IsLittleEndianFloatTriplesWithUOuterAndVInner) {
  auto record = std::make_unique<TSPCtrlState>();
  const TGridSize grid{2, 3};
  for (int u = 0; u < kGridSide; ++u) {
    for (int v = 0; v < kGridSide; ++v) {
      record->CP[u][v][0] = 1.0f;
      record->CP[u][v][1] = -2.0f;
      record->CP[u][v][2] = static_cast<float>(u * 3 + v);
    }
  }
  const std::string bytes = FormatGrid(record->CP, grid);
  ASSERT_EQ(bytes.size(), 2u * 3 * 12);
  // 1.0f is 0x3F800000 and -2.0f 0xC0000000, lowest byte first.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x00\x00\x80\x3F\x00\x00\x00\xC0", 8));
  for (int point = 0; point < 6; ++point) {
    // u * 3 + v in file order
    EXPECT_EQ(LittleEndianFloat(bytes, point * 12 + 8), static_cast<float>(point)) << point;
  }
}

}  // namespace
}  // namespace coil
