/*
 * Checks the text fields and arrow steps behind the preview's prim size and volume detail. Each
 * table pairs an input with the value it must give, and std::nullopt marks text that must be
 * refused. The locale's decimal separator is set by a scope object at the start of a test that
 * reads or writes numbers, so the results do not hang on the machine's own locale.
 */
#include "ui/PreviewSettings.h"

#include <gtest/gtest.h>

#include "inspect/ViewDistance.h"
#include "toolkit/Locale.h"

namespace coil {
namespace {

TEST(PreviewSettings, ThePrimsSizeReadsAsOneSizeOrThreeSides) {
  const TDecimalSeparatorScope comma(u',');
  const struct {
    std::u16string_view text;
    std::optional<TPrimScale> prim;
  } cases[] = {
      {u"1", TPrimScale{1, 1, 1}},
      {u" 2,5 ", TPrimScale{2.5, 2.5, 2.5}},
      {u"0,5 x 0,5 x 2", TPrimScale{0.5, 0.5, 2}},
      {u"0.5X0.5\u00D72", TPrimScale{0.5, 0.5, 2}},  // a point too, and the other signs
      {u",25 x 3. x 256", TPrimScale{0.25, 3, 256}},
      {u"0,01", TPrimScale{0.01, 0.01, 0.01}},
      {u"", std::nullopt},
      {u"x", std::nullopt},
      {u"1 x 2", std::nullopt},          // two sides
      {u"1 x 2 x 3 x 4", std::nullopt},  // four
      {u"1 x  x 3", std::nullopt},
      {u"0", std::nullopt},      // no size
      {u"0,009", std::nullopt},  // under a centimetre
      {u"256,5", std::nullopt},  // over the largest
      {u"-1", std::nullopt},
      {u"1e2", std::nullopt},
      {u"1,2,3", std::nullopt},  // the separator twice
      {u"1 2", std::nullopt},
      {u"\u0661", std::nullopt},  // digits of another script
      {u"1000000000000000000000000000000", std::nullopt},
  };
  for (const auto& c : cases) {
    // The narrowed copy of the text only labels a failure; the comparison uses the original.
    EXPECT_EQ(PrimSizeOfText(c.text), c.prim) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(PreviewSettings, ThePrimsSizeShowsInTheFewestDigitsWithTheLocalesSeparator) {
  const TDecimalSeparatorScope comma(u',');
  EXPECT_EQ(PrimSizeText({1, 1, 1}), u"1");
  EXPECT_EQ(PrimSizeText({0.5, 0.5, 2}), u"0,5 x 0,5 x 2");
  EXPECT_EQ(PrimSizeText({0.375, 12.5, 0.01}), u"0,375 x 12,5 x 0,01");
  // What a field shows reads back as the size it shows.
  for (const TPrimScale prim : {TPrimScale{0.1, 0.2, 0.3}, TPrimScale{1.0 / 3, 2, 2}}) {
    // A third is written with 16 decimals, 18 characters in all, which still fits the 24 that the
    // reader accepts.
    EXPECT_EQ(PrimSizeOfText(PrimSizeText(prim)), prim);
  }
  // This scope takes over while the comma's is still alive, so the same kind of size now shows
  // with a point.
  const TDecimalSeparatorScope point(u'.');
  EXPECT_EQ(PrimSizeText({2.5, 2.5, 2.5}), u"2.5");
}

// The arrows step the largest side through the series and keep the prim's proportions.
TEST(PreviewSettings, TheArrowsStepThePrimsLargestSideThroughTheSeries) {
  const struct {
    TPrimScale from;
    int steps;
    TPrimScale to;
  } cases[] = {
      {{1, 1, 1}, 1, {1.25, 1.25, 1.25}},
      {{1, 1, 1}, -1, {0.8, 0.8, 0.8}},
      {{1, 1, 1}, 4, {2.5, 2.5, 2.5}},
      {{8, 8, 8}, 1, {10, 10, 10}},
      {{1.1, 1.1, 1.1}, 1, {1.25, 1.25, 1.25}},  // off the series: to its next size
      {{1.1, 1.1, 1.1}, -1, {1, 1, 1}},
      {{0.5, 0.5, 2}, 1, {0.625, 0.625, 2.5}},
      {{0.5, 0.25, 2}, -1, {0.375, 0.188, 1.5}},  // three figures
      {{0.01, 0.01, 0.01}, -1, {0.01, 0.01, 0.01}},
      {{200, 200, 200}, 3, {256, 256, 256}},
      {{256, 1, 1}, 1, {256, 1, 1}},
      {{0.02, 0.01, 0.01}, -3, {0.01, 0.01, 0.01}},  // no side under a centimetre
      {{0, 1, 1}, 1, {1, 1, 1}},                     // no prim: the first one
  };
  // In the row from 0.5, 0.25, 2 the largest side goes from 2 to 1.5, so 0.25 becomes 0.1875 and
  // rounds to 0.188. In the row from 0.02 three steps pass 0.015 and 0.0125 to 0.01; the other
  // sides would halve to 0.005 and are held at 0.01.
  for (const auto& c : cases) {
    const TPrimScale to = SteppedPrim(c.from, c.steps);
    // The tolerance is far below the three-figure rounding, so a wrong step or a missing rounding
    // still fails.
    EXPECT_NEAR(to.x, c.to.x, 1e-12) << c.from.x << " by " << c.steps;
    EXPECT_NEAR(to.y, c.to.y, 1e-12) << c.from.y << " by " << c.steps;
    EXPECT_NEAR(to.z, c.to.z, 1e-12) << c.from.z << " by " << c.steps;
  }
}

TEST(PreviewSettings, TheDetailReadsShowsAndStepsByHalvesInTheViewersRange) {
  const TDecimalSeparatorScope comma(u',');
  EXPECT_EQ(DetailOfText(u"1,5"), 1.5);
  EXPECT_EQ(DetailOfText(u"0.5"), kLeastVolumeDetail);
  EXPECT_EQ(DetailOfText(u" 8 "), kMostVolumeDetail);
  EXPECT_EQ(DetailOfText(u"1,25"), 1.25);
  // The first two lie just outside the range of 0.5 to 8; the rest are not one number.
  for (const std::u16string_view refused : {u"0,4", u"8,5", u"", u"1 x 1 x 1", u"one"}) {
    EXPECT_EQ(DetailOfText(refused), std::nullopt);
  }
  EXPECT_EQ(DetailText(1), u"1");
  EXPECT_EQ(DetailText(1.25), u"1,25");
  EXPECT_EQ(SteppedDetail(1, 1), 1.5);
  // A value between halves goes to the nearest half in the step's direction, not by a full 0.5:
  // 1.25 gives 1.5 up and 1 down.
  EXPECT_EQ(SteppedDetail(1.25, 1), 1.5);
  EXPECT_EQ(SteppedDetail(1.25, -1), 1);
  // The steps run on to -0.5 and only the final result is clamped, to 0.5.
  EXPECT_EQ(SteppedDetail(1, -3), 0.5);
  EXPECT_EQ(SteppedDetail(7.5, 5), 8);
  // The count of steps is capped at 100, so a huge one ends quickly and still reaches the top of
  // the range.
  EXPECT_EQ(SteppedDetail(2, 1000000), 8);
}

}  // namespace
}  // namespace coil
