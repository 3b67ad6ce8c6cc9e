// RenderCoilPicture: a shaded picture of the surface of a grid of control points, for a look at a
// coil without the host: coilgen's --preview and the dialog's live preview.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "coil/CoilSettings.h"
#include "render/Camera.h"
#include "render/Raster.h"
#include "render/WorkerThreads.h"
#include "sculpt/uSculptedPrim.h"
#include "sculptmap/Image.h"
#include "sculptmap/MapConsumers.h"

namespace coil {

/// The pitch and zoom that a view is drawn with: pitch within +-kMaxPitchDegrees, zoom within
/// kMinZoom..kMaxZoom.
inline constexpr double kMaxPitchDegrees = 85.0;
inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 8.0;
TView Limited(const TView& view);

/// How a surface that stands for a grid is drawn (a consumer's mesh of the grid's map); by
/// default as a grid: with normals that keep a polygon's edges sharp, each cell cut along its
/// diagonal from (u, v) to (u + 1, v + 1), framed on its own points.
struct TSurfaceLook {
  /// One unit normal per point (index u * RowCount + v), the surface shaded smoothly by them.
  const std::vector<std::array<float, 3>>* normals = nullptr;
  /// Each triangle lit by its own normal, the cells cut from (u + 1, v) to (u, v + 1).
  bool facetedAcross = false;
  /// The points that the picture is framed on instead of the surface's own, so that a consumer's
  /// mesh appears where and as large as its grid would.
  const TControlPoints* frame = nullptr;
  TGridSize frameGrid{0, 0};
  /// For each row v, whether the cells between rows v and v + 1 close an end of the tube; none:
  /// the grid's own (IsCapCell).
  std::vector<bool> capCells;
};

/// The look of a consumer's mesh that stands for the grid of points of `frameGrid` in `frame`,
/// of which it read the map: the viewer's levels smooth by their normals, the physics shape
/// faceted as it cuts its cells; its cells between rows read from the grid's cap rows, caps (the
/// viewer's sphere has none).
TSurfaceLook LevelLook(const TLevelMesh& level, const TControlPoints& frame,
                       const TGridSize& frameGrid);

/// The antialiasing's default: pictures are drawn at twice their size on each side, then shrunk.
inline constexpr std::int32_t kDefaultSupersampling = 2;
/// The marks of a picture that marks nothing.
inline const std::vector<bool> kNoMarks;

/// What RenderCoilPicture draws: the surface of points 0 .. ProfilePoints - 1 of rows
/// 0 .. RowCount - 1 of `points`, from `view`, into a picture of `width` x `height` pixels. It
/// refers to the caller's points and marks, copying neither (the preview asks for one a frame).
struct TPictureRequest {
  const TControlPoints& points;
  TGridSize grid;
  TView view;
  std::int32_t width;   // at least 1
  std::int32_t height;  // at least 1
  /// Unless empty, for each point (index u * RowCount + v) whether to mark it: the cells and
  /// lines at a marked point are drawn in a warning colour.
  const std::vector<bool>& marked = kNoMarks;
  /// The antialiasing draws the picture at this many (1 or more) times its size on each side,
  /// then shrinks it.
  std::int32_t supersampling = kDefaultSupersampling;
  /// How a surface that stands for a grid is drawn.
  TSurfaceLook look = {};
};

/// The picture that `request` asks for: its surface seen from its view (TView's default: a
/// three-quarter view from above, z up), fitted into the picture with a margin at zoom 1,
/// depth-buffered, lit from the upper left, the caps in a colour of their own, antialiased. Only
/// the faces that CellCorners winds outwards are drawn: the coil's surface is closed, so they are
/// the ones the eye sees. Where two neighbouring rows are each one point (a tube of no width), the
/// line between them is drawn instead, so that the centre line shows.
TImage RenderCoilPicture(const TPictureRequest& request);

/// A picture of fewer samples (pixels before the supersampling shrinks them) is drawn in one
/// band: waking other threads would cost more than they save.
inline constexpr std::int64_t kSamplesForBands = 100'000;

/// The bands of rows that a drawer draws a large picture in unless told: one a processor, up to
/// four.
std::int32_t MachineBands();

/// Draws the pictures of RenderCoilPicture one after another, each in the memory of the last
/// (the live preview draws one a frame: a fresh buffer of a frame's size costs its page faults),
/// a picture of kSamplesForBands or more in `bands` (1 or more) bands of rows at once, on threads
/// that the drawer keeps.
class TCoilPictureDrawer {
 public:
  explicit TCoilPictureDrawer(std::int32_t bands = MachineBands());

  /// The picture that RenderCoilPicture gives for the same request, until the next Draw.
  const TImage& Draw(const TPictureRequest& request);

 private:
  struct TTriangle {
    TScreenVertex a, b, c;
    double nearest;
  };

  // Nearest first, so that the depth test turns away what lies behind before it is shaded.
  void SortNearestFirst();
  // Draws the triangles into the raster, in bands of rows at once.
  void Rasterize();

  TRaster raster_;
  std::vector<TTriangle> triangles_;
  TImage shrunk_;  // the supersampled picture, downsampled
  std::int32_t bands_;
  TWorkerThreads workers_;
};

}  // namespace coil
