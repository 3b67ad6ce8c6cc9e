// WideText: UTF-16 text as the wide-character API of Windows takes it (wchar_t is UTF-16 there).
#pragma once

#include <string>

namespace coil {

/// `text` for a wide-character call; valid while `text` is unchanged.
inline const wchar_t* WideText(const char16_t* text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  return reinterpret_cast<const wchar_t*>(text);
}
inline const wchar_t* WideText(const std::u16string& text) {
  return WideText(text.c_str());
}

}  // namespace coil
