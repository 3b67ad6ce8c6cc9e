// The Windows half of the toolkit, as the portable toolkit sees it: the platform that a program
// installs with a TPlatformScope before it shows a form.
#pragma once

#include "toolkit/ModalDriver.h"
#include "toolkit/Platform.h"

namespace coil {

/// Windows: the modal loop of the form's window (DefaultModalDriver_win32.cpp) and the decimal
/// separator of the user's regional settings (Locale_win32.cpp).
TPlatform& Win32Platform();

/// The modal loop of Windows.
TModalDriver& Win32ModalDriver();
/// The first character of the user's decimal separator, read on every call; a point if none.
char16_t Win32DecimalSeparator();

}  // namespace coil
