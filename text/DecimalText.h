// DecimalText: integers as UTF-16 decimal text, the one formatter of the registry's integer
// values and of the toolkit's captions.
#pragma once

#include <cstdint>
#include <string>

namespace coil {

/// `value` in decimal: a minus sign for negatives, no leading zeros, no separators.
std::u16string DecimalText(std::int64_t value);

}  // namespace coil
