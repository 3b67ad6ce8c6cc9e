#include "formats/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "coil/CoilGenerator.h"
#include "sculptmap/SculptMap.h"
#include "testing/coilgen/TestFiles.h"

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
  EXPECT_EQ(decoded.colourType, kPngColourTypeRgb);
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

// The default coil's sculpt map is the committed file byte for byte, on every system that the
// tests run on: one encoder everywhere, and nothing in its output that depends on the machine.
// (testdata/default-map.png is `coilgen --png` with the defaults; it changes only with the map or
// the encoder.)
TEST(EncodePng, GivesTheSameFileOnEverySystem) {
  const auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings defaults;
  GenerateCoil(*record, defaults, 0);
  const std::string expected = ReadFile(COIL_FORMATS_TEST_DATA "/default-map.png");
  ASSERT_FALSE(expected.empty());
  EXPECT_TRUE(EncodePng(SculptMapImage(record->CP, GridSizeForCode(0))) == expected);
}

// The file's chunks in order, by type, with the header's fields.
struct TPngChunks {
  std::vector<std::string> types;
  std::string header;  // IHDR's 13 bytes
};

TPngChunks PngChunks(const std::string& file) {
  TPngChunks chunks;
  const auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | std::uint8_t(file[at + i]);
    return value;
  };
  for (std::size_t at = 8; at + 12 <= file.size(); at += 12 + word(at)) {
    chunks.types.push_back(file.substr(at + 4, 4));
    if (chunks.types.back() == "IHDR") chunks.header = file.substr(at + 8, word(at));
  }
  return chunks;
}

// Whatever the encoder, a file of the bytes and nothing that would change them when read: no
// gamma, colour space, profile or significant bits, no palette, no interlacing.
TEST(EncodePng, IsPlain8BitRgbWithoutColourSpaceChunks) {
  TImage image(5, 3);
  const std::string file = EncodePng(image);
  ASSERT_EQ(file.substr(0, 8), "\x89PNG\r\n\x1a\n");
  const TPngChunks chunks = PngChunks(file);
  ASSERT_FALSE(chunks.types.empty());
  EXPECT_EQ(chunks.types.front(), "IHDR");
  EXPECT_EQ(chunks.types.back(), "IEND");
  for (const std::string& type : chunks.types) {
    EXPECT_TRUE(type == "IHDR" || type == "IDAT" || type == "IEND") << type;
  }
  // Width 5, height 3, depth 8, colour type RGB, deflate, adaptive filters, not interlaced.
  EXPECT_EQ(chunks.header, std::string("\0\0\0\5\0\0\0\3\x08\x02\0\0\0", 13));
}

}  // namespace
}  // namespace coil
