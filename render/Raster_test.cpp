#include "render/Raster.h"

#include <gtest/gtest.h>

namespace coil {
namespace {

const std::array<float, 3> kBlack{0, 0, 0};

TRaster BlackRaster(std::int32_t w, std::int32_t h) {
  return TRaster(w, h, [](std::int32_t) { return kBlack; });
}

// A shader that paints the first three attributes as the colour.
std::array<float, 3> AsColour(const TAttributes& a) {
  return {a[0], a[1], a[2]};
}

TScreenVertex Vertex(double x, double y, double depth, float r, float g, float b) {
  return {x, y, depth, {r, g, b, 0}};
}

TEST(TRaster, TheNearerTriangleShowsWhicheverIsDrawnFirst) {
  for (bool nearFirst : {true, false}) {
    TRaster raster = BlackRaster(8, 8);
    const auto drawNear = [&] {
      raster.DrawTriangle(Vertex(0, 0, 1, 1, 0, 0), Vertex(8, 0, 1, 1, 0, 0),
                          Vertex(0, 8, 1, 1, 0, 0), AsColour);
    };
    const auto drawFar = [&] {
      raster.DrawTriangle(Vertex(0, 0, 2, 0, 1, 0), Vertex(8, 0, 2, 0, 1, 0),
                          Vertex(8, 8, 2, 0, 1, 0), AsColour);
    };
    if (nearFirst) {
      drawNear();
      drawFar();
    } else {
      drawFar();
      drawNear();
    }
    const std::uint8_t* both = raster.Image().Pixel(3, 1);  // covered by both
    EXPECT_EQ(both[0], 255) << nearFirst;
    EXPECT_EQ(both[1], 0) << nearFirst;
    EXPECT_EQ(raster.Image().Pixel(7, 5)[1], 255) << nearFirst;  // far one alone
    EXPECT_EQ(raster.Image().Pixel(1, 7)[0], 0) << nearFirst;    // neither
  }
}

TEST(TRaster, DrawsTrianglesEitherWayRoundAndOnlyOverTheirPixelCentres) {
  for (bool reversed : {false, true}) {
    TRaster raster = BlackRaster(4, 4);
    TScreenVertex a = Vertex(0, 0, 1, 1, 1, 1), b = Vertex(4.2, 0, 1, 1, 1, 1),
                  c = Vertex(0, 4.2, 1, 1, 1, 1);
    if (reversed) std::swap(b, c);
    raster.DrawTriangle(a, b, c, AsColour);
    for (std::int32_t y = 0; y < 4; ++y) {
      for (std::int32_t x = 0; x < 4; ++x) {
        const bool inside = x + y + 1 < 4.2;  // pixel centre (x + 0.5, y + 0.5) under the edge
        EXPECT_EQ(raster.Image().Pixel(x, y)[0], inside ? 255 : 0) << x << "," << y;
      }
    }
  }
}

TEST(TRaster, InterpolatesAttributesWithPerspective) {
  // Along an edge from depth 1 to depth 3, the middle of the screen lies a quarter of the way
  // along the edge in space.
  TRaster raster = BlackRaster(2, 101);
  raster.DrawTriangle(Vertex(-10, 0, 1, 0, 0, 0), Vertex(10, 0, 1, 0, 0, 0),
                      Vertex(0, 101, 3, 1, 1, 1), AsColour);
  EXPECT_NEAR(raster.Image().Pixel(0, 50)[0], 0.25 * 255, 1.5);
}

TEST(Downsample, AveragesEachBlock) {
  TImage image(4, 2);
  const std::uint8_t values[] = {0, 10, 20, 30, 40, 50, 60, 71};
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) {
      for (int c = 0; c < 3; ++c) image.Pixel(x, y)[c] = values[y * 4 + x];
    }
  }
  const TImage small = Downsample(image, 2);
  ASSERT_EQ(small.width, 2);
  ASSERT_EQ(small.height, 1);
  EXPECT_EQ(small.Pixel(0, 0)[0], 25);  // (0 + 10 + 40 + 50) / 4
  EXPECT_EQ(small.Pixel(1, 0)[2], 45);  // (20 + 30 + 60 + 71) / 4 = 45.25
}

}  // namespace
}  // namespace coil
