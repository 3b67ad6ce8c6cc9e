// The consumers' meshes of a sculpt map of stitching type sphere, without the invert or mirror
// flag, as their public sources build them.
//
// The viewer: at side L it has a budget of min(L^2, W H / 4) vertices, split into S rows and T
// columns of quads as near the map's shape as whole numbers allow (at least 4 each), and reads
// vertex column i of row j from pixel (i / T W, j / S H), the fractions taken in single precision
// and truncated, counting rows from the bottom. Column W is column 0 again; every vertex of the
// first and the last row reads the middle pixel of its row (the poles), the last row from row
// H - 1. Each quad is cut along its diagonal from the lower left to the upper right. Above the
// lowest level, a mesh whose area lies outside 0.002 .. 384 is replaced by a sphere of radius 0.3,
// its rows running around the sphere and its columns from pole to pole. The normals are sums of
// the faces' cross products: each corner takes its faces', the upper right corner of a quad once
// more from each of its two triangles; then every vertex of a pole row takes the sum of that
// row's, and the first and the last column of each row the sum of the two.
//
// The physics mesher at side L: a map of more than 4 L^2 pixels is halved on both sides until it
// is not, keeping each block's first pixel; one of more than L^2 pixels is then read at every
// second pixel, with one more column and row from the last ones; rows are counted from the top.
// With an odd number of rows the first column becomes the last, with an even number the first is
// put after the last; a sphere's first and last rows become their middle points (with an even
// number, rows of them are added beyond the ends). Each quad is cut along its other diagonal.
#include "sculptmap/MapConsumers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "coil/GridMesh.h"
#include "coil/Vector.h"
#include "sculptmap/SculptMap.h"
#include "sculptmap/SculptMapFit.h"

namespace coil {
namespace {

// A point of a grid of `rows` rows: index u * rows + v.
std::size_t At(std::int32_t u, std::int32_t v, std::int32_t rows) {
  return static_cast<std::size_t>(u) * rows + v;
}

TIntPoint PixelFromBottom(const TImage& map, std::int32_t x, std::int32_t y) {
  const std::uint8_t* p = map.Pixel(x, map.height - 1 - y);
  return {p[0], p[1], p[2]};
}

// A coordinate of the map's units, p / 255 - 0.5, in the grid's.
float GridUnits(double mapUnits) {
  return static_cast<float>((255.0 * (mapUnits + 0.5) - 127.0) / 127.0);
}

TVec Decoded(const TIntPoint& p) {
  return {p[0] / 255.0 - 0.5, p[1] / 255.0 - 0.5, p[2] / 255.0 - 0.5};
}

// Faces that reach through each other by no more than a channel's step cross only by the map's
// rounding: a strip of faces a pixel thin (a tube's ring of as many points as pixels around)
// twists through itself wherever its points round the other way.
constexpr double kCrossingDepth = 1.0;

bool Fits(std::int32_t columns, std::int32_t rows) {
  return columns >= 2 && rows >= 2 && columns <= kGridSide && rows <= kGridSide;
}

// The viewer's split of its vertex budget into rows (s) and columns (t) of quads.
void ViewerQuads(std::int32_t width, std::int32_t height, std::int32_t side, std::int32_t& s,
                 std::int32_t& t) {
  const auto lod = static_cast<std::int32_t>(std::pow(static_cast<double>(side), 2.0));
  const std::int32_t map = width * height / 4;
  const std::int32_t vertices = map > 0 ? std::min(lod, map) : lod;
  const float ratio =
      width == 0 || height == 0 ? 1.0f : static_cast<float>(width) / static_cast<float>(height);
  s = static_cast<std::int32_t>(std::sqrt(static_cast<float>(vertices) / ratio));
  s = std::max(s, 4);
  t = std::max(vertices / s, 4);
  s = vertices / t;
}

// The pixel that the viewer reads for vertex `i` of `count` - 1 quads along a side of `pixels`.
std::int32_t ViewerPixel(std::int32_t i, std::int32_t count, std::int32_t pixels) {
  const float fraction = static_cast<float>(i) / static_cast<float>(count - 1);
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(fraction * static_cast<float>(pixels)));
}

// The viewer's sphere in place of a mesh of `grid`'s size, in the map's units.
TVec PlaceholderPoint(std::int32_t u, std::int32_t v, const TGridSize& grid) {
  const double around =
      static_cast<double>(static_cast<float>(v) / static_cast<float>(grid.RowCount - 1));
  const double down =
      static_cast<double>(static_cast<float>(u) / static_cast<float>(grid.ProfilePoints - 1));
  const double pi = std::numbers::pi;
  return {std::sin(pi * down) * std::cos(2 * pi * around) * kPlaceholderRadius,
          std::sin(pi * down) * std::sin(2 * pi * around) * kPlaceholderRadius,
          std::cos(pi * down) * kPlaceholderRadius};
}

// The viewer's triangles of a grid: lower left, upper right, upper left; lower left, lower right,
// upper right.
void ViewerFaces(TLevelMesh& mesh) {
  const std::int32_t rows = mesh.grid.RowCount;
  mesh.faces.clear();
  for (std::int32_t v = 0; v + 1 < rows; ++v) {
    for (std::int32_t u = 0; u + 1 < mesh.grid.ProfilePoints; ++u) {
      const auto bl = static_cast<std::uint32_t>(At(u, v, rows));
      const auto br = static_cast<std::uint32_t>(At(u + 1, v, rows));
      const auto tl = static_cast<std::uint32_t>(At(u, v + 1, rows));
      const auto tr = static_cast<std::uint32_t>(At(u + 1, v + 1, rows));
      mesh.faces.push_back({bl, tr, tl});
      mesh.faces.push_back({bl, br, tr});
    }
  }
}

// The viewer's normals of the mesh's faces over `positions`.
void ViewerNormals(TLevelMesh& mesh, const std::vector<TVec>& positions) {
  const std::int32_t columns = mesh.grid.ProfilePoints, rows = mesh.grid.RowCount;
  std::vector<TVec> sum(positions.size(), TVec{0, 0, 0});
  for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
    const TIndexTriangle& f = mesh.faces[i];
    const TVec& a = positions[f[0]];
    const TVec c = Cross(a - positions[f[1]], a - positions[f[2]]);
    for (const std::uint32_t corner : f) sum[corner] = sum[corner] + c;
    // Both triangles of a quad count once more at its upper right corner.
    const std::uint32_t again = f[i % 2 + 1];
    sum[again] = sum[again] + c;
  }
  for (const std::int32_t pole : {0, rows - 1}) {
    TVec total{0, 0, 0};
    for (std::int32_t u = 0; u < columns; ++u) total = total + sum[At(u, pole, rows)];
    for (std::int32_t u = 0; u < columns; ++u) sum[At(u, pole, rows)] = total;
  }
  for (std::int32_t v = 0; v < rows; ++v) {
    const TVec seam = sum[At(0, v, rows)] + sum[At(columns - 1, v, rows)];
    sum[At(0, v, rows)] = sum[At(columns - 1, v, rows)] = seam;
  }
  mesh.normals.clear();
  for (const TVec& n : sum) {
    const TVec unit = Normalized(n);
    mesh.normals.push_back(
        {static_cast<float>(unit.x), static_cast<float>(unit.y), static_cast<float>(unit.z)});
  }
}

