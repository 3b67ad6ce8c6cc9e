// The dialog's live preview, natively: from the coil as the controls show it to the finished frame
// (generate, build the consumers' meshes, render the coil or a level, lay out the map, the status)
// for every size code, at the preview's size at 96, 144 and 192 dpi, with the grid shown (level
// 0) and the viewer's third level (3). Windows' copy to the screen is timed under Wine by
// scripts/preview-timing.sh.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "coil/CoilParameters.h"
#include "ui/CoilPreview.h"
#include "ui/PreviewLayout.h"

namespace {

using namespace coil;

// The preview's client area at 96 dpi beside a dialog of Wine's frame: 298 x 382 pixels; at other
// resolutions scaled from it.
constexpr int kClientWidth = 298, kClientHeight = 382;

void BM_PreviewFrame(benchmark::State& state) {
  const auto code = static_cast<std::int32_t>(state.range(0));
  const int dpi = static_cast<int>(state.range(1));
  const TLevel level = kLevels[state.range(2)].level;
  // The default coil's status lines, in a font of 6 pixels a character at 96 dpi.
  const TPixelRect coil =
      PreviewLayout(
          kClientWidth * dpi / 96, kClientHeight * dpi / 96, dpi,
          PreviewStatus({TCoilSettings{}, code}),
          [dpi](std::u16string_view text) { return 6 * dpi / 96 * static_cast<int>(text.size()); },
          13 * dpi / 96)
          .coil;
  // As the window's: the crossings of the consumers' meshes are looked for on a thread of their
  // own.
  TCoilPreview preview(dpi, TCrossingWait::InBackground);
  TPreviewState shownState;
  shownState.level = level;
  TShownCoil shown{TCoilSettings{}, code};
  shown.settings.TotalCoils = std::min(4, CoilParameter(&TCoilSettings::TotalCoils).Max(code));
  int frame = 0;
  for (auto _ : state) {
    shown.settings.WidthTop = 20 + frame++ % 2;  // a change of a control each frame
    benchmark::DoNotOptimize(
        preview.Draw(shown, shownState, coil.width, coil.height).coil.rgb.data());
  }
}
BENCHMARK(BM_PreviewFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1), {96, 144, 192}, {0, 3}})
    ->ArgNames({"size code", "dpi", "level"})
    ->Unit(benchmark::kMillisecond);

// The window's preview from a change of a control to its status with the figures of the levels
// and the size to advise, which come from a thread of their own: the time that the status of a
// new coil waits for them.
void BM_ChangeToAdvice(benchmark::State& state) {
  TCoilPreview preview(96, TCrossingWait::InBackground);
  const TPreviewState shownState;
  TShownCoil shown{TCoilSettings{}, static_cast<std::int32_t>(state.range(0))};
  shown.settings.TotalCoils =
      std::min(4, CoilParameter(&TCoilSettings::TotalCoils).Max(shown.sizeCode));
  int frame = 0;
  for (auto _ : state) {
    shown.settings.WidthTop = 20 + frame++ % 2;
    preview.Status(shown, shownState);
    while (preview.AnswersPending()) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      preview.Status(shown, shownState);
    }
  }
}
BENCHMARK(BM_ChangeToAdvice)
    ->DenseRange(0, 6, 1)
    ->ArgName("size code")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
