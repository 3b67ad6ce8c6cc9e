#include "render/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Overlapping triangles at several depths, drawn whole or in bands of rows (a band's bounds on
// a triangle's rows, between them, and outside the picture), into a fresh raster or into one that
// held a larger picture before: the same pixels every time.
TEST(TRaster, BandsOfRowsAndAReusedRasterDrawTheSamePicture) {
  const std::array<std::array<TScreenVertex, 3>, 3> triangles = {{
      {Vertex(0.3, 0.2, 2, 1, 0, 0), Vertex(9.7, 1.1, 3, 0, 1, 0), Vertex(2.2, 8.9, 1, 0, 0, 1)},
      {Vertex(9.5, 9.6, 1.5, 1, 1, 0), Vertex(0.4, 4.5, 1, 0, 1, 1), Vertex(8.1, 0.3, 4, 1, 0, 1)},
      {Vertex(1, 1, 1.2, 0.5, 0.5, 0.5), Vertex(6, 2, 1.2, 0.5, 0.5, 0.5),
       Vertex(3, 7, 1.2, 0.5, 0.5, 0.5)},
  }};
  const auto draw = [&](TRaster& raster, std::int32_t first, std::int32_t end) {
    for (const auto& t : triangles) raster.DrawTriangle(t[0], t[1], t[2], AsColour, first, end);
  };
  TRaster whole = BlackRaster(10, 10);
  draw(whole, 0, 10);
  // A band's rows alone: bands drawn at once never write the same pixel.
  TRaster band = BlackRaster(10, 10);
  draw(band, 3, 6);
  for (std::int32_t y = 0; y < 10; ++y) {
    const bool inBand = y >= 3 && y < 6;
    for (std::int32_t x = 0; x < 10; ++x) {
      const std::uint8_t black[3] = {0, 0, 0};
      const std::uint8_t* drawn = band.Image().Pixel(x, y);
      const std::uint8_t* expected = inBand ? whole.Image().Pixel(x, y) : black;
      EXPECT_TRUE(std::equal(drawn, drawn + 3, expected)) << x << "," << y;
    }
  }
  for (const std::vector<std::int32_t>& cuts :
       {std::vector{0, 10}, std::vector{0, 5, 10}, std::vector{0, 1, 4, 7, 9, 10},
        std::vector{-3, 2, 3, 20}}) {
    for (bool reused : {false, true}) {
      TRaster banded = BlackRaster(reused ? 17 : 10, reused ? 13 : 10);
      if (reused) {
        draw(banded, 0, 13);
        banded.Reset(10, 10, [](std::int32_t) { return kBlack; });
      }
      for (std::size_t i = 0; i + 1 < cuts.size(); ++i) draw(banded, cuts[i], cuts[i + 1]);
      EXPECT_EQ(banded.Image().rgb, whole.Image().rgb) << cuts.size() << " cuts, " << reused;
    }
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
