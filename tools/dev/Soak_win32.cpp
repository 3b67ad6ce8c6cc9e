// The soak run: many PluginExec calls in one host process, alternating OK and the close box, each
// checked; then what is left: windows of the host's thread, GDI and USER objects, kernel handles
// and private memory, against their level after the first call. Then many cycles of load, call
// and unload, after which windows and handles must be as after the first cycle (the module pins
// itself, so that what its run-time leaves behind on an unload cannot pile up).
//
//   coil_soak.exe [CALLS [CYCLES]]     (default 1000 calls, 200 cycles)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/PluginLibrary_win32.h"
#include "sculpt/PluginNames.h"
#include "testing/ProcessLevels_win32.h"
#include "testing/toolkit/WindowsUser_win32.h"
#include "text/WideText_win32.h"

namespace {

struct TLevels {
  int windows;
  DWORD gdiObjects, userObjects, handles;
  SIZE_T privateBytes;
};

TLevels Measure() {
  TLevels levels{};
  levels.windows = coil::CountThreadWindows();
  levels.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  levels.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  levels.handles = static_cast<DWORD>(coil::CountHandles());
  levels.privateBytes = coil::PrivateBytes();
  return levels;
}

void Print(const char* when, const TLevels& l) {
  std::printf("%-12s windows %3d  GDI %5lu  USER %5lu  handles %5lu  private %8lu KiB\n", when,
              l.windows, l.gdiObjects, l.userObjects, l.handles,
              static_cast<unsigned long>(l.privateBytes / 1024));
}

// `cycles` times: load the module, one call (OK and the close box in turn), unload. Returns the
// number of failures; windows and handles must end as they were after the first cycle (Wine's
// own user32 makes a handle or two on demand).
int LoadCallUnloadCycles(int cycles) {
  const HWND owner =
      CreateWindowExW(0, L"STATIC", L"Cycling host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 600,
                      400, nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(owner);
  auto record = std::make_unique<coil::TSPCtrlState>();
  std::memset(record.get(), 0, sizeof *record);
  int failures = 0, windows = 0, handles = 0;
  const ULONGLONG start = GetTickCount64();
  for (int i = 0; i < cycles; ++i) {
    const bool ok = i % 2 == 0;
    record->AR = i % 7;
    coil::TExecOutcome outcome;
    {
      const coil::TPluginLibrary plugin(coil::ProgramFolder() +
                                        coil::WideText(coil::kPluginModuleFile));
      const coil::TWindowsUser user(coil::WideText(coil::kPluginDialogCaption),
                                    ok ? coil::PressOk : coil::CloseByCloseBox);
      outcome = plugin.Exec(nullptr, *record);
    }
    if (outcome.raised || outcome.confirmed != ok) {
      ++failures;
      std::printf("cycle %d (%s) failed\n", i, ok ? "OK" : "close");
    }
    if (i == 0) windows = coil::CountThreadWindows(), handles = coil::CountHandles();
  }
  const ULONGLONG elapsed = GetTickCount64() - start;
  const int windowsAfter = coil::CountThreadWindows(), handlesAfter = coil::CountHandles();
  DestroyWindow(owner);
  std::printf("%d cycles of load, call and unload in %.1f s: windows %d -> %d, handles %d -> %d\n",
              cycles, elapsed / 1000.0, windows, windowsAfter, handles, handlesAfter);
  if (cycles > 0 && (windowsAfter != windows || handlesAfter > handles + 2)) {
    std::printf("the cycles left windows or handles behind\n");
    ++failures;
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::atoi(argv[1]) : 1000;
  coil::TPluginLibrary plugin(coil::ProgramFolder() + coil::WideText(coil::kPluginModuleFile));
  HWND owner = CreateWindowExW(0, L"STATIC", L"Soak host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                               600, 400, nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(owner);
  auto record = std::make_unique<coil::TSPCtrlState>();
  std::memset(record.get(), 0, sizeof *record);
  auto before = std::make_unique<coil::TSPCtrlState>();

  TLevels first{}, half{};
  int failures = 0;
  const ULONGLONG start = GetTickCount64();
  for (int i = 0; i < calls; ++i) {
    const bool ok = i % 2 == 0;
    record->AR = i % 7;
    std::memcpy(before.get(), record.get(), sizeof *record);
    coil::TExecOutcome outcome;
    {
      const coil::TWindowsUser user(coil::WideText(coil::kPluginDialogCaption),
                                    ok ? coil::PressOk : coil::CloseByCloseBox);
      outcome = plugin.Exec(nullptr, *record);
    }
    const bool good =
        !outcome.raised && outcome.confirmed == ok &&
        (ok ? record->AR == i % 7 : std::memcmp(before.get(), record.get(), sizeof *record) == 0);
    if (!good) {
      ++failures;
      std::printf("call %d (%s) failed\n", i, ok ? "OK" : "close");
    }
    if (i == 0) first = Measure();
    if (i == calls / 2) half = Measure();
  }
  const ULONGLONG elapsed = GetTickCount64() - start;
  const TLevels last = Measure();
  DestroyWindow(owner);

  std::printf("%d calls in %.1f s (%.1f ms a call), %d failed\n", calls, elapsed / 1000.0,
              static_cast<double>(elapsed) / calls, failures);
  Print("first call", first);
  Print("halfway", half);
  Print("last call", last);
  std::printf("(windows: the host's own; GetGuiResources is a stub under Wine and answers 0)\n");

  const int cycles = argc > 2 ? std::atoi(argv[2]) : 200;
  const int cycleFailures = LoadCallUnloadCycles(cycles);
  return failures == 0 && cycleFailures == 0 ? 0 : 1;
}
