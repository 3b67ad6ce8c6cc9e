// The fixture of the tests of the real Coil.plg: the module loaded, no stored settings, an
// active host window, and a user who works the module's dialog from a second thread.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "coil/CoilGenerator.h"
#include "host/PluginLibrary_win32.h"
#include "sculpt/PluginNames.h"
#include "settings/SettingsPersistence.h"
#include "testing/GeneratedRecord.h"
#include "testing/SettingsKey.h"
#include "testing/toolkit/WindowsUser_win32.h"
#include "text/WideText_win32.h"

namespace coil {

inline const wchar_t* const kCaption = WideText(kPluginDialogCaption);

inline std::vector<unsigned char> Bytes(const TSPCtrlState& record) {
  const auto* p = reinterpret_cast<const unsigned char*>(&record);
  return {p, p + sizeof record};
}

/// Stores `value` under `name` in the module's settings, as a REG_DWORD.
inline void SetStored(const wchar_t* name, DWORD value) {
  HKEY section;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestSettingsKeyW, 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &section, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(section, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(section);
}

/// Stores every parameter of `settings` as the module writes them (integers as REG_DWORD, booleans
/// as REG_SZ "0" or "1"), so that the next PluginExec loads exactly them, whatever an earlier call
/// left in the module.
inline void StoreSettings(const TCoilSettings& settings) {
  HKEY section;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestSettingsKeyW, 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &section, nullptr),
            ERROR_SUCCESS);
  for (const TCoilParameter& setting : kCoilParameters) {
    const std::wstring name(setting.storedName.begin(), setting.storedName.end());
    if (const auto* integer = std::get_if<std::int32_t TCoilSettings::*>(&setting.member)) {
      const DWORD value = static_cast<DWORD>(settings.**integer);
      RegSetValueExW(section, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                     sizeof value);
    } else {
      const wchar_t* text = settings.*std::get<bool TCoilSettings::*>(setting.member) ? L"1" : L"0";
      RegSetValueExW(section, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                     2 * sizeof(wchar_t));
    }
  }
  RegCloseKey(section);
}

/// Every value of the module's settings, by name: its type and bytes.
inline std::map<std::wstring, std::pair<DWORD, std::vector<BYTE>>> StoredValues() {
  std::map<std::wstring, std::pair<DWORD, std::vector<BYTE>>> values;
  HKEY section;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kTestSettingsKeyW, 0, KEY_READ, &section) != ERROR_SUCCESS) {
    return values;
  }
  wchar_t name[256];
  BYTE data[256];
  for (DWORD i = 0;; ++i) {
    DWORD nameLength = 256, type = 0, size = sizeof data;
    if (RegEnumValueW(section, i, name, &nameLength, nullptr, &type, data, &size) !=
        ERROR_SUCCESS) {
      break;
    }
    values[std::wstring(name, nameLength)] = {type, std::vector<BYTE>(data, data + size)};
  }
  RegCloseKey(section);
  return values;
}

// Each test starts with the default parameters stored, a host window that is active, and the
// module loaded. The module pins itself, so one test binary loads it once: what a test relies on
// it sets, whatever an earlier test left in the module (the stored defaults give every parameter
// to the next call; SizeCode comes from the record on every call).
class PluginModule : public testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestParentKeyW);
    StoreSettings(TCoilSettings{});
    plugin_ = std::make_unique<TPluginLibrary>(ProgramFolder() + WideText(kPluginModuleFile));
    std::memset(record_.get(), 0x5A, sizeof(TSPCtrlState));
    record_->AR = 0;
  }
  void TearDown() override {
    plugin_.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestParentKeyW);
  }

  // One PluginExec with `actions` played on its dialog; `dialog` receives the dialog's window,
  // null if none came up.
  TExecOutcome Run(TWindowsUser::TActions actions, HWND* dialog = nullptr) {
    TWindowsUser user(kCaption, std::move(actions));
    TExecOutcome outcome = plugin_->Exec(this, *record_);
    if (dialog) *dialog = user.Dialog();
    return outcome;
  }

  // What the core's generator makes of `settings` on the record as it is now.
  std::unique_ptr<TSPCtrlState> Expected(TCoilSettings settings, std::int32_t sizeCode) const {
    return GeneratedRecord(settings, sizeCode, record_.get());
  }

  TOwnerWindow host_{RECT{100, 100, 900, 700}};
  const HWND owner_ = host_.Handle();
  std::unique_ptr<TPluginLibrary> plugin_;
  std::unique_ptr<TSPCtrlState> record_ = std::make_unique<TSPCtrlState>();
};

}  // namespace coil
