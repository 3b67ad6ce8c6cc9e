// Times GenerateCoil for every size code against a store-only baseline that writes the same block
// of CP, in the same order, from precomputed values; prints the ratio of the two per size code.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "coil/CoilGenerator.h"

namespace {

using namespace coil;

std::unique_ptr<TSPCtrlState> record = std::make_unique<TSPCtrlState>();

void BM_GenerateCoil(benchmark::State& state) {
  const auto code = static_cast<std::int32_t>(state.range(0));
  TCoilSettings settings;
  for (auto _ : state) {
    GenerateCoil(*record, settings, code);
    benchmark::ClobberMemory();
  }
}

void BM_StoreOnly(benchmark::State& state) {
  const auto code = static_cast<std::int32_t>(state.range(0));
  const TGridSize g = GridSizeForCode(code);
  TCoilSettings settings;
  auto source = std::make_unique<TSPCtrlState>();
  GenerateCoil(*source, settings, code);
  // The same rows as the generator, in its order: the two top rows, the body, the bottom rows.
  std::vector<int> rows{0, 1};
  for (int v = 2; v <= g.RowCount - 3; ++v) rows.push_back(v);
  rows.push_back(g.RowCount - 1);
  rows.push_back(g.RowCount - 2);
  for (auto _ : state) {
    record->AR = code;
    for (int v : rows) {
      for (int u = 0; u < g.ProfilePoints; ++u) {
        for (int c = 0; c < 3; ++c) record->CP[u][v][c] = source->CP[u][v][c];
      }
    }
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_GenerateCoil)->DenseRange(0, 6);
BENCHMARK(BM_StoreOnly)->DenseRange(0, 6);

// Prints as usual and keeps each run's time per iteration for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    std::printf("\nsize code  GenerateCoil / store-only (target <= 2.0)\n");
    for (int code = 0; code <= 6; ++code) {
      const std::string arg = std::to_string(code);
      const double gen = times_.at(std::string("BM_GenerateCoil/").append(arg));
      const double store = times_.at(std::string("BM_StoreOnly/").append(arg));
      std::printf("%9d  %.2f\n", code, gen / store);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
}