void BuildViewerMesh(const TImage& map, const TLevelInfo& info, TLevelMesh& mesh) {
  const std::int32_t width = map.width, height = map.height;
  if (width == 0 || height == 0) return;  // no map: the viewer's sphere, of no map's size
  std::int32_t s = 0, t = 0;
  ViewerQuads(width, height, info.side, s, t);
  if (!Fits(t + 1, s + 1)) return;
  mesh.grid = {t + 1, s + 1};
  const std::int32_t rows = mesh.grid.RowCount;
  mesh.channels.resize(static_cast<std::size_t>(mesh.Vertices()));
  for (std::int32_t v = 0; v < rows; ++v) {
    std::int32_t y = ViewerPixel(v, rows, height);
    const bool pole = y == 0 || y == height;
    if (y == height) y = height - 1;
    mesh.mapRows.push_back(y);
    for (std::int32_t u = 0; u < mesh.grid.ProfilePoints; ++u) {
      std::int32_t x = pole ? width / 2 : ViewerPixel(u, mesh.grid.ProfilePoints, width);
      if (x == width) x = 0;
      mesh.channels[At(u, v, rows)] = PixelFromBottom(map, x, y);
    }
  }
  ViewerFaces(mesh);
  mesh.area = ViewerArea(mesh.channels, mesh.grid);
  mesh.placeholder = info.areaTested && ViewerShowsPlaceholder(mesh.area);

  std::vector<TVec> positions(mesh.channels.size());
  for (std::int32_t u = 0; u < mesh.grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < rows; ++v) {
      const std::size_t i = At(u, v, rows);
      float* point = mesh.points->CP[u][v];
      if (mesh.placeholder) {
        positions[i] = PlaceholderPoint(u, v, mesh.grid);
        point[0] = GridUnits(positions[i].x);
        point[1] = GridUnits(positions[i].y);
        point[2] = GridUnits(positions[i].z);
      } else {
        positions[i] = Decoded(mesh.channels[i]);
        for (int c = 0; c < 3; ++c) point[c] = CoordinateOfChannel(mesh.channels[i][c]);
      }
    }
  }
  ViewerNormals(mesh, positions);
}

