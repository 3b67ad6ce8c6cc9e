// Numbers as the toolkit shows them in captions: UTF-16 text, no thousands separators.
#pragma once

#include <cstdint>
#include <string>

namespace coil {

/// `value` in decimal, with a minus sign when negative.
std::u16string IntToStr(std::int32_t value);

/// `halves` / 2 in the pattern "0.0": at least one integer digit, exactly one decimal, and the
/// locale's DecimalSeparator(). Exact, as half of an integer always has one decimal.
std::u16string FormatHalves(std::int32_t halves);

}  // namespace coil
