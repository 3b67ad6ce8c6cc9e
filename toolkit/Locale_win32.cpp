// The decimal separator from the user's regional settings, read on every use so that a change of
// the settings shows the next time a number is formatted.
#include <windows.h>

#include "toolkit/Platform_win32.h"

namespace coil {

char16_t Win32DecimalSeparator() {
  // The setting may be up to three characters long; a number is formatted with its first one.
  wchar_t separator[4] = {};
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4) == 0 ||
      separator[0] == 0) {
    return u'.';
  }
  return static_cast<char16_t>(separator[0]);
}

}  // namespace coil
