// The preview's speed as the user meets it: from a change of a control to the finished frame on
// the screen (generate, render, copy to the window), for every size code, with the preview's
// real window beside the dialog's real window, at the screen's resolution. Prints the mean, the
// 95th percentile, the slowest of each and the share of frames within 16 ms (60 Hz); a timed tool
// run, not a test.
//
//   coil_preview_timing.exe [FRAMES]     (default 60 a size code)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "coil/CoilParameters.h"
#include "testing/registry/MemoryRegistryStore.h"
#include "toolkit/CommonControls_win32.h"
#include "toolkit/FormWindow_win32.h"
#include "toolkit/Platform_win32.h"
#include "ui/CoilPreviewWindow_win32.h"
#include "ui/uCoilDlg.h"

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  const coil::TPlatformScope platform(coil::Win32Platform());
  coil::TMemoryRegistryStore store;
  coil::TCoilDlg dialog(nullptr, store);
  coil::TCoilPreviewWindow preview(dialog);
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
  std::printf("size code  mean ms  95%% ms  slowest ms  within 16 ms\n");
  for (int code = 0; code < coil::kSizeCodeCount; ++code) {
    dialog.ComboBox1->SetItemIndex(code);
    dialog.ComboBox1Change(dialog.ComboBox1);
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
      LARGE_INTEGER start, end;
      QueryPerformanceCounter(&start);
      dialog.TrackBar2->SetPosition(20 + i % 2);  // a change of a control
      UpdateWindow(preview.Handle());             // its frame, painted
      GdiFlush();
      QueryPerformanceCounter(&end);
      const double ms = 1000.0 * (end.QuadPart - start.QuadPart) / frequency.QuadPart;
      times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    double total = 0;
    for (const double ms : times) total += ms;
    const auto within = std::upper_bound(times.begin(), times.end(), 16.0) - times.begin();
    std::printf("%9d  %7.2f  %6.2f  %10.2f  %11.0f%%\n", code, total / frames,
                times[(times.size() * 95 - 1) / 100], times.back(), 100.0 * within / frames);
  }
  return 0;
}
