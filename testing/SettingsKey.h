// Where the module keeps the coil parameters, below HKEY_CURRENT_USER, written out once for the
// tests that put values there or look at them.
#pragma once

#include <string_view>

// The key's path, for literals of every character type.
#define COIL_TEST_PARENT_KEY "Software\\MIRVELD\\TASSENDO"
#define COIL_TEST_SETTINGS_KEY COIL_TEST_PARENT_KEY "\\Coil Plugin"

namespace coil {

/// The key that the module creates, and in it the key of its values.
inline constexpr std::u16string_view kTestParentKey = u"" COIL_TEST_PARENT_KEY;
inline constexpr std::u16string_view kTestSettingsKey = u"" COIL_TEST_SETTINGS_KEY;

#ifdef _WIN32
inline constexpr wchar_t kTestParentKeyW[] = L"" COIL_TEST_PARENT_KEY;
inline constexpr wchar_t kTestSettingsKeyW[] = L"" COIL_TEST_SETTINGS_KEY;
#endif

}  // namespace coil
