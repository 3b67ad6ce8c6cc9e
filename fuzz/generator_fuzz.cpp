// Fuzz target: GenerateCoil with any size code, any shape (negative and above 6 included), both
// flags and every other parameter anywhere within what the dialog can hand it. It writes the
// record's AR and the used block of CP and nothing else, not a byte beside the record either;
// every coordinate it writes is finite; of the parameters it moves only the two heights, into the
// band that the tube's width leaves.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "coil/CoilGenerator.h"
#include "coil/CoilParameters.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTarget.h"

namespace coil {
namespace {

constexpr std::size_t kGuardBytes = 4096;

// The record with guard bytes on either side, all of it filled with one byte that the input
// chooses; reused by every input, as the record is large.
struct TGuardedRecord {
  std::vector<std::uint8_t> before =
      std::vector<std::uint8_t>(kGuardBytes + sizeof(TSPCtrlState) + kGuardBytes);
  std::vector<std::uint8_t> after = before;

  TSPCtrlState& Record() { return *reinterpret_cast<TSPCtrlState*>(after.data() + kGuardBytes); }

  /// Whether the bytes of the record's copy from `from` up to `to` are as they were.
  bool Unchanged(const void* from, const void* to) const {
    const auto begin = static_cast<const std::uint8_t*>(from) - after.data();
    const auto end = static_cast<const std::uint8_t*>(to) - after.data();
    return std::memcmp(after.data() + begin, before.data() + begin,
                       static_cast<std::size_t>(end - begin)) == 0;
  }
};

TCoilSettings DecodeSettings(FuzzedDataProvider& in, std::int32_t sizeCode) {
  TCoilSettings settings;
  for (const TCoilParameter& parameter : NumberParameters()) {
    settings.*parameter.Integer() =
        in.ConsumeIntegralInRange<std::int32_t>(parameter.min, parameter.Max(sizeCode));
  }
  settings.Clockwize = in.ConsumeBool() ? 1 : -1;
  settings.Shape = in.ConsumeIntegral<std::int32_t>();
  settings.ShapeRotated = in.ConsumeBool();
  settings.ShapeCrystallized = in.ConsumeBool();
  return settings;
}

}  // namespace
}  // namespace coil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coil;
  static const auto guarded = std::make_unique<TGuardedRecord>();
  FuzzedDataProvider in(data, size);
  const std::int32_t sizeCode = in.ConsumeIntegral<std::uint8_t>() < 0xE0
                                    ? in.ConsumeIntegralInRange<std::int32_t>(-1, kSizeCodeCount)
                                    : in.ConsumeIntegral<std::int32_t>();
  const TCoilSettings given = DecodeSettings(in, sizeCode);
  std::memset(guarded->before.data(), in.ConsumeIntegral<std::uint8_t>(), guarded->before.size());
  guarded->after = guarded->before;

  TCoilSettings settings = given;
  GenerateCoil(guarded->Record(), settings, sizeCode);

  TCoilSettings expected = given;
  ClampHeights(expected);
  FUZZ_CHECK(settings == expected);
  FUZZ_CHECK(settings.ZPosTop >= std::min(settings.WidthTop, 255 - settings.WidthTop));
  FUZZ_CHECK(settings.ZPosTop <= 255 - settings.WidthTop);
  FUZZ_CHECK(settings.ZPosBottom >= std::min(settings.WidthBottom, 255 - settings.WidthBottom));
  FUZZ_CHECK(settings.ZPosBottom <= 255 - settings.WidthBottom);

  const TSPCtrlState& record = guarded->Record();
  FUZZ_CHECK(record.AR == sizeCode);
  // Every byte but AR's and the used block's as it was, the guards included.
  const TGridSize grid = GridSizeForCode(sizeCode);
  const std::uint8_t* start = guarded->after.data();
  FUZZ_CHECK(guarded->Unchanged(start, &record.AR));
  FUZZ_CHECK(guarded->Unchanged(&record.Count, &record.CP));
  for (std::int32_t u = 0; u < kGridSide; ++u) {
    const TVector3f* row = record.CP[u];
    const std::int32_t used = u < grid.ProfilePoints ? grid.RowCount : 0;
    for (std::int32_t v = 0; v < used; ++v) {
      for (float c : row[v]) FUZZ_CHECK(std::isfinite(c));
    }
    FUZZ_CHECK(guarded->Unchanged(row + used, row + kGridSide));
  }
  FUZZ_CHECK(guarded->Unchanged(&record.DP, start + guarded->after.size()));
  return 0;
}