// What the physics mesher reads of a map: rows of pixels from the top, and the map's row (from the
// top) that each read.
struct TPhysicsPixels {
  std::vector<std::vector<TIntPoint>> rows;
  std::vector<std::int32_t> mapRows;
};

// The pixels that the physics mesher reads at `side`: the map halved and then read at every
// second pixel as the file header says, each row of width + 1 pixels. None where the mesher
// would fail.
TPhysicsPixels PhysicsPixels(const TImage& map, std::int32_t side) {
  const std::int64_t lodPixels = std::int64_t{side} * side;
  const bool small = std::int64_t{map.width} * map.height <= lodPixels;
  // The halved image: its pixel (x, y) is the map's (x * sx, y * sy), rows from the top.
  std::int32_t width = map.width, height = map.height;
  while (std::int64_t{width} * height > 4 * lodPixels) width >>= 1, height >>= 1;
  if (width == 0 || height == 0) return {};
  const std::int32_t sx = map.width / width, sy = map.height / height;
  const std::int32_t halvedWidth = width, halvedHeight = height;
  if (std::int64_t{width} * height > lodPixels) width >>= 1, height >>= 1;
  const std::int32_t step = small ? 1 : 2;
  if (step * width > halvedWidth || step * height > halvedHeight) return {};  // it would fail

  TPhysicsPixels pixels;
  pixels.rows.resize(static_cast<std::size_t>(height) + 1);
  for (std::int32_t r = 0; r <= height; ++r) {
    const std::int32_t y = r < height ? step * r : step * r - 1;
    pixels.mapRows.push_back(y * sy);
    for (std::int32_t c = 0; c <= width; ++c) {
      const std::int32_t x = c < width ? step * c : step * c - 1;
      const std::uint8_t* p = map.Pixel(x * sx, y * sy);
      pixels.rows[static_cast<std::size_t>(r)].push_back({p[0], p[1], p[2]});
    }
  }
  return pixels;
}

// The rows stitched as a sphere: the seam column and the poles, as the file header says.
void StitchSphere(TPhysicsPixels& pixels) {
  std::vector<std::vector<TIntPoint>>& rows = pixels.rows;
  const std::size_t read = rows.front().size();
  const bool even = rows.size() % 2 == 0;
  for (std::vector<TIntPoint>& row : rows) {
    if (even) {
      row.push_back(row.front());
    } else {
      row.front() = row.back();
    }
  }
  const TIntPoint top = rows.front()[read / 2], bottom = rows.back()[read / 2];
  if (even) {
    rows.insert(rows.begin(), std::vector<TIntPoint>(rows.front().size(), top));
    rows.push_back(std::vector<TIntPoint>(rows.front().size(), bottom));
    pixels.mapRows.insert(pixels.mapRows.begin(), pixels.mapRows.front());
    pixels.mapRows.push_back(pixels.mapRows.back());
  } else {
    std::fill(rows.front().begin(), rows.front().end(), top);
    std::fill(rows.back().begin(), rows.back().end(), bottom);
  }
}

// The stitched rows as the mesh's grid of points, turned round so that its rows count from the
// map's bottom, as the viewer's do.
void TakePhysicsGrid(const TPhysicsPixels& pixels, std::int32_t mapHeight, TLevelMesh& mesh) {
  const auto columns = static_cast<std::int32_t>(pixels.rows.front().size());
  const auto count = static_cast<std::int32_t>(pixels.rows.size());
  mesh.grid = {columns, count};
  for (std::int32_t v = 0; v < count; ++v) {
    mesh.mapRows.push_back(mapHeight - 1 - pixels.mapRows[static_cast<std::size_t>(count - 1 - v)]);
  }
  mesh.channels.resize(static_cast<std::size_t>(mesh.Vertices()));
  for (std::int32_t u = 0; u < columns; ++u) {
    for (std::int32_t v = 0; v < count; ++v) {
      const TIntPoint& p =
          pixels.rows[static_cast<std::size_t>(count - 1 - v)][static_cast<std::size_t>(u)];
      mesh.channels[At(u, v, count)] = p;
      float* point = mesh.points->CP[u][v];
      for (int c = 0; c < 3; ++c) point[c] = CoordinateOfChannel(p[c]);
    }
  }
}

