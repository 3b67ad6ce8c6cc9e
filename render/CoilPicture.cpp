// RenderCoilPicture: the camera that frames the coil, the normals that keep a polygon's edges
// sharp and a circle round, the centre line of a tube of no width, the colours and lights, and
// the supersampling.
#include "render/CoilPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "coil/GridMesh.h"
#include "coil/Vector.h"
#include "render/Raster.h"
#include "sculptmap/SculptMap.h"

namespace coil {
namespace {

// Neighbouring cells whose normals differ by more than this meet at an edge that stays sharp:
// a polygon's corners and the rim of a cap, but not the facets of a circle of 16 or more sides.
const double kCreaseCos = std::cos(40.0 * std::numbers::pi / 180.0);

constexpr double kMargin = 0.07;  // of the picture's size, on each side

// The width of the centre line, in pixels of the picture.
constexpr double kLineWidth = 2.0;

class TSurface {
 public:
  TSurface(const TControlPoints& CP, const TGridSize& grid,
           const std::vector<std::array<float, 3>>* normals)
      : grid_(grid), normals_(normals) {
    points_.resize(static_cast<std::size_t>(grid.ProfilePoints) * grid.RowCount);
    for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
      for (std::int32_t v = 0; v < grid.RowCount; ++v) {
        const float* p = CP[u][v];
        points_[Index(u, v)] = {p[0], p[1], p[2]};
      }
    }
    cellNormals_.resize(static_cast<std::size_t>(Cells()) * (grid.RowCount - 1));
    for (std::int32_t u = 0; u < Cells(); ++u) {
      for (std::int32_t v = 0; v + 1 < grid.RowCount; ++v) {
        const auto c = CellCorners(u, v);
        // Twice the area along the normal, from the diagonals: right for degenerate cells too.
        cellNormals_[CellIndex(u, v)] = Cross(At(c[2]) - At(c[0]), At(c[3]) - At(c[1]));
      }
    }
  }

  const std::vector<TVec>& Points() const { return points_; }
  /// Whether every point of row v is the same point.
  bool IsPointRow(std::int32_t v) const {
    for (std::int32_t u = 1; u < grid_.ProfilePoints; ++u) {
      const TVec d = At({u, v}) - At({0, v});
      if (d.x != 0 || d.y != 0 || d.z != 0) return false;
    }
    return true;
  }
  std::int32_t Cells() const { return grid_.ProfilePoints - 1; }
  TVec At(TGridPoint p) const { return points_[Index(p.u, p.v)]; }
  TVec CellNormal(std::int32_t u, std::int32_t v) const { return cellNormals_[CellIndex(u, v)]; }

  /// The normal of cell (u, v) at its corner p: the surface's own at p if it has normals, else
  /// the cells around p that meet this one at a shallow angle, weighted by their areas.
  TVec CornerNormal(std::int32_t u, std::int32_t v, TGridPoint p) const {
    if (normals_) {
      const std::array<float, 3>& n = (*normals_)[Index(p.u, p.v)];
      return {n[0], n[1], n[2]};
    }
    const TVec own = Normalized(CellNormal(u, v));
    TVec sum{0, 0, 0};
    for (std::int32_t dv = -1; dv <= 0; ++dv) {
      const std::int32_t cv = p.v + dv;
      if (cv < 0 || cv >= grid_.RowCount - 1) continue;
      for (std::int32_t du = -1; du <= 0; ++du) {
        // The ring is closed: its last point is its first, so cells wrap around u.
        const std::int32_t cu = (p.u + du + Cells()) % Cells();
        const TVec n = CellNormal(cu, cv);
        if (Dot(Normalized(n), own) >= kCreaseCos) sum = sum + n;
      }
    }
    const TVec n = Normalized(sum);
    return Dot(n, n) > 0 ? n : own;
  }

 private:
  std::size_t Index(std::int32_t u, std::int32_t v) const {
    return static_cast<std::size_t>(u) * grid_.RowCount + v;
  }
  std::size_t CellIndex(std::int32_t u, std::int32_t v) const {
    return static_cast<std::size_t>(u) * (grid_.RowCount - 1) + v;
  }

  TGridSize grid_;
  const std::vector<std::array<float, 3>>* normals_;
  std::vector<TVec> points_;
  std::vector<TVec> cellNormals_;
};

// The used block of a grid's points.
std::vector<TVec> PointsOf(const TControlPoints& CP, const TGridSize& grid) {
  std::vector<TVec> points;
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      points.push_back({CP[u][v][0], CP[u][v][1], CP[u][v][2]});
    }
  }
  return points;
}

// Colours, in the 0..1 of the picture: the side of the tube shades from blue at the top end to
// violet at the bottom end, so that the ends tell apart; the caps are amber, and what is marked
// red. The shader gets the place along the coil, 0 to 1, or a negative code.
constexpr float kCap = -1;
constexpr float kMarked = -2;
TVec Colour(double along) {
  if (along < kCap - 0.5) return {0.86, 0.18, 0.14};
  if (along < 0) return {1.0, 0.76, 0.28};
  const TVec top{0.22, 0.48, 0.86}, bottom{0.58, 0.36, 0.82};
  return (1 - along) * top + along * bottom;
}

