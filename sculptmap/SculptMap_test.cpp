#include "sculptmap/SculptMap.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "coil/CoilGenerator.h"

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

// A grid of 5 x 3 points whose channels are 20 u, 30 v and 12 u v: each pixel holds the point
// of half its column and half its row, rounded up, counted from the bottom left.
TEST(SculptMapImage, PutsPointHalfTheColumnAndRowRoundedUpInEveryPixel) {
  auto record = std::make_unique<TSPCtrlState>();
  const TGridSize grid{5, 3};
  for (int u = 0; u < kGridSide; ++u) {
    for (int v = 0; v < kGridSide; ++v) {
      record->CP[u][v][0] = (u * 20 - 127) / 127.0f;
      record->CP[u][v][1] = (v * 30 - 127) / 127.0f;
      record->CP[u][v][2] = (u * v * 12 - 127) / 127.0f;
    }
  }
  const TImage image = SculptMapImage(record->CP, grid);
  ASSERT_EQ(image.width, 8);
  ASSERT_EQ(image.height, 4);
  ASSERT_EQ(image.rgb.size(), 8u * 4 * 3);
  // Columns 0, 1 2, 3 4, 5 6, 7 hold points 0 to 4; rows 0, 1 2, 3 hold rows 0 to 2.
  const int pointOfColumn[] = {0, 1, 1, 2, 2, 3, 3, 4}, rowOfRow[] = {0, 1, 1, 2};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      const int u = pointOfColumn[x], v = rowOfRow[y];
      const std::uint8_t* p = image.Pixel(x, 3 - y);  // rows counted from the bottom
      EXPECT_EQ(p[0], 20 * u) << x << "," << y;
      EXPECT_EQ(p[1], 30 * v) << x << "," << y;
      EXPECT_EQ(p[2], 12 * u * v) << x << "," << y;
    }
  }
}

// The generated coil's map is a sphere: its last column is its first, and its first and last
// rows are each one colour, the centres of the two caps.
TEST(SculptMapImage, OfACoilClosesItsRingAndPinchesItsEnds) {
  for (std::int32_t sizeCode = 0; sizeCode < 7; ++sizeCode) {
    auto record = std::make_unique<TSPCtrlState>();
    TCoilSettings settings;
    settings.Shape = 4;
    GenerateCoil(*record, settings, sizeCode);
    const TImage image = SculptMapImage(record->CP, GridSizeForCode(sizeCode));
    const auto rgb = [&](std::int32_t x, std::int32_t y) {
      const std::uint8_t* p = image.Pixel(x, y);
      return std::array{int{p[0]}, int{p[1]}, int{p[2]}};
    };
    for (std::int32_t y = 0; y < image.height; ++y) {
      for (int c = 0; c < 3; ++c) {
        EXPECT_LE(std::abs(rgb(image.width - 1, y)[c] - rgb(0, y)[c]), 1) << sizeCode << "," << y;
      }
    }
    for (std::int32_t x = 0; x < image.width; ++x) {
      EXPECT_EQ(rgb(x, 0), rgb(0, 0)) << sizeCode << "," << x;
      EXPECT_EQ(rgb(x, image.height - 1), rgb(0, image.height - 1)) << sizeCode << "," << x;
    }
  }
}

}  // namespace
}  // namespace coil
