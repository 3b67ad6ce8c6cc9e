// The real Coil.plg, loaded by path and called over its exports as the host editor calls it, with
// its dialog driven from a second thread and its settings in the real registry.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "coil/CoilGenerator.h"
#include "host/PluginLibrary_win32.h"
#include "plugin/CoilError.h"
#include "plugin/FloatingPointGuard.h"
#include "testing/ModuleImage_win32.h"
#include "testing/PluginFixture_win32.h"
#include "testing/toolkit/WindowsUser_win32.h"

namespace coil {
namespace {

TEST_F(PluginModule, NameIsOneConstantPointerToCoil) {
  const wchar_t* first = plugin_->Name();
  EXPECT_EQ(plugin_->Name(), first);
  EXPECT_EQ(std::memcmp(first, "C\0o\0i\0l\0\0\0", 10), 0);
}

// The module as the host sees it: its export directory's name, exactly two exports, nothing
// imported but the system's DLLs (no C++ or GCC run-time DLL), and a version resource.
TEST_F(PluginModule, ExportsImportsAndResources) {
  const TModuleImage image = ReadModuleImage(plugin_->Module());
  EXPECT_EQ(image.exportName, L"Coil.plg");
  EXPECT_EQ(image.exports, kPluginExports);
  for (const std::wstring& dll : image.imports) EXPECT_TRUE(IsSystemDll(dll)) << dll;
  EXPECT_NE(FindResourceW(plugin_->Module(), MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION),
            nullptr);
}

TEST_F(PluginModule, ClosedWithoutOkLeavesEveryByteAndTheStoreAlone) {
  RegDeleteTreeW(HKEY_CURRENT_USER, kTestParentKeyW);  // no stored settings
  record_->AR = 2;
  const std::vector<unsigned char> before = Bytes(*record_);
  const TExecOutcome outcome = Run([](HWND dialog) {
    PressKey(Child(dialog, L"ComboBox", 0), VK_DOWN);  // the user changes the size first
    CloseByCloseBox(dialog);
  });
  EXPECT_FALSE(outcome.raised);
  EXPECT_FALSE(outcome.confirmed);
  EXPECT_TRUE(Bytes(*record_) == before);
  HKEY section;
  EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, kTestSettingsKeyW, 0, KEY_READ, &section),
            ERROR_SUCCESS);
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(PluginModule, OkReturnsTrueWithTheGeneratorsCoilBitForBit) {
  const auto expected = Expected(TCoilSettings{}, 0);
  HWND dialog = nullptr;
  const TExecOutcome outcome = Run(PressOk, &dialog);
  EXPECT_FALSE(outcome.raised);
  EXPECT_TRUE(outcome.confirmed);
  EXPECT_TRUE(Bytes(*record_) == Bytes(*expected));
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_FALSE(IsWindow(dialog));
}

// The second run shows the first one's parameters: from the store, or from memory when the store
// has lost them.
TEST_F(PluginModule, SecondCallShowsWhatTheFirstLeft) {
  ASSERT_TRUE(Run([](HWND dialog) {
                PressKey(Child(dialog, L"ComboBox", 1), VK_DOWN);  // Circle -> Triangle
                PressOk(dialog);
              }).confirmed);
  for (bool storeLost : {false, true}) {
    if (storeLost) RegDeleteTreeW(HKEY_CURRENT_USER, kTestParentKeyW);
    LRESULT shape = -2;
    BOOL rotatedEnabled = FALSE;
    Run([&](HWND dialog) {
      shape = SendMessageW(Child(dialog, L"ComboBox", 1), CB_GETCURSEL, 0, 0);
      rotatedEnabled = IsWindowEnabled(FindWindowExW(dialog, nullptr, L"Button", L"Rotated"));
      CloseByCloseBox(dialog);
    });
    EXPECT_EQ(shape, 1) << "store lost: " << storeLost;
    EXPECT_TRUE(rotatedEnabled) << "store lost: " << storeLost;
  }
}

TEST_F(PluginModule, StoreErrorReachesTheHostAsCoilsStructuredException) {
  HKEY section;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestSettingsKeyW, 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &section, nullptr),
            ERROR_SUCCESS);
  const BYTE binary[4] = {1, 2, 3, 4};
  RegSetValueExW(section, L"Width Top", 0, REG_BINARY, binary, sizeof binary);
  RegCloseKey(section);
  const std::vector<unsigned char> before = Bytes(*record_);

  HWND dialog = nullptr;
  const TExecOutcome outcome = Run(CloseByCloseBox, &dialog);
  EXPECT_EQ(dialog, nullptr);  // the load fails before the dialog is shown
  EXPECT_TRUE(outcome.raised);
  EXPECT_EQ(outcome.exceptionCode, kCoilErrorException);
  EXPECT_FALSE(outcome.continuable);
  EXPECT_EQ(outcome.errorText, L"Invalid data type for 'Width Top'");
  EXPECT_TRUE(Bytes(*record_) == before);
  EXPECT_TRUE(IsWindowEnabled(owner_));
  // The host goes on: its next call works.
  RegDeleteTreeW(HKEY_CURRENT_USER, kTestParentKeyW);
  EXPECT_TRUE(Run(PressOk).confirmed);
}

// Hosts run with the toolkit's old state (invalid-operation, divide-by-zero and overflow
// unmasked) or its new one; every grid size, the single-body-row one included, generates without
// a floating-point exception, and the host's state comes back bit for bit.
TEST_F(PluginModule, EverySizeCodeUnderEitherHostFloatingPointState) {
  struct HostState {
    TFloatingPointState set, readBack;
  };
  const HostState states[] = {{{0x1332, 0x1900}, {0x1372, 0x1900}},
                              {{0x033F, 0x1F80}, {0x037F, 0x1F80}}};
  const TFloatingPointState original = ReadFloatingPointState();
  for (const HostState& state : states) {
    for (std::int32_t code = 0; code <= 6; ++code) {
      // The defaults each time, with the half turns that the grid allows: the previous grid's
      // clamp is stored over.
      TCoilSettings settings;
      StoreSettings(settings);
      record_->AR = code;
      settings.TotalCoils =
          std::min(settings.TotalCoils, MaxHalfTurns(GridSizeForCode(code).RowCount));
      const auto expected = Expected(settings, code);
      TWindowsUser user(kCaption, PressOk);
      LoadFloatingPointState(state.set);
      const TExecOutcome outcome = plugin_->Exec(this, *record_);
      const TFloatingPointState after = ReadFloatingPointState();
      LoadFloatingPointState(original);
      SCOPED_TRACE(testing::Message() << "control word " << std::hex << state.set.x87ControlWord
                                      << ", size code " << code);
      EXPECT_FALSE(outcome.raised) << std::hex << outcome.exceptionCode;
      EXPECT_TRUE(outcome.confirmed);
      EXPECT_EQ(after, state.readBack);
      EXPECT_TRUE(Bytes(*record_) == Bytes(*expected));
    }
  }
}

}  // namespace
}  // namespace coil
