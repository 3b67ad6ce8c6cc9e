// The toolkit's UTF-16 texts as the wide-character API takes and gives them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "text/WideText_win32.h"

namespace coil {

/// The text that `window` shows.
inline std::u16string WindowText(HWND window) {
  std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(
      window, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()))));
  return text;
}

}  // namespace coil
