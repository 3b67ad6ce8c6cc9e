// The integer text of the registry's ini view: how REG_SZ data reads as a 32-bit integer. Integers
// are written as text by DecimalText.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace coil {

/// The integer in `text`: optional leading blanks (space, tab), an optional sign, then decimal
/// digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X", and nothing after the digits.
/// Decimal must lie in the 32-bit signed range; hexadecimal may be up to FFFFFFFF and is taken as
/// a 32-bit two's complement pattern, the sign then negating it. Nothing if the text is invalid.
std::optional<std::int32_t> ParseIntegerText(std::u16string_view text);

/// The text of REG_SZ data of `size` bytes: its UTF-16 units up to the first zero unit or the end,
/// an odd last byte ignored.
std::u16string TextOfRegSz(const std::uint8_t* data, std::size_t size);

}  // namespace coil
