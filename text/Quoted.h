// Quoted: a name or value as coilgen's messages show it, between single quotes.
#pragma once

#include <string>
#include <string_view>

namespace coil {

inline std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += "'";
  return quoted;
}

}  // namespace coil
