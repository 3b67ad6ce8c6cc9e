// Widened: ASCII text as the UTF-16 text of the toolkit and the registry.
#pragma once

#include <string>
#include <string_view>

namespace coil {

/// `ascii` as UTF-16, unit for unit.
inline std::u16string Widened(std::string_view ascii) {
  return {ascii.begin(), ascii.end()};
}

}  // namespace coil
