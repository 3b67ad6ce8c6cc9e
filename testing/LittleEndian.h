// Reading back the little-endian numbers that the grid and mesh files are made of.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace coil {

/// The uint32 whose four bytes start at `at`, lowest byte first.
inline std::uint32_t LittleEndianUint32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int b = 0; b < 4; ++b) {
    value |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + b])} << (8 * b);
  }
  return value;
}

/// The float32 whose four bytes start at `at`, lowest byte first.
inline float LittleEndianFloat(std::string_view bytes, std::size_t at) {
  return std::bit_cast<float>(LittleEndianUint32(bytes, at));
}

}  // namespace coil
