// RenderCoilPicture: a shaded picture of the surface of a grid of control points, for a look at a
// coil without the host: coilgen's --preview and the dialog's live preview.
#pragma once

#include <cstdint>
#include <vector>

#include "coil/CoilSettings.h"
#include "render/Image.h"
#include "render/Raster.h"
#include "render/WorkerThreads.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

/// Where the eye is: turned about the z axis from the +x axis towards +y (yaw) and raised above
/// the horizon (pitch), in degrees, and how much nearer than the fitted size (zoom).
struct TView {
  double yawDegrees = 55.0;
  double pitchDegrees = 26.0;
  double zoom = 1.0;
  bool operator==(const TView&) const = default;
};

/// The pitch and zoom that a view is drawn with: pitch within +-kMaxPitchDegrees, zoom within
/// kMinZoom..kMaxZoom.
inline constexpr double kMaxPitchDegrees = 85.0;
inline constexpr double kMinZoom = 0.25;
inline constexpr double kMaxZoom = 8.0;
TView Limited(const TView& view);

/// The surface of points 0 .. ProfilePoints - 1 of rows 0 .. RowCount - 1 of `CP`, seen from
/// `view` (the default: a three-quarter view from above, z up), fitted into the picture with a
/// margin at zoom 1, depth-buffered, lit from the upper left, the caps in a colour of their own,
/// antialiased. Only the faces that CellCorners winds outwards are drawn: the coil's surface is
/// closed, so they are the ones the eye sees. Where two neighbouring rows are each one point (a
/// tube of no width), the line between them is drawn instead, so that the centre line shows.
/// `marked`, unless empty, says for each point (index u * RowCount + v) whether to mark it: the
/// cells and lines at a marked point are drawn in a warning colour. The antialiasing draws the
/// picture at `supersampling` (1 or more) times its size on each side, then shrinks it. `width`
/// and `height` are at least 1.
inline constexpr std::int32_t kDefaultSupersampling = 2;
TImage RenderCoilPicture(const TControlPoints& CP, const TGridSize& grid, const TView& view,
                         std::int32_t width, std::int32_t height,
                         const std::vector<bool>& marked = {},
                         std::int32_t supersampling = kDefaultSupersampling);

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

  /// The picture that RenderCoilPicture gives for the same arguments, until the next Draw.
  const TImage& Draw(const TControlPoints& CP, const TGridSize& grid, const TView& view,
                     std::int32_t width, std::int32_t height, const std::vector<bool>& marked,
                     std::int32_t supersampling);

 private:
  struct TTriangle {
    TScreenVertex a, b, c;
    double nearest;
  };

  TRaster raster_;
  std::vector<TTriangle> triangles_;
  TImage shrunk_;  // the supersampled picture, downsampled
  std::int32_t bands_;
  TWorkerThreads workers_;
};

}  // namespace coil
