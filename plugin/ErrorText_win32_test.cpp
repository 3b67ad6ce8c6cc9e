// The error text that the host reads: a registry error's UTF-16 text unit for unit, lone
// surrogates included; other errors by their what().
#include "plugin/ErrorText_win32.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "registry/RegistryIniFile.h"

namespace coil {
namespace {

template <class E>
std::wstring TextOf(const E& error) {
  try {
    throw error;
  } catch (...) {
    SetErrorTextFromCurrentException();
  }
  const std::wstring_view text = ErrorText();
  EXPECT_EQ(text.data()[text.size()], L'\0');
  return std::wstring(text);
}

TEST(ErrorText, IsARegistryErrorsTextUnitForUnit) {
  const std::u16string text = u"Invalid data type for 'a\xD800 b\xDC00 \U0001F600 \u00DF'";
  EXPECT_EQ(TextOf(ERegistryError(text)), std::wstring(text.begin(), text.end()));
}

TEST(ErrorText, IsAnotherErrorsWhatReadAsUtf8) {
  EXPECT_EQ(TextOf(std::runtime_error("Gr\xC3\xB6\xC3\x9F"
                                      "e")),
            L"Gr\u00F6\u00DFe");
  EXPECT_EQ(TextOf(42), L"Coil: unknown error");
}

TEST(ErrorText, KeepsAThousandUnitsWithoutHalfAPair) {
  const std::u16string pairAtTheCut = std::u16string(999, u'a') + u"\U0001F600 tail";
  EXPECT_EQ(TextOf(ERegistryError(pairAtTheCut)), std::wstring(999, L'a'));
  const std::u16string long_text(1500, u'b');
  EXPECT_EQ(TextOf(ERegistryError(long_text)), std::wstring(1000, L'b'));
}

}  // namespace
}  // namespace coil
