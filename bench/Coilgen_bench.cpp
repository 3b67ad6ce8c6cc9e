// The cost of coilgen's work: every size x shape x flag combination generated and written as
// PNG and OBJ in one run, and the preview of each grid size.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "coil/CoilGenerator.h"
#include "formats/ObjWriter.h"
#include "formats/PngWriter.h"
#include "outputs/Outputs.h"
#include "render/CoilPicture.h"
#include "sculptmap/SculptMap.h"
#include "testing/coilgen/TestFiles.h"
#include "tools/coilgen/Coilgen.h"

namespace {

using namespace coil;

// The files' folder, removed with them when the program ends.
std::string OutputDir() {
  static const TScratchDir dir;
  return dir.Path();
}

// 7 sizes x 7 shapes x 8 flag combinations (anticlockwise, rotated, crystallized): 392 coils,
// 784 files a run.
void BM_AllCoilsToPngAndObj(benchmark::State& state) {
  auto record = std::make_unique<TSPCtrlState>();
  const std::string dir = OutputDir();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (std::int32_t size = 0; size < 7; ++size) {
      const TGridSize grid = GridSizeForCode(size);
      for (std::int32_t shape = 0; shape < 7; ++shape) {
        for (int flags = 0; flags < 8; ++flags) {
          TCoilSettings settings;
          settings.TotalCoils = std::min(4, MaxHalfTurns(grid.RowCount));
          settings.Shape = shape;
          settings.Clockwize = flags & 1 ? -1 : 1;
          settings.ShapeRotated = flags & 2;
          settings.ShapeCrystallized = flags & 4;
          GenerateCoil(*record, settings, size);
          const std::string name = dir + "/" + std::to_string(size) + "-" + std::to_string(shape) +
                                   "-" + std::to_string(flags);
          const std::vector<std::string> files{EncodePng(SculptMapImage(record->CP, grid)),
                                               FormatObj(record->CP, grid, "bench")};
          bytes += static_cast<std::int64_t>(files[0].size() + files[1].size());
          try {
            WriteOutputs(PlaceOutputs({{"--png", name + ".png"}, {"--obj", name + ".obj"}}), files);
          } catch (const TOutputError& error) {
            state.SkipWithError(error.what());
          }
        }
      }
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_AllCoilsToPngAndObj)->Unit(benchmark::kMillisecond)->UseRealTime();

// The default coil at each size, rendered at the default 640 x 480 (not encoded or written).
void BM_Preview(benchmark::State& state) {
  const auto size = static_cast<std::int32_t>(state.range(0));
  auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  settings.TotalCoils = std::min(4, MaxHalfTurns(GridSizeForCode(size).RowCount));
  GenerateCoil(*record, settings, size);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RenderCoilPicture({.points = record->CP,
                                                .grid = GridSizeForCode(size),
                                                .view = TView{},
                                                .width = 640,
                                                .height = 480}));
  }
}
BENCHMARK(BM_Preview)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The preview as the command makes it: rendered and encoded as PNG.
void BM_PreviewPng(benchmark::State& state) {
  auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  GenerateCoil(*record, settings, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(EncodePng(RenderCoilPicture({.points = record->CP,
                                                          .grid = GridSizeForCode(0),
                                                          .view = TView{},
                                                          .width = 640,
                                                          .height = 480})));
  }
}
BENCHMARK(BM_PreviewPng)->Unit(benchmark::kMillisecond);

// coilgen --check as a run of the command makes it, in the process: the coil generated and
// inspected (the overlaps, the map, the consumers' meshes and their crossings, each level's
// distances and errors, the size to advise), and its lines written; for the default coil, and for
// the largest grids along and around with the most half turns that they hold.
void BM_Check(benchmark::State& state, std::vector<std::string_view> args) {
  args.insert(args.begin(), "--check");
  for (auto _ : state) {
    std::ostringstream out, err;
    benchmark::DoNotOptimize(RunCoilgen(args, out, err));
  }
}
BENCHMARK_CAPTURE(BM_Check, Defaults, {})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, Size4x256HalfTurns168, {"--size", "4x256", "--half-turns", "168"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, Size256x4, {"--size", "256x4"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, Size8x128HalfTurns82, {"--size", "8x128", "--half-turns", "82"})
    ->Unit(benchmark::kMillisecond);
// The thickest tube that runs into itself turn after turn: each level takes its whole work.
BENCHMARK_CAPTURE(BM_Check, Size8x128HalfTurns82Widths127,
                  {"--size", "8x128", "--half-turns", "82", "--width-top", "127", "--width-bottom",
                   "127"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
