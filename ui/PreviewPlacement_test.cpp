#include "ui/PreviewPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace coil {

void PrintTo(const TScreenRect& r, std::ostream* os) {
  *os << '{' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << '}';
}

namespace {

constexpr TScreenRect kScreen{0, 0, 1280, 1024};
constexpr TScreenRect kSmall{0, 0, 1024, 768};

TEST(PreviewPlace, FollowsTheRuleFromFullSizeBesideToNone) {
  const struct {
    const char* what;
    TScreenRect dialog, area;
    int dpi;
    std::optional<TScreenRect> place;
  } cases[] = {
      {"right, full", {400, 300, 746, 688}, kScreen, 96, TScreenRect{746, 300, 1046, 688}},
      {"left, full", {900, 300, 1246, 688}, kScreen, 96, TScreenRect{600, 300, 900, 688}},
      {"right, reduced, 150%", {252, 93, 771, 675}, kSmall, 144, TScreenRect{771, 93, 1024, 675}},
      {"left, reduced", {300, 93, 819, 675}, kSmall, 144, TScreenRect{0, 93, 300, 675}},
      {"right, reduced, 200%",
       {454, 212, 1146, 988},
       {0, 0, 1600, 1200},
       192,
       TScreenRect{1146, 212, 1600, 988}},
      {"right at the smallest width",
       {0, 300, 1120, 688},
       kScreen,
       96,
       TScreenRect{1120, 300, 1280, 688}},
      {"below, reduced height",
       {100, 300, 700, 688},
       {0, 0, 800, 1000},
       96,
       TScreenRect{100, 688, 700, 1000}},
      {"above, as high as the dialog",
       {100, 500, 700, 888},
       {0, 0, 800, 1000},
       96,
       TScreenRect{100, 112, 700, 500}},
      {"beside, cut to a work area lower than the dialog",
       {400, -50, 746, 750},
       {0, 0, 1280, 700},
       96,
       TScreenRect{746, 0, 1046, 700}},
      {"on a second monitor, left",
       {2200, 300, 2546, 688},
       {1280, 0, 2560, 1024},
       96,
       TScreenRect{1900, 300, 2200, 688}},
      {"below, cut to the work area's width",
       {-100, 100, 500, 500},
       {0, 0, 640, 800},
       96,
       TScreenRect{0, 500, 500, 800}},
      {"none: the dialog fills the screen at 200%", {166, 0, 858, 776}, kSmall, 192, std::nullopt},
      {"none: a pixel short of the smallest each way",
       {159, 299, 1121, 725},
       kScreen,
       96,
       std::nullopt},
      {"none: the dialog off the work area", {2000, 300, 2346, 688}, kScreen, 96, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PreviewPlace(c.dialog, c.area, c.dpi), c.place) << c.what;
  }
}

// Wherever the dialog is, at any resolution: the preview never covers it, lies on the work area,
// touches one of the dialog's edges, and is at least the smallest preview.
TEST(PreviewPlace, NeverCoversTheDialogAndStaysOnTheWorkArea) {
  const TScreenRect areas[] = {kScreen, kSmall, {0, 0, 1600, 1200}, {1280, 40, 2560, 1024}};
  for (const TScreenRect& area : areas) {
    for (const int dpi : {96, 120, 144, 192}) {
      const int width = 346 * dpi / 96, height = 388 * dpi / 96;
      for (int x = area.left - width; x <= area.right; x += 37) {
        for (int y = area.top - height; y <= area.bottom; y += 41) {
          const TScreenRect dialog{x, y, x + width, y + height};
          const std::optional<TScreenRect> place = PreviewPlace(dialog, area, dpi);
          if (!place) continue;
          SCOPED_TRACE(testing::PrintToString(dialog) + " at " + std::to_string(dpi));
          EXPECT_FALSE(place->Intersects(dialog));
          EXPECT_TRUE(area.Contains(*place));
          EXPECT_TRUE(place->left == dialog.right || place->right == dialog.left ||
                      place->top == dialog.bottom || place->bottom == dialog.top);
          EXPECT_GE(place->Width(), kPreviewMinDesignWidth * dpi / 96);
          EXPECT_GE(place->Height(), kPreviewMinDesignHeight * dpi / 96);
          EXPECT_LE(place->Width(), std::max(kPreviewDesignWidth * dpi / 96 + 1, width));
        }
      }
    }
  }
}

}  // namespace
}  // namespace coil