// Lights in view space (x right, y up, z towards the eye): a key light from the upper left, a
// fill from the right, and a weak one from the eye so that no face that is seen goes dark.
const TVec kKeyLight = Normalized({-0.45, 0.70, 0.55});
const TVec kFillLight = Normalized({0.65, -0.15, 0.45});
const TVec kEyeLight{0, 0, 1};
constexpr double kAmbient = 0.16, kKey = 0.66, kFill = 0.24, kEye = 0.26;
constexpr double kSpecular = 0.30;
const TVec kHalfway = Normalized(kKeyLight + TVec{0, 0, 1});  // of the key light and the eye

std::array<float, 3> Shade(const TAttributes& a) {
  const TVec n = Normalized({a[0], a[1], a[2]});
  const TVec base = Colour(a[3]);
  const double key = std::max(0.0, Dot(n, kKeyLight));
  const double fill = std::max(0.0, Dot(n, kFillLight));
  // A highlight of exponent 32, by squaring.
  double highlight = std::max(0.0, Dot(n, kHalfway));
  for (int i = 0; i < 5; ++i) highlight *= highlight;
  const double specular = key > 0 ? kSpecular * highlight : 0.0;
  const double eye = std::max(0.0, Dot(n, kEyeLight));
  const double light = kAmbient + kKey * key + kFill * fill + kEye * eye;
  return {static_cast<float>(base.x * light + specular),
          static_cast<float>(base.y * light + specular),
          static_cast<float>(base.z * light + specular)};
}

std::array<float, 3> Background(double down) {
  const TVec top{0.95, 0.96, 0.97}, bottom{0.80, 0.82, 0.86};
  const TVec c = (1 - down) * top + down * bottom;
  return {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)};
}

constexpr unsigned kMostBands = 4;

}  // namespace

TView Limited(const TView& view) {
  return {view.yawDegrees, std::clamp(view.pitchDegrees, -kMaxPitchDegrees, kMaxPitchDegrees),
          std::clamp(view.zoom, kMinZoom, kMaxZoom)};
}

TSurfaceLook LevelLook(const TLevelMesh& level, const TControlPoints& frame,
                       const TGridSize& frameGrid) {
  TSurfaceLook look;
  look.frame = &frame;
  look.frameGrid = frameGrid;
  if (InfoOf(level.level).physics) {
    look.facetedAcross = true;
  } else {
    look.normals = &level.normals;
  }
  // A cell is a cap's where every cell of the grid between its two rows is; the sphere has none.
  for (std::size_t v = 0; v + 1 < level.mapRows.size(); ++v) {
    const std::int32_t from = GridRowOfMapRow(level.mapRows[v]);
    const std::int32_t to = GridRowOfMapRow(level.mapRows[v + 1]);
    bool cap = true;
    for (std::int32_t row = std::min(from, to); row < std::max(from, to); ++row) {
      cap = cap && IsCapCell(row, frameGrid);
    }
    look.capCells.push_back(cap && from != to && !level.placeholder);
  }
  return look;
}

TImage RenderCoilPicture(const TControlPoints& CP, const TGridSize& grid, const TView& view,
                         std::int32_t width, std::int32_t height, const std::vector<bool>& marked,
                         std::int32_t supersampling, const TSurfaceLook& look) {
  return TCoilPictureDrawer().Draw(CP, grid, view, width, height, marked, supersampling, look);
}

std::int32_t MachineBands() {
  return static_cast<std::int32_t>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostBands));
}

TCoilPictureDrawer::TCoilPictureDrawer(std::int32_t bands)
    : bands_(std::max(bands, 1)), workers_(bands_ - 1) {}

