// The consumers' rules, as the programs that read sculpt maps follow them.
#include "testing/coilgen/SculptConsumer.h"

#include <algorithm>
#include <cmath>

namespace coil {
namespace {

// Pixel (x, y), y counted from the bottom of the picture, decoded.
TPoint Decoded(const TImage& map, std::int32_t x, std::int32_t y) {
  const std::uint8_t* p = map.Pixel(x, map.height - 1 - y);
  return {p[0] / 255.0 - 0.5, p[1] / 255.0 - 0.5, p[2] / 255.0 - 0.5};
}

}  // namespace

TConsumerMesh ViewerMesh(const TImage& map, std::int32_t side) {
  const std::int32_t w = map.width, h = map.height;
  // The vertex budget and its split into rows (S) and columns (T) of quads.
  const std::int32_t budget = std::min(side * side, w * h / 4);
  const float ratio = static_cast<float>(w) / static_cast<float>(h);
  std::int32_t s = std::max(static_cast<std::int32_t>(std::sqrt(budget / ratio)), 4);
  const std::int32_t t = std::max(budget / s, 4);
  s = budget / t;

  TConsumerMesh mesh{t + 1, s + 1, {}};
  for (std::int32_t j = 0; j <= s; ++j) {
    const std::int32_t y = std::min(h * j / s, h - 1);  // the last row clamps
    for (std::int32_t i = 0; i <= t; ++i) {
      std::int32_t x = w * i / t;
      if (x == w) x = 0;                // the last column wraps
      if (j == 0 || j == s) x = w / 2;  // the poles
      mesh.vertices.push_back(Decoded(map, x, y));
    }
  }
  return mesh;
}

TObjMesh ViewerFaces(const TConsumerMesh& mesh) {
  TObjMesh faces;
  for (const TPoint& p : mesh.vertices) {
    faces.vertices.push_back(
        {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
  }
  const auto index = [&](std::int32_t i, std::int32_t j) { return j * mesh.columns + i; };
  for (std::int32_t j = 0; j + 1 < mesh.rows; ++j) {
    for (std::int32_t i = 0; i + 1 < mesh.columns; ++i) {
      faces.faces.push_back({index(i, j), index(i + 1, j), index(i + 1, j + 1), index(i, j + 1)});
    }
  }
  return faces;
}

TConsumerMesh PhysicsMesh(const TImage& map) {
  const std::int32_t w = map.width, h = map.height;
  TConsumerMesh mesh{w / 2 + 1, h / 2 + 1, {}};
  for (std::int32_t j = 0; j < mesh.rows; ++j) {
    const std::int32_t y = std::min(2 * j, h - 1);
    for (std::int32_t i = 0; i < mesh.columns; ++i) {
      // Column 0 is overwritten with the last column.
      const std::int32_t x = i == 0 ? w - 1 : std::min(2 * i, w - 1);
      mesh.vertices.push_back(Decoded(map, x, y));
    }
  }
  return mesh;
}

}  // namespace coil
