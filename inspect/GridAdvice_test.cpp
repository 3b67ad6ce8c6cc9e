#include "inspect/GridAdvice.h"

#include <gtest/gtest.h>

#include <memory>

#include "testing/inspect/CoilMeshes.h"

namespace coil {
namespace {

double WorstOf(const TCoilSurface& coil, std::int32_t code) {
  return WorstScreenError(*testing_inspect::ConsumerMeshesOf(coil.Settings(), code), coil);
}

// The default coil keeps more of itself at the far levels on a grid of more rows: every size
// that holds its four half turns is measured, and the best of them is advised, with its figures
// and the current size's as LevelFigures gives them.
TEST(AdviseGridSize, OfTheDefaultCoilIsTheBestSizeWhenFarBetter) {
  const TCoilSurface coil(TCoilSettings{}, {});
  const std::optional<TGridAdvice> advice = AdviseGridSize(coil, 0);
  ASSERT_TRUE(advice.has_value());
  const TCoilFigures figures =
      LevelFigures(*testing_inspect::ConsumerMeshesOf(coil.Settings(), 0), coil);
  const double current = WorstScreenError(figures);
  EXPECT_NEAR(advice->currentWorstPixels, current, 1e-9);
  EXPECT_NEAR(advice->worstPixels, WorstOf(coil, advice->sizeCode), 1e-3 * advice->worstPixels);
  EXPECT_LE(advice->worstPixels, 0.75 * current);
  EXPECT_LE(advice->worstPixels, current - 2);
  for (const std::int32_t code : {1, 4, 6}) {
    if (code == advice->sizeCode) continue;
    EXPECT_GT(WorstOf(coil, code), advice->worstPixels) << code;
  }
  // From the current figures, the same advice.
  const std::optional<TGridAdvice> given = AdviseGridSize(coil, 0, figures);
  ASSERT_TRUE(given.has_value());
  EXPECT_EQ(given->sizeCode, advice->sizeCode);
  EXPECT_EQ(given->worstPixels, advice->worstPixels);
  // A code that the generator takes as 0 is 0.
  const std::optional<TGridAdvice> unknown = AdviseGridSize(coil, 42);
  ASSERT_TRUE(unknown.has_value());
  EXPECT_EQ(unknown->sizeCode, advice->sizeCode);
}

// No advice from the best size, nor where no size improves enough on the current one.
TEST(AdviseGridSize, IsNoneWhereNoSizeIsFarBetter) {
  const TCoilSurface coil(TCoilSettings{}, {});
  const std::int32_t best = AdviseGridSize(coil, 0).value().sizeCode;
  EXPECT_FALSE(AdviseGridSize(coil, best).has_value());
}

// Only sizes whose half-turn limit holds the coil's half turns are advised.
TEST(AdviseGridSize, KeepsToSizesThatHoldTheHalfTurns) {
  TCoilSettings settings;
  settings.TotalCoils = 30;  // 16x64 (40), 8x128 (82) and 4x256 (168) hold it
  const TCoilSurface coil(settings, {});
  const std::optional<TGridAdvice> advice = AdviseGridSize(coil, 4);
  ASSERT_TRUE(advice.has_value());
  EXPECT_TRUE(advice->sizeCode == 5 || advice->sizeCode == 6) << advice->sizeCode;
}

}  // namespace
}  // namespace coil
