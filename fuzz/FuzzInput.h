// TFuzzInput: the values that a fuzz target decodes from its input, read front to back. Once the
// bytes are used up every read gives zero, so that every input decodes to something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace coil {

class TFuzzInput {
 public:
  TFuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return size_ == 0; }

  std::uint8_t Byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  bool Bool() { return (Byte() & 1) != 0; }
  /// Four bytes, little-endian.
  std::uint32_t Uint32() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{Byte()} << shift;
    return value;
  }
  std::int32_t Int32() { return static_cast<std::int32_t>(Uint32()); }
  /// A value within lo..hi (lo <= hi).
  std::int32_t InRange(std::int32_t lo, std::int32_t hi) {
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{hi} - lo) + 1;
    return static_cast<std::int32_t>(lo + static_cast<std::int64_t>(Uint32() % span));
  }
  /// The next `count` bytes, fewer at the end.
  std::vector<std::uint8_t> Bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes;
    while (count-- > 0 && size_ > 0) bytes.push_back(Byte());
    return bytes;
  }
  /// Every byte that is left.
  std::vector<std::uint8_t> Rest() { return Bytes(size_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace coil
