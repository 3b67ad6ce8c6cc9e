// Downsample: the box filter that turns a supersampled picture into the final one.
#include "render/Raster.h"

#include <type_traits>

namespace coil {
namespace {

// The box filter for a factor known when compiled (the supersampling's), so that the loops unroll
// and the division is a shift, or for any other.
template <class TFactor>
void DownsampleBy(const TImage& image, TFactor factor, TImage& out) {
  out.width = image.width / factor, out.height = image.height / factor;
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  const std::int32_t samples = factor * factor;
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
  for (std::int32_t y = 0; y < out.height; ++y) {
    const std::uint8_t* block = image.rgb.data() + static_cast<std::size_t>(y) * factor * rowBytes;
    std::uint8_t* q = out.Pixel(0, y);
    for (std::int32_t x = 0; x < out.width; ++x, block += 3 * factor, q += 3) {
      for (int c = 0; c < 3; ++c) {
        std::int32_t sum = 0;
        for (std::int32_t sy = 0; sy < factor; ++sy) {
          for (std::int32_t sx = 0; sx < factor; ++sx) sum += block[sy * rowBytes + 3 * sx + c];
        }
        q[c] = static_cast<std::uint8_t>((sum + samples / 2) / samples);
      }
    }
  }
}

}  // namespace

TImage Downsample(const TImage& image, std::int32_t factor) {
  TImage shrunk;
  Downsample(image, factor, shrunk);
  return shrunk;
}

void Downsample(const TImage& image, std::int32_t factor, TImage& shrunk) {
  if (factor == 2) return DownsampleBy(image, std::integral_constant<std::int32_t, 2>{}, shrunk);
  DownsampleBy(image, factor, shrunk);
}

}  // namespace coil
