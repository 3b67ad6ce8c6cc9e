#include "render/CoilPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "coil/CoilGenerator.h"

namespace coil {
namespace {

struct TRendered {
  TImage image;
  std::int32_t left, right, top, bottom;  // the box of pixels that differ from the background
  int capPixels = 0;                      // amber: red well over blue
  int sidePixels = 0;                     // blue to violet: blue well over red
};

TRendered Render(TCoilSettings settings, std::int32_t sizeCode, std::int32_t w, std::int32_t h) {
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, settings, sizeCode);
  TRendered r{RenderCoilPicture(record->CP, GridSizeForCode(sizeCode), TView{}, w, h), w, -1, h,
              -1};
  for (std::int32_t y = 0; y < h; ++y) {
    // The background is even along each row: its colour at the left edge, which the margin keeps.
    const std::uint8_t* background = r.image.Pixel(0, y);
    for (std::int32_t x = 0; x < w; ++x) {
      const std::uint8_t* p = r.image.Pixel(x, y);
      if (std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) +
              std::abs(p[2] - background[2]) <=
          6) {
        continue;
      }
      r.left = std::min(r.left, x), r.right = std::max(r.right, x);
      r.top = std::min(r.top, y), r.bottom = std::max(r.bottom, y);
      if (p[0] > p[2] + 60) ++r.capPixels;
      if (p[2] > p[0] + 40) ++r.sidePixels;
    }
  }
  return r;
}

TEST(RenderCoilPicture, FitsTheCoilIntoThePictureWithAMargin) {
  for (auto [w, h] : {std::pair{640, 480}, std::pair{200, 400}}) {
    const TRendered r = Render(TCoilSettings{}, 0, w, h);
    ASSERT_EQ(r.image.width, w);
    ASSERT_EQ(r.image.height, h);
    EXPECT_GE(r.left, 0.05 * w);
    EXPECT_LE(r.right, 0.95 * w);
    EXPECT_GE(r.top, 0.05 * h);
    EXPECT_LE(r.bottom, 0.95 * h);
    // It fills the frame on one axis at least.
    const bool fillsWidth = r.right - r.left > 0.8 * w;
    const bool fillsHeight = r.bottom - r.top > 0.8 * h;
    EXPECT_TRUE(fillsWidth || fillsHeight) << w << "x" << h;
  }
}

TEST(RenderCoilPicture, ShowsTheSideAndACapInTheirColoursForBothDirections) {
  for (std::int32_t clockwize : {1, -1}) {
    TCoilSettings settings;
    settings.Clockwize = clockwize;
    settings.WidthBottom = 60;  // a large cap at the upper end
    const TRendered r = Render(settings, 0, 320, 240);
    EXPECT_GT(r.sidePixels, 3000) << clockwize;
    EXPECT_GT(r.capPixels, 100) << clockwize;
  }
}

TEST(RenderCoilPicture, DrawsEveryGridSize) {
  for (std::int32_t code = 0; code <= 6; ++code) {
    const TRendered r = Render(TCoilSettings{}, code, 160, 120);
    EXPECT_GT(r.sidePixels + r.capPixels, 500) << code;
  }
}

}  // namespace
}  // namespace coil
