// The bytes and numbers of the output files (the grid file, the mesh files), the same on every
// target: little-endian integers and IEEE floats put together byte by byte, and numbers as text by
// std::to_chars, which follows no locale and no C library's printf.
#pragma once

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>

namespace coil {

inline void AppendUint16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

inline void AppendUint32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

inline void AppendFloat32(std::string& out, float value) {
  AppendUint32(out, std::bit_cast<std::uint32_t>(value));
}

/// The shortest decimal that reads back as the same float, e.g. "0.1" or "-1.5e-07".
inline void AppendFloatText(std::string& out, float value) {
  char buffer[32];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

/// The float as the shortest decimal of its exact value in double precision, for readers that
/// read every number as a double and compare it with the float data (glTF's bounds).
inline void AppendFloatAsDoubleText(std::string& out, float value) {
  char buffer[32];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, double{value}).ptr);
}

inline void AppendUnsignedText(std::string& out, std::uint64_t value) {
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace coil
