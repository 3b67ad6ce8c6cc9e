// The fixture of the tests of the real Coil.plg: the module loaded, no stored settings, an
// active host window, and a user who works the module's dialog from a second thread.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <vector>

#include "coil/CoilGenerator.h"
#include "host/PluginLibrary_win32.h"
#include "testing/toolkit/WindowsUser_win32.h"

namespace coil {

constexpr wchar_t kSettingsKey[] = L"Software\\MIRVELD\\TASSENDO";
constexpr wchar_t kSettingsSubkey[] = L"Software\\MIRVELD\\TASSENDO\\Coil Plugin";
constexpr wchar_t kCaption[] = L"Coil Plug-in";

inline std::vector<unsigned char> Bytes(const TSPCtrlState& record) {
  const auto* p = reinterpret_cast<const unsigned char*>(&record);
  return {p, p + sizeof record};
}

/// Stores `value` under `name` in the module's settings, as a REG_DWORD.
inline void SetStored(const wchar_t* name, DWORD value) {
  HKEY section;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsSubkey, 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &section, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(section, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(section);
}

// Each test starts with no stored settings, a host window that is active, and the module loaded.
// Each test is a process of its own, and the module is loaded for the first time in it, so its
// parameters start from their defaults (the module stays loaded once loaded).
class PluginModule : public testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
    plugin_ = std::make_unique<TPluginLibrary>(ProgramFolder() + L"Coil.plg");
    std::memset(record_.get(), 0x5A, sizeof(TSPCtrlState));
    record_->AR = 0;
  }
  void TearDown() override {
    plugin_.reset();
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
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
    auto expected = std::make_unique<TSPCtrlState>(*record_);
    GenerateCoil(*expected, settings, sizeCode);
    return expected;
  }

  TOwnerWindow host_{RECT{100, 100, 900, 700}};
  const HWND owner_ = host_.Handle();
  std::unique_ptr<TPluginLibrary> plugin_;
  std::unique_ptr<TSPCtrlState> record_ = std::make_unique<TSPCtrlState>();
};

}  // namespace coil
