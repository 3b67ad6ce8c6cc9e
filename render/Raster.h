// TRaster: a depth-buffered picture into which triangles are drawn, each pixel shaded by the
// caller from attributes interpolated with perspective. A raster can be drawn again at another
// size in the same memory, and in bands of rows at once.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

#include "sculptmap/Image.h"

namespace coil {

inline constexpr int kRasterAttributes = 4;
/// How far past its edges, in pixels, a triangle's rows reach.
inline constexpr double kEdgeSlack = 1e-7;
using TAttributes = std::array<float, kRasterAttributes>;

/// A triangle corner on screen: x right and y down in pixels, depth its distance in front of
/// the eye (> 0), and the values that the shader receives, interpolated.
struct TScreenVertex {
  double x;
  double y;
  double depth;
  TAttributes attributes;
};

class TRaster {
 public:
  TRaster() = default;
  /// A picture of width x height pixels, row y filled with `background(y)`, RGB 0..1.
  template <class Background>
  TRaster(std::int32_t width, std::int32_t height, Background background) {
    Reset(width, height, background);
  }

  /// Starts a new picture as the constructor does, in the memory of the last where it fits.
  template <class Background>
  void Reset(std::int32_t width, std::int32_t height, Background background) {
    image_.width = width, image_.height = height;
    image_.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    nearness_.assign(static_cast<std::size_t>(width) * height, 0.0f);
    for (std::int32_t y = 0; y < height; ++y) {
      Store(image_.Pixel(0, y), background(y));
      // Doubling copies: each pass copies all that is filled so far.
      std::uint8_t* row = image_.Pixel(0, y);
      const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
      for (std::size_t filled = 3; filled < rowBytes; filled *= 2) {
        std::memcpy(row + filled, row, std::min(filled, rowBytes - filled));
      }
    }
  }

  /// Draws the triangle, whichever way round it is, where it lies nearer than what is drawn:
  /// each covered pixel centre gets `shade(attributes)`, an RGB colour 0..1. Only rows
  /// firstRow .. endRow - 1 are drawn: calls for bands that do not overlap may run at once.
  template <class Shade>
  void DrawTriangle(const TScreenVertex& a, const TScreenVertex& b, const TScreenVertex& c,
                    Shade shade, std::int32_t firstRow = 0,
                    std::int32_t endRow = std::numeric_limits<std::int32_t>::max());

  const TImage& Image() const { return image_; }

