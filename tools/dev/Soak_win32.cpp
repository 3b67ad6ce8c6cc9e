// The soak run: many PluginExec calls in one host process, alternating OK and the close box, each
// checked; then what is left: windows of the host's thread, GDI and USER objects, kernel handles
// and private memory, against their level after the first call.
//
//   coil_soak.exe [CALLS]     (default 1000)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/PluginLibrary_win32.h"
#include "testing/toolkit/WindowsUser_win32.h"

namespace {

struct TLevels {
  int windows;
  DWORD gdiObjects, userObjects, handles;
  SIZE_T privateBytes;
};

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// Kernel handles by probing every handle value: Wine's GetProcessHandleCount answers 0.
DWORD CountHandles() {
  DWORD count = 0, flags;
  for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
    count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
  }
  return count;
}

// Committed private memory, by walking the address space: Wine leaves PrivateUsage at 0.
SIZE_T PrivateBytes() {
  SIZE_T total = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* address = nullptr;
       VirtualQuery(address, &region, sizeof region) == sizeof region;
       address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
  }
  return total;
}

TLevels Measure() {
  TLevels levels{};
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&levels.windows));
  levels.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  levels.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  levels.handles = CountHandles();
  levels.privateBytes = PrivateBytes();
  return levels;
}

void Print(const char* when, const TLevels& l) {
  std::printf("%-12s windows %3d  GDI %5lu  USER %5lu  handles %5lu  private %8lu KiB\n", when,
              l.windows, l.gdiObjects, l.userObjects, l.handles,
              static_cast<unsigned long>(l.privateBytes / 1024));
}

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::atoi(argv[1]) : 1000;
  coil::TPluginLibrary plugin(coil::ProgramFolder() + L"Coil.plg");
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
      const coil::TWindowsUser user(L"Coil Plug-in", ok ? coil::PressOk : coil::CloseByCloseBox);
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
  return failures == 0 ? 0 : 1;
}
