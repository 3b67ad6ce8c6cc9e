// The preview's speed as the user meets it: from a change of a control to the finished frame on
// the screen (generate, render, copy to the window), for every size code, with the preview's
// real window beside the dialog's real window, at the screen's resolution. Prints the mean, the
// 95th percentile, the slowest of each and the share of frames within 16 ms (60 Hz), with LEVEL
// shown (a name of coilgen's --as); then the same for a switch of what is shown, from level to
// level. A timed tool run, not a test.
//
//   coil_preview_timing.exe [FRAMES [LEVEL]]     (default 60 a size code, the grid)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "coil/CoilParameters.h"
#include "sculptmap/MapConsumers.h"
#include "testing/registry/MemoryRegistryStore.h"
#include "toolkit/CommonControls_win32.h"
#include "toolkit/FormWindow_win32.h"
#include "toolkit/Platform_win32.h"
#include "ui/CoilPreview.h"
#include "ui/CoilPreviewWindow_win32.h"
#include "ui/PreviewState.h"
#include "ui/uCoilDlg.h"

namespace {

// Prints the mean, the 95th percentile, the slowest and the share within 16 ms of `times`.
void PrintTimes(int code, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  double total = 0;
  for (const double ms : times) total += ms;
  const auto within = std::upper_bound(times.begin(), times.end(), 16.0) - times.begin();
  const auto count = static_cast<double>(times.size());
  std::printf("%9d  %7.2f  %6.2f  %10.2f  %11.0f%%\n", code, total / count,
              times[(times.size() * 95 - 1) / 100], times.back(), 100.0 * within / count);
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  const std::optional<coil::TLevel> level = coil::LevelNamed(argc > 2 ? argv[2] : "grid");
  if (!level) {
    std::fprintf(stderr, "coil_preview_timing: no level '%s'\n", argv[2]);
    return 2;
  }
  coil::TPreviewState previewState;
  previewState.level = *level;
  const coil::TPlatformScope platform(coil::Win32Platform());
  coil::TMemoryRegistryStore store;
  coil::TCoilDlg dialog(nullptr, store);
  coil::TCoilPreviewWindow preview(dialog, previewState);
  const coil::TCommonControlsScope commonControls;
  const coil::TFormWindowClass windowClass;
  coil::TFormWindow window(dialog, nullptr);
  window.Show();  // and the preview beside it
  if (!preview.Handle()) {
    std::fprintf(stderr, "coil_preview_timing: no preview\n");
    return 1;
  }
  RECT client;
  GetClientRect(preview.Handle(), &client);
  RECT frame;
  GetWindowRect(window.Handle(), &frame);
  std::printf("at %d pixels per inch: dialog %ld x %ld, preview's client area %ld x %ld\n",
              coil::ScreenPixelsPerInch(), frame.right - frame.left, frame.bottom - frame.top,
              client.right, client.bottom);
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const auto timed = [&](auto&& change) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    change();
    UpdateWindow(preview.Handle());  // its frame, painted
    GdiFlush();
    QueryPerformanceCounter(&end);
    return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
  };
  std::printf("%s shown\n", coil::InfoOf(*level).name.data());
  std::printf("size code  mean ms  95%% ms  slowest ms  within 16 ms\n");
  for (int code = 0; code < coil::kSizeCodeCount; ++code) {
    dialog.ComboBox1->SetItemIndex(code);
    dialog.ComboBox1Change(dialog.ComboBox1);
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
      // A change of a control.
      times.push_back(timed([&] { dialog.TrackBar2->SetPosition(20 + i % 2); }));
    }
    PrintTimes(code, times);
  }
  std::printf("a switch from level to level\n");
  std::printf("size code  mean ms  95%% ms  slowest ms  within 16 ms\n");
  for (int code = 0; code < coil::kSizeCodeCount; ++code) {
    dialog.ComboBox1->SetItemIndex(code);
    dialog.ComboBox1Change(dialog.ComboBox1);
    UpdateWindow(preview.Handle());
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
      times.push_back(timed([&] {
        previewState.level = coil::kLevels[(i + 1) % coil::kLevelCount].level;
        InvalidateRect(preview.Handle(), nullptr, FALSE);
      }));
    }
    PrintTimes(code, times);
  }
  return 0;
}
