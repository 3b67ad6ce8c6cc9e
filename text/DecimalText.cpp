#include "text/DecimalText.h"

namespace coil {

std::u16string DecimalText(std::int64_t value) {
  // Digits are taken from the unsigned magnitude, which also holds the one of INT64_MIN.
  std::uint64_t magnitude =
      value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::u16string reversed;
  do {
    reversed.push_back(static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) reversed.push_back(u'-');
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace coil