 private:
  /// Stores `rgb`, each channel clamped to 0..1, as the three bytes at `pixel`.
  static void Store(std::uint8_t* pixel, const std::array<float, 3>& rgb) {
    for (int c = 0; c < 3; ++c) {
      pixel[c] = static_cast<std::uint8_t>(std::clamp(rgb[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }

  TImage image_;
  std::vector<float> nearness_;  // 1 / depth of what each pixel shows; 0 where nothing is
};

/// The picture shrunk by `factor` on each side, each pixel the mean of a factor x factor block.
TImage Downsample(const TImage& image, std::int32_t factor);
/// The same, into `shrunk`, in its memory where it fits.
void Downsample(const TImage& image, std::int32_t factor, TImage& shrunk);

template <class Shade>
void TRaster::DrawTriangle(const TScreenVertex& a, const TScreenVertex& b, const TScreenVertex& c,
                           Shade shade, std::int32_t firstRow, std::int32_t endRow) {
  const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (area == 0 || !(a.depth > 0 && b.depth > 0 && c.depth > 0)) return;
  const std::int32_t y0 =
      std::max({0, firstRow, static_cast<std::int32_t>(std::floor(std::min({a.y, b.y, c.y})))});
  const std::int32_t y1 =
      std::min({image_.height - 1, endRow - 1,
                static_cast<std::int32_t>(std::ceil(std::max({a.y, b.y, c.y})))});
  if (y1 < y0) return;
  const std::int32_t xMin =
      std::max(0, static_cast<std::int32_t>(std::floor(std::min({a.x, b.x, c.x}))));
  const std::int32_t xMax =
      std::min(image_.width - 1, static_cast<std::int32_t>(std::ceil(std::max({a.x, b.x, c.x}))));
  // Barycentric weights of a point are affine in it; all three are >= 0 inside.
  const double inv = 1 / area;
  const auto weightA = [&](double px, double py) {
    return ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) * inv;
  };
  const auto weightB = [&](double px, double py) {
    return ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) * inv;
  };
  const double slopeA = (b.y - c.y) * inv, slopeB = (c.y - a.y) * inv;
  // Attributes over depth and 1 / depth are linear on screen; their ratio is the attribute. Along
  // a row, each of them, like the weights, grows by a fixed step from pixel to pixel.
  const double na = 1 / a.depth, nb = 1 / b.depth, nc = 1 / c.depth;
  const double slopeC = -slopeA - slopeB;
  const double nearStep = slopeA * na + slopeB * nb + slopeC * nc;
  std::array<double, kRasterAttributes> overA, overB, overC, step;
  for (int i = 0; i < kRasterAttributes; ++i) {
    overA[i] = na * a.attributes[i], overB[i] = nb * b.attributes[i];
    overC[i] = nc * c.attributes[i];
    step[i] = slopeA * overA[i] + slopeB * overB[i] + slopeC * overC[i];
  }
  // Where along a row each weight crosses 0, from its value at the row's left end: one
  // multiplication by the inverse of its slope.
  const double inverseA = slopeA != 0 ? 1 / slopeA : 0, inverseB = slopeB != 0 ? 1 / slopeB : 0;
  const double inverseC = slopeC != 0 ? 1 / slopeC : 0;
  for (std::int32_t y = y0; y <= y1; ++y) {
    const double py = y + 0.5;
    // The span of the row where each weight is >= 0, found from the weights at its left end and
    // their slopes. It reaches a hair past each edge, so that two triangles that share an edge
    // leave no pixel between them (one drawn twice is turned away by the depth test).
    const double left = xMin + 0.5;
    const double wa0 = weightA(left, py), wb0 = weightB(left, py);
    double lo = left - kEdgeSlack, hi = xMax + 0.5 + kEdgeSlack;
    for (const auto& [w, slope, inverse] :
         {std::tuple{wa0, slopeA, inverseA}, std::tuple{wb0, slopeB, inverseB},
          std::tuple{1 - wa0 - wb0, slopeC, inverseC}}) {
      if (slope > 0) {
        lo = std::max(lo, left - w * inverse - kEdgeSlack);
      } else if (slope < 0) {
        hi = std::min(hi, left - w * inverse + kEdgeSlack);
      } else if (w < 0) {
        hi = lo - 2;  // this row is outside
      }
    }
    // The pixel centres x + 0.5 within lo..hi; lo > 0, so truncation rounds down.
    const std::int32_t xs = static_cast<std::int32_t>(lo + 0.5);
    const std::int32_t xe = std::min(xMax, static_cast<std::int32_t>(hi + 0.5) - 1);
    if (xe < xs) continue;
    // Everything at the span's first pixel, then stepped along it.
    const double offset = xs - xMin;
    const double wa = wa0 + slopeA * offset, wb = wb0 + slopeB * offset;
    const double wc = 1 - wa - wb;
    double nearness = wa * na + wb * nb + wc * nc;
    std::array<double, kRasterAttributes> over;
    for (int i = 0; i < kRasterAttributes; ++i) {
      over[i] = wa * overA[i] + wb * overB[i] + wc * overC[i];
    }
    float* stored = &nearness_[static_cast<std::size_t>(y) * image_.width + xs];
    std::uint8_t* pixel = image_.Pixel(xs, y);
    for (std::int32_t x = xs; x <= xe; ++x, ++stored, pixel += 3) {
      if (nearness > *stored) {
        *stored = static_cast<float>(nearness);
        const double depth = 1 / nearness;
        TAttributes attributes;
        for (int i = 0; i < kRasterAttributes; ++i) {
          attributes[i] = static_cast<float>(over[i] * depth);
        }
        Store(pixel, shade(attributes));
      }
      nearness += nearStep;
      for (int i = 0; i < kRasterAttributes; ++i) over[i] += step[i];
    }
  }
}

}  // namespace coil