const TImage& TCoilPictureDrawer::Draw(const TControlPoints& CP, const TGridSize& grid,
                                       const TView& view, std::int32_t width, std::int32_t height,
                                       const std::vector<bool>& marked, std::int32_t supersampling,
                                       const TSurfaceLook& look) {
  const std::int32_t sampleW = width * supersampling, sampleH = height * supersampling;

  const TSurface surface(CP, grid, look.normals);
  const TCamera camera =
      FrameCamera(look.frame ? PointsOf(*look.frame, look.frameGrid) : surface.Points(),
                  Limited(view), sampleW, sampleH, kMargin);
  raster_.Reset(sampleW, sampleH, [&](std::int32_t y) { return Background((y + 0.5) / sampleH); });
  const auto isMarked = [&](TGridPoint p) {
    return !marked.empty() && marked[static_cast<std::size_t>(p.u) * grid.RowCount + p.v];
  };
  const auto onScreen = [&](TVec p, TVec n, float along) {
    const TVec q = camera.ToView(p);
    // In view space, with z towards the eye.
    const TVec nv{Dot(n, camera.right), Dot(n, camera.up), -Dot(n, camera.forward)};
    return TScreenVertex{
        camera.ScreenX(q),
        camera.ScreenY(q),
        q.z,
        {static_cast<float>(nv.x), static_cast<float>(nv.y), static_cast<float>(nv.z), along}};
  };

  triangles_.clear();
  triangles_.reserve(static_cast<std::size_t>(surface.Cells()) * (grid.RowCount - 1) * 2);
  const auto add = [&](const TScreenVertex& a, const TScreenVertex& b, const TScreenVertex& c) {
    triangles_.push_back({a, b, c, std::min({a.depth, b.depth, c.depth})});
  };
  for (std::int32_t u = 0; u < surface.Cells(); ++u) {
    for (std::int32_t v = 0; v + 1 < grid.RowCount; ++v) {
      const auto corners = CellCorners(u, v);
      bool markedCell = false;
      for (const TGridPoint& corner : corners) markedCell = markedCell || isMarked(corner);
      const auto along = [&](std::int32_t i) {
        const bool cap = look.capCells.empty() ? IsCapCell(v, grid) : look.capCells[v];
        return markedCell ? kMarked
               : cap      ? kCap
                     : static_cast<float>(corners[i].v) / static_cast<float>(grid.RowCount - 1);
      };
      std::array<TScreenVertex, 4> screen;
      for (int i = 0; i < 4; ++i) {
        screen[i] =
            onScreen(surface.At(corners[i]), surface.CornerNormal(u, v, corners[i]), along(i));
      }
      // The cells are wound counter-clockwise seen from outside; on screen, with y down, an
      // outside face turns the other way. The surface is closed and the eye outside it, so what
      // the eye sees first along any line of sight is an outside face: the inside ones are
      // never drawn.
      static constexpr std::array<std::array<int, 3>, 2> kAlong = {{{0, 1, 2}, {0, 2, 3}}};
      static constexpr std::array<std::array<int, 3>, 2> kAcross = {{{0, 1, 3}, {1, 2, 3}}};
      for (const auto& corner : look.facetedAcross ? kAcross : kAlong) {
        std::array<TScreenVertex, 3> t{screen[corner[0]], screen[corner[1]], screen[corner[2]]};
        if (look.facetedAcross) {
          const TVec a = surface.At(corners[corner[0]]), b = surface.At(corners[corner[1]]);
          const TVec facet = Normalized(Cross(b - a, surface.At(corners[corner[2]]) - a));
          for (int k = 0; k < 3; ++k)
            t[k] = onScreen(surface.At(corners[corner[k]]), facet, along(corner[k]));
        }
        const double area =
            (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
        if (area < 0) add(t[0], t[1], t[2]);
      }
    }
  }
  // The centre line where the tube has no width: a band of the line's width on the screen,
  // lit as if it faced the eye.
  const TVec towardsEye = -1.0 * camera.forward;
  const double halfWidth = kLineWidth * supersampling / 2;
  for (std::int32_t v = 0; v + 1 < grid.RowCount; ++v) {
    if (!surface.IsPointRow(v) || !surface.IsPointRow(v + 1)) continue;
    const float along = isMarked({0, v}) || isMarked({0, v + 1})
                            ? kMarked
                            : static_cast<float>(v + 0.5) / static_cast<float>(grid.RowCount - 1);
    const TScreenVertex a = onScreen(surface.At({0, v}), towardsEye, along);
    const TScreenVertex b = onScreen(surface.At({0, v + 1}), towardsEye, along);
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    if (!(length > 0)) continue;
    const double nx = -dy / length * halfWidth, ny = dx / length * halfWidth;
    const auto moved = [](TScreenVertex p, double x, double y) {
      p.x += x, p.y += y;
      return p;
    };
    add(moved(a, nx, ny), moved(a, -nx, -ny), moved(b, -nx, -ny));
    add(moved(a, nx, ny), moved(b, -nx, -ny), moved(b, nx, ny));
  }
  // Nearest first, so that the depth test turns away what lies behind before it is shaded.
  std::sort(triangles_.begin(), triangles_.end(),
            [](const TTriangle& l, const TTriangle& r) { return l.nearest < r.nearest; });
  // Each band of rows sees every triangle in the same order, so the picture is the same however
  // it is split; the bands share nothing else.
  const std::int32_t bands =
      static_cast<std::int64_t>(sampleW) * sampleH < kSamplesForBands ? 1 : bands_;
  workers_.Run(bands, [&](std::int32_t band) {
    const std::int32_t first = static_cast<std::int32_t>(std::int64_t{sampleH} * band / bands);
    const std::int32_t end = static_cast<std::int32_t>(std::int64_t{sampleH} * (band + 1) / bands);
    // Through a lambda, so that the shader is inlined into the raster loop.
    const auto shade = [](const TAttributes& a) { return Shade(a); };
    for (const TTriangle& t : triangles_) raster_.DrawTriangle(t.a, t.b, t.c, shade, first, end);
  });
  if (supersampling == 1) return raster_.Image();
  Downsample(raster_.Image(), supersampling, shrunk_);
  return shrunk_;
}

}  // namespace coil
