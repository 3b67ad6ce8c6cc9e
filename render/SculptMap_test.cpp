#include "render/SculptMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace coil {
namespace {

struct TChannelCase {
  float c;
  int channel;
};

void PrintTo(const TChannelCase& c, std::ostream* os) {
  *os << c.c << " -> " << c.channel;
}

class ChannelFromCoordinateTest : public testing::TestWithParam<TChannelCase> {};

TEST_P(ChannelFromCoordinateTest, RoundsTheDialogsScaleAndClamps) {
  EXPECT_EQ(ChannelFromCoordinate(GetParam().c), GetParam().channel) << GetParam().c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelFromCoordinateTest,
    testing::Values(TChannelCase{-1.0f, 0}, TChannelCase{0.0f, 127}, TChannelCase{1.0f, 254},
                    TChannelCase{128.0f / 127, 255}, TChannelCase{-107.0f / 127, 20},
                    TChannelCase{107.0f / 127, 234}, TChannelCase{0.0031496063f, 127},
                    TChannelCase{0.0043307086f, 128},  // 127 c = 0.55: rounds up
                    TChannelCase{1.5f, 255}, TChannelCase{-2.0f, 0}, TChannelCase{-1.003f, 0},
                    TChannelCase{std::numeric_limits<float>::infinity(), 255},
                    TChannelCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(SculptMapImage, HasAPixelPerControlPointAtItsUAndV) {
  auto record = std::make_unique<TSPCtrlState>();
  const TGridSize grid{5, 3};
  for (int u = 0; u < kGridSide; ++u) {
    for (int v = 0; v < kGridSide; ++v) {
      // Distinct channels for distinct (u, v) within the grid.
      record->CP[u][v][0] = (u * 20 - 127) / 127.0f;
      record->CP[u][v][1] = (v * 30 - 127) / 127.0f;
      record->CP[u][v][2] = (u == 4 && v == 2) ? 1.0f : -1.0f;
    }
  }
  const TImage image = SculptMapImage(record->CP, grid);
  ASSERT_EQ(image.width, 5);
  ASSERT_EQ(image.height, 3);
  ASSERT_EQ(image.rgb.size(), 5u * 3 * 3);
  for (int v = 0; v < 3; ++v) {
    for (int u = 0; u < 5; ++u) {
      const std::uint8_t* p = image.Pixel(u, v);
      EXPECT_EQ(p[0], u * 20) << u << "," << v;
      EXPECT_EQ(p[1], v * 30) << u << "," << v;
      EXPECT_EQ(p[2], (u == 4 && v == 2) ? 254 : 0) << u << "," << v;
    }
  }
}

}  // namespace
}  // namespace coil