// The physics mesher's triangles: its cell with p1 p2 above p3 p4 is cut into p1 p3 p4 and
// p1 p4 p2.
void PhysicsFaces(TLevelMesh& mesh) {
  const std::int32_t count = mesh.grid.RowCount;
  mesh.faces.clear();
  for (std::int32_t v = 0; v + 1 < count; ++v) {
    for (std::int32_t u = 0; u + 1 < mesh.grid.ProfilePoints; ++u) {
      const auto p1 = static_cast<std::uint32_t>(At(u, v + 1, count));
      const auto p2 = static_cast<std::uint32_t>(At(u + 1, v + 1, count));
      const auto p3 = static_cast<std::uint32_t>(At(u, v, count));
      const auto p4 = static_cast<std::uint32_t>(At(u + 1, v, count));
      mesh.faces.push_back({p1, p3, p4});
      mesh.faces.push_back({p1, p4, p2});
    }
  }
}

void BuildPhysicsMesh(const TImage& map, const TLevelInfo& info, TLevelMesh& mesh) {
  TPhysicsPixels pixels = PhysicsPixels(map, info.side);
  if (pixels.rows.empty()) return;
  StitchSphere(pixels);
  if (!Fits(static_cast<std::int32_t>(pixels.rows.front().size()),
            static_cast<std::int32_t>(pixels.rows.size()))) {
    return;
  }
  TakePhysicsGrid(pixels, map.height, mesh);
  PhysicsFaces(mesh);
}

// The largest extent of the grid's points, for whether its volume is any.
double Extent(const TControlPoints& CP, const TGridSize& grid) {
  std::array<double, 3> low{}, high{};
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      for (int c = 0; c < 3; ++c) {
        const double x = CP[u][v][c];
        low[c] = u == 0 && v == 0 ? x : std::min(low[c], x);
        high[c] = u == 0 && v == 0 ? x : std::max(high[c], x);
      }
    }
  }
  return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

}  // namespace

const TLevelInfo& InfoOf(TLevel level) {
  for (const TLevelInfo& info : kLevels) {
    if (info.level == level) return info;
  }
  return kLevels[0];
}

std::optional<TLevel> LevelNamed(std::string_view name) {
  for (const TLevelInfo& info : kLevels) {
    if (info.name == name) return info.level;
  }
  return std::nullopt;
}

std::string LevelItem(TLevel level) {
  const TLevelInfo& info = InfoOf(level);
  return std::string(info.name) + (info.physics ? " shape" : " level");
}

double ViewerArea(const std::vector<TIntPoint>& channels, const TGridSize& grid) {
  const std::int32_t rows = grid.RowCount;
  const auto point = [&](std::int32_t u, std::int32_t v) {
    return Decoded(channels[At(u, v, rows)]);
  };
  double area = 0;
  for (std::int32_t v = 0; v + 1 < rows; ++v) {
    for (std::int32_t u = 0; u + 1 < grid.ProfilePoints; ++u) {
      const TVec p1 = point(u, v), p2 = point(u, v + 1), p3 = point(u + 1, v);
      const TVec p4 = point(u + 1, v + 1);
      const TVec c1 = Cross(p1 - p2, p1 - p3), c2 = Cross(p4 - p2, p4 - p3);
      area += (std::sqrt(Dot(c1, c1)) + std::sqrt(Dot(c2, c2))) / 2;
    }
  }
  return area;
}

bool Crosses(const std::vector<TIntPoint>& channels, const std::vector<TIndexTriangle>& faces) {
  return MeshCrosses(channels, faces, kCrossingDepth);
}

void BuildConsumerMeshes(const TImage& map, const TControlPoints& CP, const TGridSize& grid,
                         TConsumerMeshes& meshes, bool crossings) {
  const double gridVolume = GridVolume(CP, grid);
  const bool noVolume = IsNoVolume(gridVolume, Extent(CP, grid));
  for (const TLevelInfo& info : kLevels) {
    if (info.level == TLevel::Grid) continue;
    TLevelMesh& mesh = meshes.At(info.level);
    mesh.level = info.level;
    mesh.grid = {0, 0};
    mesh.channels.clear();
    mesh.mapRows.clear();
    mesh.faces.clear();
    mesh.normals.clear();
    mesh.area = 0;
    mesh.placeholder = mesh.crosses = false;
    mesh.volumeShare = std::numeric_limits<double>::quiet_NaN();
    if (info.physics) {
      BuildPhysicsMesh(map, info, mesh);
    } else {
      BuildViewerMesh(map, info, mesh);
    }
    if (!mesh.Built()) continue;
    if (crossings && !mesh.placeholder) mesh.crosses = Crosses(mesh.channels, mesh.faces);
    if (!noVolume) mesh.volumeShare = GridVolume(mesh.CP(), mesh.grid) / gridVolume;
  }
}

}  // namespace coil
