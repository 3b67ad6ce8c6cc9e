// The soak run: many PluginExec calls in one host process, alternating OK and the close box, each
// checked; then what is left: windows of the host's thread, GDI and USER objects, kernel handles
// and private memory, against their level after the first call.
//
//   coil_soak.exe [CALLS]     (default 1000)
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/DialogRobot_win32.h"
#include "host/PluginLibrary_win32.h"

namespace {

// Runs the plugin's Exec repeatedly in one process and one thread, reusing a single record, with a
// fresh robot for each call to answer the dialog. Each outcome is checked against the button that
// was pressed. Resource levels are taken once after the first call and once after the loop, then
// printed side by side for a person to compare. They don't affect the exit code, which depends on
// failed calls alone.
struct TLevels {
  int windows;
  DWORD gdiObjects, userObjects, handles;
  SIZE_T privateBytes;
};

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  // TRUE keeps the enumeration going; FALSE would end the count at the first window.
  return TRUE;
}

TLevels Measure() {
  TLevels levels{};
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&levels.windows));
  levels.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  levels.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  GetProcessHandleCount(GetCurrentProcess(), &levels.handles);
  // PrivateUsage exists only in the EX structure, so its size is passed and its pointer cast to
  // the base type.
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                       sizeof memory);
  levels.privateBytes = memory.PrivateUsage;
  return levels;
}

void Print(const char* when, const TLevels& l) {
  std::printf("%-12s windows %3d  GDI %5lu  USER %5lu  handles %5lu  private %8zu KiB\n", when,
              l.windows, l.gdiObjects, l.userObjects, l.handles, l.privateBytes / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::atoi(argv[1]) : 1000;
  coil::TPluginLibrary plugin(coil::ProgramFolder() + L"Coil.plg");
  HWND owner = CreateWindowExW(0, L"STATIC", L"Soak host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                               50, 600, 400, nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(owner);
  auto record = std::make_unique<coil::TSPCtrlState>();
  std::memset(record.get(), 0, sizeof *record);
  auto before = std::make_unique<coil::TSPCtrlState>();

  TLevels first{};
  int failures = 0;
  const ULONGLONG start = GetTickCount64();
  for (int i = 0; i < calls; ++i) {
    const bool ok = i % 2 == 0;
    // As 2 and 7 share no factor, 14 calls pair each AR from 0 to 6 with both endings: AR 0 gets
    // OK at call 0 and the close box at call 7.
    record->AR = i % 7;
    // Copied after AR is set, so the copy is exactly what Exec receives.
    std::memcpy(before.get(), record.get(), sizeof *record);
    coil::TExecOutcome outcome;
    {
      coil::TDialogRobot robot(GetCurrentThreadId(), ok ? coil::PressOk : coil::CloseByCloseBox);
      outcome = plugin.Exec(nullptr, *record);
    }
    // OK must keep AR; the close box must leave every byte of the record as it was.
    const bool good = !outcome.raised && outcome.confirmed == ok &&
                      (ok ? record->AR == i % 7
                          : std::memcmp(before.get(), record.get(), sizeof *record) == 0);
    if (!good) {
      ++failures;
      std::printf("call %d (%s) failed\n", i, ok ? "OK" : "close");
    }
    // What the first call sets up once is in the baseline and doesn't show as growth.
    if (i == 0) first = Measure();
  }
  const ULONGLONG elapsed = GetTickCount64() - start;
  DestroyWindow(owner);
  const TLevels last = Measure();

  std::printf("%d calls in %.1f s (%.1f ms a call), %d failed\n", calls, elapsed / 1000.0,
              static_cast<double>(elapsed) / calls, failures);
  Print("first call", first);
  Print("at the end", last);
  std::printf("(the owner window is gone at the end; GetGuiResources is a stub under Wine)\n");
  return failures == 0 ? 0 : 1;
}
