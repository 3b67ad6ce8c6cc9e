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

// The mesh's vertices, without faces.
TObjMesh Vertices(const TConsumerMesh& mesh) {
  TObjMesh faces;
  for (const TPoint& p : mesh.vertices) {
    faces.vertices.push_back(
        {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
  }
  return faces;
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
  TObjMesh faces = Vertices(mesh);
  const auto index = [&](std::int32_t i, std::int32_t j) { return j * mesh.columns + i; };
  for (std::int32_t j = 0; j + 1 < mesh.rows; ++j) {
    for (std::int32_t i = 0; i + 1 < mesh.columns; ++i) {
      faces.faces.push_back({index(i, j), index(i + 1, j), index(i + 1, j + 1), index(i, j + 1)});
    }
  }
  return faces;
}

TConsumerMesh PhysicsMesh(const TImage& map, std::int32_t side) {
  // A large image is halved on both sides, keeping pixel floor(k s + 0.5), the nearest one, of
  // each s x s block: (w, h) is the reduced image, its pixel (x, y) the map's (x sx, y sy).
  std::int32_t w = map.width, h = map.height;
  while (w * h > 4 * side * side) w >>= 1, h >>= 1;
  const std::int32_t sx = map.width / w, sy = map.height / h;
  const auto reduced = [&](std::int32_t x, std::int32_t y) {
    const std::uint8_t* p = map.Pixel(static_cast<std::int32_t>(std::floor(x * sx + 0.5)),
                                      static_cast<std::int32_t>(std::floor(y * sy + 0.5)));
    return TPoint{p[0] / 255.0 - 0.5, p[1] / 255.0 - 0.5, p[2] / 255.0 - 0.5};
  };
  // Then every second pixel while more than side x side are left (an image that was never
  // larger takes every pixel), and one more column and row from the last ones: rows counted
  // from the top.
  const std::int32_t stride = w * h > side * side ? 2 : 1;
  w /= stride, h /= stride;
  std::vector<std::vector<TPoint>> rows;
  for (std::int32_t y = 0; y <= h; ++y) {
    std::vector<TPoint>& row = rows.emplace_back();
    for (std::int32_t x = 0; x <= w; ++x) {
      row.push_back(
          reduced(x < w ? stride * x : stride * x - 1, y < h ? stride * y : stride * y - 1));
    }
  }

  // Stitched as a sphere: with an odd number of rows, the ring closed by its last column put in
  // place of the first, and the first and last rows pinched to their middle points (those of the
  // columns read); with an even number, the first column put after the last, and a row of the
  // pole added beyond each end.
  const std::size_t read = rows[0].size();
  const bool oddRows = rows.size() % 2 == 1;
  for (std::vector<TPoint>& row : rows) {
    if (oddRows) {
      row[0] = row[read - 1];
    } else {
      row.push_back(row[0]);
    }
  }
  const TPoint top = rows.front()[read / 2], bottom = rows.back()[read / 2];
  if (oddRows) {
    std::fill(rows.front().begin(), rows.front().end(), top);
    std::fill(rows.back().begin(), rows.back().end(), bottom);
  } else {
    rows.insert(rows.begin(), std::vector<TPoint>(rows[0].size(), top));
    rows.push_back(std::vector<TPoint>(rows[0].size(), bottom));
  }

  TConsumerMesh mesh{
      static_cast<std::int32_t>(rows[0].size()), static_cast<std::int32_t>(rows.size()), {}};
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    mesh.vertices.insert(mesh.vertices.end(), row->begin(), row->end());
  }
  return mesh;
}

TObjMesh PhysicsFaces(const TConsumerMesh& mesh) {
  TObjMesh faces = Vertices(mesh);
  const auto index = [&](std::int32_t i, std::int32_t j) { return j * mesh.columns + i; };
  // The mesher's cell, rows from the top: p1 p2 above p3 p4, cut into p1 p3 p4 and p1 p4 p2.
  for (std::int32_t j = 0; j + 1 < mesh.rows; ++j) {
    for (std::int32_t i = 0; i + 1 < mesh.columns; ++i) {
      const int p1 = index(i, j + 1), p2 = index(i + 1, j + 1), p3 = index(i, j),
                p4 = index(i + 1, j);
      faces.faces.push_back({p1, p3, p4});
      faces.faces.push_back({p1, p4, p2});
    }
  }
  return faces;
}

}  // namespace coil
