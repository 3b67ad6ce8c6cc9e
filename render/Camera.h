// TView and TCamera: where the eye is when a picture of a coil is drawn, and FrameCamera, which
// points a camera from a view at the points that the picture must show and fits them into it.
// The shaded coil (CoilPicture) and the mesh's picture (mesh/MeshPicture) are both framed so.
#pragma once

#include <cstdint>
#include <vector>

#include "coil/Vector.h"

namespace coil {

/// Where the eye is: turned about the z axis from the +x axis towards +y (yaw) and raised above
/// the horizon (pitch), in degrees, and how much nearer than the fitted size (zoom).
struct TView {
  double yawDegrees = 55.0;
  double pitchDegrees = 26.0;
  double zoom = 1.0;
  bool operator==(const TView&) const = default;
};

/// A perspective camera, z up in the world.
struct TCamera {
  TVec eye, right, up, forward;
  double scale = 1, offsetX = 0, offsetY = 0;  // from x / depth, y / depth to pixels

  /// `p` in view space: x right, y up, z away from the eye (the depth).
  TVec ToView(TVec p) const {
    const TVec q = p - eye;
    return {Dot(q, right), Dot(q, up), Dot(q, forward)};
  }
  /// The picture's column and row of a point `q` in view space; rows grow downwards.
  double ScreenX(const TVec& q) const { return offsetX + scale * q.x / q.z; }
  double ScreenY(const TVec& q) const { return offsetY - scale * q.y / q.z; }
};

/// A camera looking at the middle of `points` (at least one) from `view`, four times their
/// radius away (a gentle perspective), scaled so that at zoom 1 their picture fills `width` x
/// `height` but for `margin` of the picture's size on each side.
TCamera FrameCamera(const std::vector<TVec>& points, const TView& view, std::int32_t width,
                    std::int32_t height, double margin);

}  // namespace coil
