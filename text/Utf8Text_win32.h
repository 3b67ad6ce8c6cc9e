// Text between coilgen's UTF-8 and the UTF-16 of the Windows API, and the system's words for an
// error code.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace coil {

/// `utf8` as UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring Utf16(std::string_view utf8);

/// `utf16` as UTF-8; unpaired surrogates become U+FFFD.
std::string Utf8(std::wstring_view utf16);

/// The system's message for `error` (a GetLastError code), one line without a final full stop.
std::string SystemMessage(DWORD error);

}  // namespace coil
