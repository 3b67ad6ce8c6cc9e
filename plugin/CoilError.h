// How an error that ends PluginExec reaches the host: a Windows structured exception of our own.
//
// Code kCoilErrorException (severity error, customer bit set; the low three bytes spell "COL"),
// raised non-continuable, with two arguments: ExceptionInformation[0] is the address of the
// error's text, zero-terminated UTF-16, and ExceptionInformation[1] its length in characters.
// The text stays valid until the next call of PluginExec or until the module is unloaded.
#pragma once

#include <cstdint>

namespace coil {

inline constexpr std::uint32_t kCoilErrorException = 0xE0434F4C;
inline constexpr int kCoilErrorArgumentCount = 2;

}  // namespace coil
