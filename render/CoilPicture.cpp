// RenderCoilPicture: the camera that frames the coil, the shading rule of each look, the colour
// codes of the cells, the centre line of a tube of no width, the colours and lights, and the
// drawer's steps: sorting, drawing in bands and the supersampling.
#include "render/CoilPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <vector>

#include "coil/GridMesh.h"
#include "coil/Vector.h"
#include "render/Raster.h"
#include "render/SurfaceShading.h"
#include "sculptmap/SculptMap.h"

namespace coil {
namespace {

constexpr double kMargin = 0.07;  // of the picture's size, on each side

// The width of the centre line, in pixels of the picture.
constexpr double kLineWidth = 2.0;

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

// The camera of a picture of sampleW x sampleH samples, framed on the look's points if it has
// them, else on the surface's own.
TCamera PictureCamera(const TPictureRequest& request, const TPictureSurface& surface,
                      std::int32_t sampleW, std::int32_t sampleH) {
  const TSurfaceLook& look = request.look;
  return FrameCamera(look.frame ? PointsOf(*look.frame, look.frameGrid) : surface.Points(),
                     Limited(request.view), sampleW, sampleH, kMargin);
}

// The rule that a look shades by: a mesh cut across is faceted whatever normals it has.
TShading ShadingOf(const TSurfaceLook& look, const TPictureSurface& surface) {
  if (look.facetedAcross) return TFacetedShading(surface);
  if (look.normals) return TSmoothShading(surface, *look.normals);
  return TCreasedShading(surface);
}

bool IsMarked(const TPictureRequest& request, TGridPoint p) {
  return !request.marked.empty() &&
         request.marked[static_cast<std::size_t>(p.u) * request.grid.RowCount + p.v];
}

// The colour codes of the corners of cell (u, v): all marked if one is, all a cap's in a cap's
// cell, else each its place along the coil.
std::array<float, 4> CellColours(const TPictureRequest& request, std::int32_t u, std::int32_t v) {
  const auto corners = CellCorners(u, v);
  bool marked = false;
  for (const TGridPoint& corner : corners) marked = marked || IsMarked(request, corner);
  const TSurfaceLook& look = request.look;
  const bool cap = look.capCells.empty() ? IsCapCell(v, request.grid) : look.capCells[v];
  std::array<float, 4> colours;
  for (int i = 0; i < 4; ++i) {
    colours[i] =
        marked ? kMarked
        : cap  ? kCap
               : static_cast<float>(corners[i].v) / static_cast<float>(request.grid.RowCount - 1);
  }
  return colours;
}

// Where point p falls on the screen; its attributes are set by Lit.
TScreenVertex Placed(const TCamera& camera, TVec p) {
  const TVec q = camera.ToView(p);
  return {camera.ScreenX(q), camera.ScreenY(q), q.z, {}};
}

// `s` with what the shader is given: normal n in view space, with z towards the eye, and the
// colour code.
TScreenVertex Lit(TScreenVertex s, const TCamera& camera, TVec n, float colour) {
  s.attributes = {static_cast<float>(Dot(n, camera.right)), static_cast<float>(Dot(n, camera.up)),
                  static_cast<float>(-Dot(n, camera.forward)), colour};
  return s;
}

// Whether a triangle on the screen faces the eye. The cells are wound counter-clockwise seen from
// outside; on screen, with y down, an outside face turns the other way. The surface is closed and
// the eye outside it, so what the eye sees first along any line of sight is an outside face: the
// inside ones need never be drawn.
bool FacesTheEye(const TScreenVertex& a, const TScreenVertex& b, const TScreenVertex& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0;
}

// Hands `add` each triangle of the surface that faces the eye, shaded by the look's rule.
template <class Add>
void AddSurface(const TPictureRequest& request, const TPictureSurface& surface,
                const TCamera& camera, Add add) {
  const TShading shading = ShadingOf(request.look, surface);
  for (std::int32_t u = 0; u < surface.Cells(); ++u) {
    for (std::int32_t v = 0; v + 1 < request.grid.RowCount; ++v) {
      const auto corners = CellCorners(u, v);
      std::array<TScreenVertex, 4> placed;
      for (int i = 0; i < 4; ++i) placed[i] = Placed(camera, surface.At(corners[i]));
      const std::array<float, 4> colours = CellColours(request, u, v);
      const TShadedCell cell = ShadedCell(shading, u, v);
      for (int t = 0; t < 2; ++t) {
        const auto& c = cell.cut[t];
        if (!FacesTheEye(placed[c[0]], placed[c[1]], placed[c[2]])) continue;
        std::array<TScreenVertex, 3> lit;
        for (int k = 0; k < 3; ++k) {
          lit[k] = Lit(placed[c[k]], camera, cell.normals[t][k], colours[c[k]]);
        }
        add(lit[0], lit[1], lit[2]);
      }
    }
  }
}

// Hands `add` the centre line where the tube has no width: a band of the line's width on the
// screen, lit as if it faced the eye.
template <class Add>
void AddCentreLine(const TPictureRequest& request, const TPictureSurface& surface,
                   const TCamera& camera, Add add) {
  const TVec towardsEye = -1.0 * camera.forward;
  const double halfWidth = kLineWidth * request.supersampling / 2;
  const std::int32_t rows = request.grid.RowCount;
  for (std::int32_t v = 0; v + 1 < rows; ++v) {
    if (!surface.IsPointRow(v) || !surface.IsPointRow(v + 1)) continue;
    const float colour = IsMarked(request, {0, v}) || IsMarked(request, {0, v + 1})
                             ? kMarked
                             : static_cast<float>(v + 0.5) / static_cast<float>(rows - 1);
    const TScreenVertex a = Lit(Placed(camera, surface.At({0, v})), camera, towardsEye, colour);
    const TScreenVertex b = Lit(Placed(camera, surface.At({0, v + 1})), camera, towardsEye, colour);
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
}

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

TImage RenderCoilPicture(const TPictureRequest& request) {
  return TCoilPictureDrawer().Draw(request);
}

std::int32_t MachineBands() {
  return static_cast<std::int32_t>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostBands));
}

TCoilPictureDrawer::TCoilPictureDrawer(std::int32_t bands)
    : bands_(std::max(bands, 1)), workers_(bands_ - 1) {}

const TImage& TCoilPictureDrawer::Draw(const TPictureRequest& request) {
  const std::int32_t sampleW = request.width * request.supersampling;
  const std::int32_t sampleH = request.height * request.supersampling;
  const TPictureSurface surface(request.points, request.grid);
  const TCamera camera = PictureCamera(request, surface, sampleW, sampleH);
  raster_.Reset(sampleW, sampleH, [&](std::int32_t y) { return Background((y + 0.5) / sampleH); });

  triangles_.clear();
  triangles_.reserve(static_cast<std::size_t>(surface.Cells()) * (request.grid.RowCount - 1) * 2);
  const auto add = [this](const TScreenVertex& a, const TScreenVertex& b, const TScreenVertex& c) {
    triangles_.push_back({a, b, c, std::min({a.depth, b.depth, c.depth})});
  };
  AddSurface(request, surface, camera, add);
  AddCentreLine(request, surface, camera, add);
  SortNearestFirst();
  Rasterize();

  if (request.supersampling == 1) return raster_.Image();
  Downsample(raster_.Image(), request.supersampling, shrunk_);
  return shrunk_;
}

void TCoilPictureDrawer::SortNearestFirst() {
  std::sort(triangles_.begin(), triangles_.end(),
            [](const TTriangle& l, const TTriangle& r) { return l.nearest < r.nearest; });
}

void TCoilPictureDrawer::Rasterize() {
  const std::int32_t sampleW = raster_.Image().width, sampleH = raster_.Image().height;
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
}

}  // namespace coil
