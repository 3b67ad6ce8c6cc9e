// The toolkit's UTF-16 texts as the wide-character API takes and gives them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace coil {

/// `text` for a wide-character call; valid while `text` is unchanged.
inline const wchar_t* WideText(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

/// The text that `window` shows.
inline std::u16string WindowText(HWND window) {
  std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(
      window, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()))));
  return text;
}

}  // namespace coil
