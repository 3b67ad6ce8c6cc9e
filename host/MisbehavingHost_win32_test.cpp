// Hosts that do something unusual, through the real exports: no active window, a minimised or
// hidden one, a second call while the dialog is open, a call from another thread, many loads and
// unloads, and a record that ends where the host's memory ends.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "coil/CoilGenerator.h"
#include "testing/PluginFixture_win32.h"
#include "testing/ProcessLevels_win32.h"
#include "testing/toolkit/WindowsUser_win32.h"
#include "toolkit/FormWindow_win32.h"

namespace coil {
namespace {

RECT PrimaryWorkArea() {
  return WorkAreaOf(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool CentredOn(const RECT& inner, const RECT& outer) {
  return std::abs((inner.left + inner.right) - (outer.left + outer.right)) <= 1 &&
         std::abs((inner.top + inner.bottom) - (outer.top + outer.bottom)) <= 1;
}

/// Whether the module at `module` has a window class of the toolkit's registered.
bool HasOwnWindowClass(HMODULE module) {
  WNDCLASSEXW description = {};
  description.cbSize = sizeof description;
  return GetClassInfoExW(module, kFormWindowClass, &description) ||
         GetClassInfoExW(module, L"CoilPreview", &description);
}

using MisbehavingHostOnDisplay = PluginModule;

TEST_F(MisbehavingHostOnDisplay, WithNoActiveWindowTheDialogIsCentredOnThePrimaryWorkArea) {
  DestroyWindow(owner_);  // the host's only window goes, and the activation with it
  ASSERT_EQ(GetActiveWindow(), nullptr);
  const auto expected = Expected(TCoilSettings{}, 0);
  RECT shown = {};
  EXPECT_TRUE(Run([&](HWND dialog) {
                shown = Frame(dialog);
                PressOk(dialog);
              }).confirmed);
  EXPECT_TRUE(CentredOn(shown, PrimaryWorkArea()));
  EXPECT_TRUE(Bytes(*record_) == Bytes(*expected));
}

TEST_F(MisbehavingHostOnDisplay, WithTheHostsWindowMinimisedOrHiddenTheDialogIsOnScreen) {
  for (const int show : {SW_MINIMIZE, SW_HIDE}) {
    ShowWindow(owner_, SW_SHOWNORMAL);
    SetActiveWindow(owner_);
    ShowWindow(owner_, show);
    RECT shown = {};
    HWND dialog = nullptr;
    EXPECT_FALSE(Run(
                     [&](HWND window) {
                       shown = Frame(window);
                       CloseByCloseBox(window);
                     },
                     &dialog)
                     .confirmed);
    ASSERT_NE(dialog, nullptr) << show;
    EXPECT_TRUE(Inside(shown, PrimaryWorkArea())) << show;
  }
}

// The host's timer, dispatched by the dialog's modal loop, calls PluginExec again.
struct TSecondCall {
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    outcome = plugin->Exec(nullptr, *record);
    returned = true;
  }
  static inline const TPluginLibrary* plugin = nullptr;
  static inline TSPCtrlState* record = nullptr;
  static inline TExecOutcome outcome;
  static inline std::atomic<bool> returned{false};
};

TEST_F(MisbehavingHostOnDisplay, ASecondCallWhileTheDialogIsOpenIsRefusedAndTheFirstGoesOn) {
  auto second = std::make_unique<TSPCtrlState>();
  std::memset(second.get(), 0x33, sizeof *second);
  const std::vector<unsigned char> secondBefore = Bytes(*second);
  TSecondCall::plugin = plugin_.get();
  TSecondCall::record = second.get();
  TSecondCall::returned = false;
  SetTimer(nullptr, 0, 100, &TSecondCall::OnTimer);

  TCoilSettings changed;
  changed.TotalCoils = 5;
  const auto expected = Expected(changed, 0);
  EXPECT_TRUE(Run([](HWND dialog) {
                EXPECT_TRUE(WaitFor([] { return TSecondCall::returned.load(); }));
                EXPECT_TRUE(IsWindowVisible(dialog));
                PressKey(Child(dialog, TRACKBAR_CLASSW, 0), VK_RIGHT);  // the first still works
                EXPECT_EQ(TextOf(Child(dialog, L"Static", 0)), L"total coils: 2.5");
                PressOk(dialog);
              }).confirmed);
  EXPECT_TRUE(TSecondCall::returned);
  EXPECT_FALSE(TSecondCall::outcome.raised);
  EXPECT_FALSE(TSecondCall::outcome.confirmed);
  EXPECT_TRUE(Bytes(*second) == secondBefore);
  EXPECT_TRUE(Bytes(*record_) == Bytes(*expected));
}

TEST_F(MisbehavingHostOnDisplay, ACallFromAnotherThreadWorksAndReturns) {
  const auto expected = Expected(TCoilSettings{}, 0);
  TExecOutcome outcome;
  std::thread caller([&] {
    const TWindowsUser user(kCaption, PressOk);
    outcome = plugin_->Exec(this, *record_);
  });
  caller.join();
  EXPECT_FALSE(outcome.raised);
  EXPECT_TRUE(outcome.confirmed);
  EXPECT_TRUE(Bytes(*record_) == Bytes(*expected));
}

// The module pins itself on its first load, so that the host's unloads cannot leak what the
// run-time leaves behind: every load after the first is the same module, already initialised.
// Twenty cycles show a leak of a handle a cycle against the tolerance; the soak run does 200.
TEST_F(MisbehavingHostOnDisplay, LoadsCallsAndUnloadsLeaveNothingBehind) {
  const HMODULE first = plugin_->Module();
  int windows = 0, handles = 0;
  for (int i = 0; i < 20; ++i) {
    record_->AR = i % 7;
    const TExecOutcome outcome = Run(i % 2 ? CloseByCloseBox : PressOk);
    ASSERT_FALSE(outcome.raised) << i;
    ASSERT_EQ(outcome.confirmed, i % 2 == 0) << i;
    ASSERT_EQ(plugin_->Module(), first) << i;
    plugin_.reset();
    ASSERT_FALSE(HasOwnWindowClass(first)) << i;
    if (i == 0) {
      windows = CountThreadWindows();
      handles = CountHandles();
    }
    plugin_ = std::make_unique<TPluginLibrary>(ProgramFolder() + WideText(kPluginModuleFile));
  }
  plugin_.reset();
  EXPECT_EQ(CountThreadWindows(), windows);
  // Wine's own user32 makes a handle or two on demand (seen under load); a leak per cycle would
  // show as hundreds.
  EXPECT_LE(CountHandles(), handles + 2);
  EXPECT_EQ(GetModuleHandleW(WideText(kPluginModuleFile)), first);  // still there: pinned
}

// The host's record ends where its memory does: the page behind it is not there. The module
// reads and writes nothing past the record, for any grid, confirmed or not.
TEST_F(MisbehavingHostOnDisplay, ARecordThatEndsAtTheEndOfTheHostsMemory) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const std::size_t page = system.dwPageSize;
  const std::size_t pages = (sizeof(TSPCtrlState) + page - 1) / page;
  auto* memory = static_cast<std::uint8_t*>(
      VirtualAlloc(nullptr, (pages + 1) * page, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_NE(memory, nullptr);
  ASSERT_NE(VirtualAlloc(memory, pages * page, MEM_COMMIT, PAGE_READWRITE), nullptr);
  auto* record = reinterpret_cast<TSPCtrlState*>(memory + pages * page - sizeof(TSPCtrlState));
  for (const std::int32_t code : {0, 3, 6, 9}) {
    std::memset(record, 0x5A, sizeof *record);
    record->AR = code;
    const TWindowsUser user(kCaption, code == 9 ? CloseByCloseBox : PressOk);
    const TExecOutcome outcome = plugin_->Exec(this, *record);
    EXPECT_FALSE(outcome.raised) << code << std::hex << " " << outcome.exceptionCode;
    EXPECT_EQ(outcome.confirmed, code != 9) << code;
  }
  VirtualFree(memory, 0, MEM_RELEASE);
}

}  // namespace
}  // namespace coil
