// Times what the preview computes after every change of the coil: the coil's own surface, the
// figures of the current size's levels and the grid size advice, for the default coil and the
// largest ones.
#include <benchmark/benchmark.h>

#include <memory>

#include "coil/CoilGenerator.h"
#include "inspect/GridAdvice.h"
#include "inspect/LevelError.h"
#include "sculptmap/SculptMap.h"

namespace {

using namespace coil;

struct TBenchCoil {
  const char* name;
  std::int32_t sizeCode;
  std::int32_t halfTurns;
  std::int32_t widthTop;
};

// coilgen's defaults, and --size 4x256 --half-turns 168, --size 256x4 (one half turn, its limit),
// --size 8x128 --half-turns 82 --width-top 127.
const TBenchCoil kCoils[] = {
    {"default", 0, 4, 20},
    {"4x256/168", 6, 168, 20},
    {"256x4", 3, 1, 20},
    {"8x128/82/width127", 5, 82, 127},
};

TCoilSettings SettingsOf(const TBenchCoil& c) {
  TCoilSettings settings;
  settings.TotalCoils = c.halfTurns;
  settings.WidthTop = c.widthTop;
  return settings;
}

// The current size's consumer meshes, as the preview has them already.
std::unique_ptr<TConsumerMeshes> MeshesOf(const TBenchCoil& c) {
  auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings = SettingsOf(c);
  GenerateCoil(*record, settings, c.sizeCode);
  const TGridSize grid = GridSizeForCode(c.sizeCode);
  auto meshes = std::make_unique<TConsumerMeshes>();
  BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, *meshes, false);
  return meshes;
}

void BM_CoilSurface(benchmark::State& state, const TBenchCoil& c) {
  const TCoilSettings settings = SettingsOf(c);
  for (auto _ : state) benchmark::DoNotOptimize(TCoilSurface(settings, {}));
}

void BM_LevelFigures(benchmark::State& state, const TBenchCoil& c) {
  const auto meshes = MeshesOf(c);
  const TCoilSurface coil(SettingsOf(c), {});
  for (auto _ : state) benchmark::DoNotOptimize(LevelFigures(*meshes, coil));
}

void BM_AdviseGridSize(benchmark::State& state, const TBenchCoil& c) {
  const auto meshes = MeshesOf(c);
  const TCoilSurface coil(SettingsOf(c), {});
  const TCoilFigures figures = LevelFigures(*meshes, coil);
  for (auto _ : state) benchmark::DoNotOptimize(AdviseGridSize(coil, c.sizeCode, figures));
}

// All of it from the settings: the surface, the figures and the advice.
void BM_FiguresAndAdvice(benchmark::State& state, const TBenchCoil& c) {
  const auto meshes = MeshesOf(c);
  const TCoilSettings settings = SettingsOf(c);
  for (auto _ : state) {
    const TCoilSurface coil(settings, {});
    const TCoilFigures figures = LevelFigures(*meshes, coil);
    benchmark::DoNotOptimize(AdviseGridSize(coil, c.sizeCode, figures));
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const TBenchCoil& c : kCoils) {
    const std::string name = c.name;
    benchmark::RegisterBenchmark(("BM_CoilSurface/" + name).c_str(), BM_CoilSurface, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LevelFigures/" + name).c_str(), BM_LevelFigures, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_AdviseGridSize/" + name).c_str(), BM_AdviseGridSize, c)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_FiguresAndAdvice/" + name).c_str(), BM_FiguresAndAdvice, c)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
