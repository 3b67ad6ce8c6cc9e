#include "render/CoilPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "coil/CoilGenerator.h"
#include "sculptmap/SculptMap.h"

namespace coil {
namespace {

struct TRendered {
  TImage image;
  std::int32_t left, right, top, bottom;  // the box of pixels that differ from the background
  int capPixels = 0;                      // amber: red well over blue
  int sidePixels = 0;                     // blue to violet: blue well over red
  int markedPixels = 0;                   // red: red well over green and blue
};

TRendered Measured(TImage image);

// The picture, with the points marked for which `mark(u, v)` holds.
TRendered Render(TCoilSettings settings, std::int32_t sizeCode, std::int32_t w, std::int32_t h,
                 bool (*mark)(std::int32_t u, std::int32_t v) = nullptr) {
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, settings, sizeCode);
  const TGridSize grid = GridSizeForCode(sizeCode);
  std::vector<bool> marked;
  for (std::int32_t u = 0; mark && u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) marked.push_back(mark(u, v));
  }
  return Measured(RenderCoilPicture({.points = record->CP,
                                     .grid = grid,
                                     .view = TView{},
                                     .width = w,
                                     .height = h,
                                     .marked = marked}));
}

TRendered Measured(TImage image) {
  const std::int32_t w = image.width, h = image.height;
  TRendered r{std::move(image), w, -1, h, -1};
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
      if (p[0] > p[1] + 90 && p[0] > p[2] + 90) ++r.markedPixels;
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

// The side's pixels in the highest and the lowest tenth of the coil's box, by hue: blue (more
// green than red, the top end's colour) or violet (more red than green, the bottom end's).
struct TEndHues {
  int highBlue = 0, highViolet = 0, lowBlue = 0, lowViolet = 0;
};

TEndHues EndHues(const TRendered& r) {
  TEndHues hues;
  const std::int32_t tenth = (r.bottom - r.top + 1) / 10;
  for (std::int32_t y = r.top; y <= r.bottom; ++y) {
    const bool high = y<r.top + tenth, low = y> r.bottom - tenth;
    if (!high && !low) continue;
    const std::uint8_t* background = r.image.Pixel(0, y);
    for (std::int32_t x = r.left; x <= r.right; ++x) {
      const std::uint8_t* p = r.image.Pixel(x, y);
      if (std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) +
                  std::abs(p[2] - background[2]) <=
              6 ||
          p[0] > p[2] + 60) {
        continue;  // the background, or a cap
      }
      const bool blue = p[1] > p[0] + 20, violet = p[0] > p[1] + 20;
      (high ? hues.highBlue : hues.lowBlue) += blue;
      (high ? hues.highViolet : hues.lowViolet) += violet;
    }
  }
  return hues;
}

// The top end (row 0, low: z rises from the top end to the bottom end by default) is blue, the
// bottom end violet: seen from above, the bottom end is high in the picture.
TEST(RenderCoilPicture, ShadesTheSideFromBlueAtTheTopEndToVioletAtTheBottomEnd) {
  for (std::int32_t clockwize : {1, -1}) {
    TCoilSettings settings;
    settings.Clockwize = clockwize;
    const TEndHues hues = EndHues(Render(settings, 0, 320, 240));
    EXPECT_GT(hues.lowBlue, 100) << clockwize;
    EXPECT_GT(hues.highViolet, 100) << clockwize;
    EXPECT_LT(hues.lowViolet * 10, hues.lowBlue) << clockwize;
    EXPECT_LT(hues.highBlue * 10, hues.highViolet) << clockwize;
  }
}

TEST(RenderCoilPicture, DrawsEveryGridSize) {
  for (std::int32_t code = 0; code <= 6; ++code) {
    const TRendered r = Render(TCoilSettings{}, code, 160, 120);
    EXPECT_GT(r.sidePixels + r.capPixels, 500) << code;
  }
}

TEST(RenderCoilPicture, MarksThePartOfTheCoilAtTheMarkedPoints) {
  const TRendered none = Render(TCoilSettings{}, 0, 320, 240);
  EXPECT_EQ(none.markedPixels, 0);
  // The first half of the coil, caps and all, marked.
  const TRendered half =
      Render(TCoilSettings{}, 0, 320, 240, [](std::int32_t, std::int32_t v) { return v < 17; });
  EXPECT_GT(half.markedPixels, 1000);
  EXPECT_GT(half.sidePixels, 1000);
  EXPECT_EQ(half.image.rgb.size(), none.image.rgb.size());
}

// A tube of no width has no surface: its centre line, the helix, is drawn, fitted as the coil is.
TEST(RenderCoilPicture, DrawsTheCentreLineOfATubeOfNoWidth) {
  TCoilSettings settings;
  settings.WidthTop = settings.WidthBottom = 0;
  settings.TotalCoils = 1;  // half a turn: a curve on every size
  for (const std::int32_t code : {0, 3, 6}) {
    const TRendered line = Render(settings, code, 320, 240);
    EXPECT_GT(line.sidePixels, 300) << code;
    EXPECT_LT(line.sidePixels, 6000) << code;  // a line, not a surface
    EXPECT_TRUE(line.right - line.left > 0.8 * 320 || line.bottom - line.top > 0.8 * 240) << code;
    const TRendered marked =
        Render(settings, code, 320, 240, [](std::int32_t, std::int32_t) { return true; });
    EXPECT_GT(marked.markedPixels, 300) << code;
  }
  // One end of no width is a surface that narrows to a point: no line.
  settings.WidthBottom = 40;
  EXPECT_GT(Render(settings, 0, 320, 240).sidePixels, 3000);
}

