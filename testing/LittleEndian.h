// Reading back the little-endian numbers that the grid file is made of.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace coil {

/// The float32 whose four bytes start at `at`, lowest byte first.
inline float LittleEndianFloat(std::string_view bytes, std::size_t at) {
  std::uint32_t bits = 0;
  for (int b = 0; b < 4; ++b) {
    bits |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + b])} << (8 * b);
  }
  return std::bit_cast<float>(bits);
}

}  // namespace coil
