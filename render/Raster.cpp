// TRaster's storage and the box filter that turns a supersampled picture into the final one.
#include "render/Raster.h"

namespace coil {

void TRaster::Store(std::int32_t x, std::int32_t y, const std::array<float, 3>& rgb) {
  std::uint8_t* pixel = image_.Pixel(x, y);
  for (int c = 0; c < 3; ++c) {
    pixel[c] = static_cast<std::uint8_t>(std::clamp(rgb[c], 0.0f, 1.0f) * 255.0f + 0.5f);
  }
}

TImage Downsample(const TImage& image, std::int32_t factor) {
  TImage out(image.width / factor, image.height / factor);
  const std::int32_t samples = factor * factor;
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
  std::vector<std::int32_t> sums(static_cast<std::size_t>(out.width) * 3);
  for (std::int32_t y = 0; y < out.height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    for (std::int32_t sy = 0; sy < factor; ++sy) {
      const std::uint8_t* row =
          image.rgb.data() + (static_cast<std::size_t>(y) * factor + sy) * rowBytes;
      for (std::int32_t x = 0; x < out.width; ++x) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * factor * 3;
        std::int32_t* sum = &sums[static_cast<std::size_t>(x) * 3];
        for (std::int32_t sx = 0; sx < factor * 3; sx += 3) {
          sum[0] += p[sx], sum[1] += p[sx + 1], sum[2] += p[sx + 2];
        }
      }
    }
    std::uint8_t* q = out.Pixel(0, y);
    for (std::size_t i = 0; i < sums.size(); ++i) {
      q[i] = static_cast<std::uint8_t>((sums[i] + samples / 2) / samples);
    }
  }
  return out;
}

}  // namespace coil