// A consumer's mesh stands for the grid: framed on the grid's points, the full detail lies where
// the grid does, shaded smoothly by the viewer's normals (a hexagon's edges rounded off) or, the
// physics shape, faceted; the viewer's sphere is drawn at its size beside the coil's.
TEST(RenderCoilPicture, DrawsAConsumersMeshFramedAsItsGrid) {
  auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  settings.Shape = 4;  // a hexagon
  settings.WidthTop = settings.WidthBottom = 60;
  GenerateCoil(*record, settings, 0);
  const TGridSize grid = GridSizeForCode(0);
  TConsumerMeshes meshes;
  BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, meshes, false);
  const auto picture = [&](const TLevelMesh& level, TSurfaceLook look) {
    return RenderCoilPicture({.points = level.CP(),
                              .grid = level.grid,
                              .view = TView{},
                              .width = 320,
                              .height = 240,
                              .supersampling = 2,
                              .look = look});
  };
  const TRendered coil = Render(settings, 0, 320, 240);
  const TLevelMesh& high = meshes.At(TLevel::High);
  const TRendered smooth = Measured(picture(high, LevelLook(high, record->CP, grid)));
  EXPECT_LE(std::abs(smooth.left - coil.left) + std::abs(smooth.right - coil.right) +
                std::abs(smooth.top - coil.top) + std::abs(smooth.bottom - coil.bottom),
            8);
  EXPECT_GT(smooth.capPixels, coil.capPixels / 2);  // its end rows are the grid's
  TSurfaceLook creased;
  creased.frame = &record->CP;
  creased.frameGrid = grid;
  EXPECT_NE(smooth.image.rgb, picture(high, creased).rgb);
  const TLevelMesh& physics = meshes.At(TLevel::Physics);
  EXPECT_NE(picture(physics, LevelLook(physics, record->CP, grid)).rgb,
            picture(physics, creased).rgb);

  TImage flat(64, 64);
  for (std::uint8_t& channel : flat.rgb) channel = 127;
  BuildConsumerMeshes(flat, record->CP, grid, meshes, false);
  const TLevelMesh& sphere = meshes.At(TLevel::High);
  ASSERT_TRUE(sphere.placeholder);
  const TRendered placeholder = Measured(picture(sphere, LevelLook(sphere, record->CP, grid)));
  EXPECT_GT(placeholder.sidePixels + placeholder.capPixels, 3000);
  EXPECT_LT(placeholder.bottom - placeholder.top, 0.7 * (coil.bottom - coil.top));
}

// The preview's drawer reuses its memory from picture to picture and draws a large one in bands
// on several threads: each picture is the one drawn alone, whatever came before it.
TEST(TCoilPictureDrawer, DrawsEachPictureAsRenderCoilPictureDoesAlone) {
  auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  GenerateCoil(*record, settings, 0);
  const TGridSize grid = GridSizeForCode(0);
  struct TCase {
    TView view;
    std::int32_t width, height, supersampling;
  };
  TCoilPictureDrawer drawer;
  for (const TCase& c : {TCase{TView{}, 640, 480, 2}, TCase{TView{}, 300, 200, 2},
                         TCase{{120, -30, 1.5}, 598, 759, 1}, TCase{{10, 60, 0.5}, 80, 60, 1},
                         TCase{TView{}, 640, 480, 2}}) {
    const TPictureRequest request{.points = record->CP,
                                  .grid = grid,
                                  .view = c.view,
                                  .width = c.width,
                                  .height = c.height,
                                  .supersampling = c.supersampling};
    const TImage alone = RenderCoilPicture(request);
    const TImage& drawn = drawer.Draw(request);
    ASSERT_EQ(drawn.width, c.width);
    ASSERT_EQ(drawn.height, c.height);
    EXPECT_EQ(drawn.rgb, alone.rgb) << c.width << "x" << c.height;
  }
}

// A large picture is drawn in bands of rows, as many as the drawer is given: with any count, and
// with heights that are and are not a multiple of it, the pixels are those of one band.
TEST(TCoilPictureDrawer, DrawsInAnyNumberOfBandsThePixelsOfOne) {
  auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  settings.Shape = 3;
  GenerateCoil(*record, settings, 1);
  const TGridSize grid = GridSizeForCode(1);
  struct TCase {
    std::int32_t width, height, supersampling;  // the samples' rows: a multiple of
  };
  const TCase cases[] = {
      {400, 300, 1},  // 1, 2, 3 and 4
      {320, 313, 1},  // 1 only
      {330, 322, 1},  // 1 and 2
      {333, 303, 1},  // 1 and 3
      {170, 151, 2},  // 1 and 2, supersampled
      {20000, 5, 1},  // 1 only, with fewer rows than some bands
      {20000, 6, 1},  // 1, 2 and 3
  };
  for (const std::int32_t bands : {1, 2, 3, 4}) {
    TCoilPictureDrawer drawer(bands);  // one drawer for every picture, each in the last's memory
    for (const TCase& c : cases) {
      ASSERT_GE(std::int64_t{c.width} * c.height * c.supersampling * c.supersampling,
                kSamplesForBands);
      const TPictureRequest request{.points = record->CP,
                                    .grid = grid,
                                    .view = TView{},
                                    .width = c.width,
                                    .height = c.height,
                                    .supersampling = c.supersampling};
      const TImage oneBand = TCoilPictureDrawer(1).Draw(request);
      const TImage& drawn = drawer.Draw(request);
      ASSERT_EQ(drawn.width, c.width);
      ASSERT_EQ(drawn.height, c.height);
      EXPECT_EQ(drawn.rgb, oneBand.rgb) << bands << " bands, " << c.width << "x" << c.height;
    }
  }
}

}  // namespace
}  // namespace coil
