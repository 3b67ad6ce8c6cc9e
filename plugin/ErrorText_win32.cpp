#include "plugin/ErrorText_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <exception>

#include "registry/RegistryIniFile.h"

namespace coil {
namespace {

constexpr std::size_t kMaxUnits = 1000;
wchar_t errorText[kMaxUnits + 1];
std::size_t errorLength = 0;

void SetText(std::u16string_view text) noexcept {
  std::size_t length = std::min(text.size(), kMaxUnits);
  // A high surrogate whose low half is cut off would stand alone only through the cut.
  if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 &&
      text[length - 1] < 0xDC00) {
    --length;
  }
  std::copy_n(text.data(), length, errorText);
  errorText[length] = L'\0';
  errorLength = length;
}

void SetUtf8Text(const char* utf8) noexcept {
  const int bytes = static_cast<int>(strnlen(utf8, kMaxUnits));  // at most as many UTF-16 units
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, bytes, errorText, kMaxUnits);
  errorLength = static_cast<std::size_t>(std::max(length, 0));
  errorText[errorLength] = L'\0';
}

}  // namespace

void SetErrorTextFromCurrentException() noexcept {
  try {
    throw;
  } catch (const ERegistryError& e) {
    SetText(e.Text());
  } catch (const std::exception& e) {
    SetUtf8Text(e.what());
  } catch (...) {
    SetText(u"Coil: unknown error");
  }
}

std::wstring_view ErrorText() noexcept {
  return {errorText, errorLength};
}

}  // namespace coil
