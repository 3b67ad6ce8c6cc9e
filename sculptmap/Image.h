// TImage: an 8-bit RGB picture in memory, rows from the top, the form in which coilgen's
// pictures reach the PNG encoder.
#pragma once

#include <cstdint>
#include <vector>

namespace coil {

struct TImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, row after row

  TImage() = default;
  TImage(std::int32_t w, std::int32_t h)
      : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3) {}

  /// The three bytes of pixel (x, y), x from the left, y from the top.
  std::uint8_t* Pixel(std::int32_t x, std::int32_t y) {
    return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
  }
  const std::uint8_t* Pixel(std::int32_t x, std::int32_t y) const {
    return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
  }
};

}  // namespace coil
