#include "sculptmap/SculptMapFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "coil/CoilGenerator.h"
#include "coil/CoilParameters.h"

namespace coil {
namespace {

TSculptMapFit FitOf(TCoilSettings settings, std::int32_t sizeCode) {
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, settings, sizeCode);
  return SculptMapFit(record->CP, GridSizeForCode(sizeCode));
}

TEST(SculptMapFit, CountsThePointsBeyondAChannelAndHowFarOnEachAxis) {
  // The fattest coil: its tube reaches (255 + 100) / 2 steps from the axis, 50.5 beyond -127.
  TCoilSettings fat;
  fat.DiameterTop = fat.DiameterBottom = 255;
  fat.WidthTop = fat.WidthBottom = 100;
  const TSculptMapFit fit = FitOf(fat, 0);
  EXPECT_EQ(fit.points, 33 * 33);
  EXPECT_EQ(fit.flattenedPoints, 399);
  EXPECT_NEAR(fit.flattenedBy[0], 50.5, 1e-3);
  // Four half turns in 28 body intervals: no ring lies across the y axis, where y is deepest.
  EXPECT_NEAR(fit.flattenedBy[1], 46.05, 1e-2);
  EXPECT_EQ(fit.flattenedBy[2], 0);
  // The cap centres lie on the helix, inside; the points of the ring's far side do not.
  const TGridSize grid = GridSizeForCode(0);
  EXPECT_FALSE(fit.IsFlattened(0, 0, grid));
  std::int32_t counted = 0;
  for (const bool flattened : fit.flattened) counted += flattened ? 1 : 0;
  EXPECT_EQ(counted, fit.flattenedPoints);

  const TSculptMapFit inside = FitOf(TCoilSettings{}, 0);
  EXPECT_FALSE(inside.Flattens());
}

// The rule that the README gives: a diameter and a width that add up to 254 keep every point of
// every coil, however it turns; one more, and a circle that reaches the far side flattens.
TEST(SculptMapFit, HoldsEveryCoilWhoseDiameterAndWidthAddUpTo254) {
  // Every width on the default grid; on the others, both parities at each end of the range and in
  // its middle, where the rounding of half the tube's extent differs.
  const std::int32_t sampled[] = {0, 1, 2, 3, 64, 65, 126, 127};
  for (std::int32_t width = 0; width <= 127; ++width) {
    for (std::int32_t sizeCode = 0; sizeCode < kSizeCodeCount; ++sizeCode) {
      if (sizeCode != 0 &&
          std::find(std::begin(sampled), std::end(sampled), width) == std::end(sampled)) {
        continue;
      }
      const std::int32_t rows = GridSizeForCode(sizeCode).RowCount;
      for (const std::int32_t halfTurns : {1, 2, MaxHalfTurns(rows)}) {
        TCoilSettings settings;
        settings.TotalCoils = std::min(halfTurns, MaxHalfTurns(rows));
        settings.WidthTop = settings.WidthBottom = width;
        settings.DiameterTop = settings.DiameterBottom = kLargestDiameterPlusWidth - width;
        settings.ZPosTop = 0;
        settings.ZPosBottom = 255;
        EXPECT_FALSE(FitOf(settings, sizeCode).Flattens())
            << "width " << width << ", size " << sizeCode << ", " << halfTurns << " half turns";
        if (width == 0) continue;  // the diameter cannot grow to 255 - 0
        ++settings.DiameterTop;
        ++settings.DiameterBottom;
        if (sizeCode == 0 && halfTurns == 2) {
          EXPECT_TRUE(FitOf(settings, sizeCode).Flattens()) << "width " << width;
        }
      }
    }
  }
}

}  // namespace
}  // namespace coil
