#include "tools/coilgen/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include "tools/coilgen/TestFiles.h"

namespace coil {
namespace {

TEST(EncodePng, DecodesToTheSamePixelsAs8BitRgb) {
  TImage image(3, 2);
  for (std::size_t i = 0; i < image.rgb.size(); ++i)
    image.rgb[i] = static_cast<std::uint8_t>(i * 13);
  const TDecodedPng decoded = DecodePng(EncodePng(image));
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.width, 3u);
  EXPECT_EQ(decoded.height, 2u);
  EXPECT_EQ(decoded.bitDepth, 8);
  EXPECT_EQ(decoded.colourType, PNG_COLOR_TYPE_RGB);
  EXPECT_EQ(decoded.image.rgb, image.rgb);
}

TEST(EncodePng, KeepsEveryByteValueOfALargerPicture) {
  TImage image(257, 65);
  for (std::size_t i = 0; i < image.rgb.size(); ++i) {
    image.rgb[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
  }
  const TDecodedPng decoded = DecodePng(EncodePng(image));
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.image.rgb, image.rgb);
}

}  // namespace
}  // namespace coil
