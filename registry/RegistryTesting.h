// Helpers for tests of code that uses the registry: raw value bytes as the registry holds them,
// and the error text of an operation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "registry/RegistryIniFile.h"

namespace coil::testing_registry {

/// The 4 little-endian bytes of a REG_DWORD.
inline std::vector<std::uint8_t> Dword(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

/// UTF-16 little-endian bytes of `text`, without a terminator unless the text holds one.
inline std::vector<std::uint8_t> Utf16Bytes(std::u16string_view text) {
  std::vector<std::uint8_t> bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

/// REG_SZ data as it is normally written: the text and its terminating zero.
inline std::vector<std::uint8_t> Sz(std::u16string_view text) {
  std::vector<std::uint8_t> bytes = Utf16Bytes(text);
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

inline std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a,
                                        const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/// An ASCII text as a narrow string, for messages; any other unit shows as '?'.
inline std::string Narrow(std::u16string_view text) {
  std::string narrow;
  for (char16_t unit : text) narrow.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  return narrow;
}

/// The text of the ERegistryError that `operation` throws, or "no error".
inline std::u16string ErrorTextOf(const auto& operation) {
  try {
    operation();
  } catch (const ERegistryError& e) {
    return e.Text();
  }
  return u"no error";
}

/// ErrorTextOf as a narrow string, for the errors that name ASCII names.
inline std::string ErrorOf(const auto& operation) {
  return Narrow(ErrorTextOf(operation));
}

}  // namespace coil::testing_registry
