// How long the dialog takes to open: from PluginExec to the first paint of the dialog, its
// controls and the preview, for the real Coil.plg, and where that time goes, by the same steps
// run here one by one from the libraries the module is built from. Each figure is the median of
// CALLS runs. A timed tool run (scripts/wine-run.sh --display coil_open_timing.exe), not a test.
//
//   coil_open_timing.exe [CALLS]     (default 30)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/PluginLibrary_win32.h"
#include "registry/RegistryStore_win32.h"
#include "sculpt/PluginNames.h"
#include "text/WideText_win32.h"
#include "toolkit/CommonControls_win32.h"
#include "toolkit/FormWindow_win32.h"
#include "toolkit/Handles_win32.h"
#include "ui/CoilPreviewWindow_win32.h"
#include "ui/PreviewInput_win32.h"
#include "ui/PreviewState.h"
#include "ui/uCoilDlg.h"

namespace {

double Now() {
  static const double perMs = [] {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart / 1000.0;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart / perMs;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// One opening of the dialog, as the thread's hooks see it.
struct TOpening {
  double start = 0;
  std::vector<std::pair<std::wstring, double>> created;  // each window's class, when it was made
  HWND dialog = nullptr, preview = nullptr;              // as they were made
  double previewPaint = -1;  // its first WM_PAINT taken (the dialog's are sent: it paints at once)
  double painted = -1;       // every window painted
};
TOpening* opening = nullptr;

// The hooks see every window and message of the opening, so they do as little as they can: the
// windows are known from their creation, and one look at the queue tells whether any is unpainted.
LRESULT CALLBACK Creations(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && opening) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    opening->created.emplace_back(name, Now() - opening->start);
    if (std::wcscmp(name, coil::kFormWindowClass) == 0) opening->dialog = window;
    if (std::wcscmp(name, coil::kPreviewClassName) == 0) opening->preview = window;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Each message taken: once no window of the thread needs painting, with the dialog and the
// preview shown, the dialog is closed. Every paint taken posts a message behind it, so that the
// check follows each paint.
LRESULT CALLBACK Messages(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE && opening && opening->painted < 0 &&
      opening->dialog) {
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    if (message->message == WM_PAINT) {
      PostMessageW(opening->dialog, WM_NULL, 0, 0);
      if (message->hwnd == opening->preview && opening->previewPaint < 0) {
        opening->previewPaint = Now() - opening->start;
      }
    } else if (opening->preview && IsWindowVisible(opening->dialog) &&
               IsWindowVisible(opening->preview) &&
               !(HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT)) {
      opening->painted = Now() - opening->start;
      PostMessageW(opening->dialog, WM_CLOSE, 0, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The steps of an opening, one by one, as the module takes them, with `previewState` as the
// module's.
std::map<std::string, double> Steps(coil::TPreviewState& previewState) {
  std::map<std::string, double> steps;
  double at = Now();
  const auto step = [&](const char* name) {
    const double now = Now();
    steps[name] = now - at;
    at = now;
  };
  coil::TCoilDlg dialog(nullptr, coil::Win32RegistryStore());
  const coil::TCoilPreviewWindow preview(dialog, previewState);
  step("1 dialog's form (module state)");
  dialog.RegLoad();
  step("2 settings from the registry");
  {
    const coil::TCommonControlsScope commonControls;
    step("3 activation context, common controls");
    const coil::TFormWindowClass windowClass;
    step("4 window class");
    coil::TFormWindow window(dialog, GetActiveWindow());
    step("5 windows of the form and its controls");
    window.Show();
    step("6 shown and painted, preview made");
    UpdateWindow(preview.Handle());
    step("7 preview's first frame");
  }
  return steps;
}

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  coil::TPluginLibrary plugin(coil::ProgramFolder() + coil::WideText(coil::kPluginModuleFile));
  const coil::TWindow owner(CreateWindowExW(0, L"STATIC", L"Timing host",
                                            WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 800, 600,
                                            nullptr, nullptr, nullptr, nullptr));
  SetActiveWindow(owner.get());
  auto record = std::make_unique<coil::TSPCtrlState>();
  std::memset(record.get(), 0, sizeof *record);

  coil::THook creations(SetWindowsHookExW(WH_CBT, Creations, nullptr, GetCurrentThreadId()));
  coil::THook messages(SetWindowsHookExW(WH_GETMESSAGE, Messages, nullptr, GetCurrentThreadId()));
  std::vector<double> totals, previewPaints;
  std::vector<std::vector<std::pair<std::wstring, double>>> timelines;
  for (int i = 0; i < calls + 1; ++i) {  // the first call loads what stays: not counted
    // What the last opening uncovered is painted before the clock starts.
    UpdateWindow(owner.get());
    TOpening run;
    opening = &run;
    run.start = Now();
    plugin.Exec(nullptr, *record);
    opening = nullptr;
    if (i == 0 || run.painted < 0) continue;
    totals.push_back(run.painted);
    previewPaints.push_back(run.previewPaint);
    timelines.push_back(run.created);
  }
  messages.reset();
  creations.reset();

  std::printf(
      "Coil.plg, PluginExec to the first paint of the dialog and the preview (median of %d)\n",
      calls);
  std::printf("  %-40s %7.1f ms\n", "preview's paint begins", Median(previewPaints));
  std::printf("  %-40s %7.1f ms\n", "painted", Median(totals));
  // Each window as it was made, in order (every opening makes the same ones).
  for (std::size_t w = 0; w < timelines.front().size(); ++w) {
    std::vector<double> at;
    for (const auto& timeline : timelines) {
      if (w < timeline.size()) at.push_back(timeline[w].second);
    }
    std::printf("  %2zu made: %-32ls %7.1f ms\n", w + 1, timelines.front()[w].first.c_str(),
                Median(at));
  }

  std::map<std::string, std::vector<double>> steps;
  coil::TPreviewState previewState;
  for (int i = 0; i < calls + 1; ++i) {
    const std::map<std::string, double> run = Steps(previewState);
    if (i == 0) continue;
    for (const auto& [name, ms] : run) steps[name].push_back(ms);
  }
  std::printf("the same steps one by one (median of %d)\n", calls);
  for (const auto& [name, times] : steps)
    std::printf("  %-40s %7.1f ms\n", name.c_str(), Median(times));
  return 0;
}
