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
  for (std::int32_t y = 0; y < out.height; ++y) {
    for (std::int32_t x = 0; x < out.width; ++x) {
      std::int32_t sum[3] = {0, 0, 0};
      for (std::int32_t sy = 0; sy < factor; ++sy) {
        for (std::int32_t sx = 0; sx < factor; ++sx) {
          const std::uint8_t* p = image.Pixel(x * factor + sx, y * factor + sy);
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
        }
      }
      std::uint8_t* q = out.Pixel(x, y);
      for (int c = 0; c < 3; ++c)
        q[c] = static_cast<std::uint8_t>((sum[c] + samples / 2) / samples);
    }
  }
  return out;
}

}  // namespace coil
