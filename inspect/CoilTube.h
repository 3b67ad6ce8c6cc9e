// The coil's own surface, continuous: the tube that the generator's grid samples, on the prim.
#pragma once

#include <array>
#include <cstdint>

#include "coil/CoilSettings.h"
#include "inspect/PatchTree.h"

namespace coil {

/// The tube of a coil's settings, as the generator defines it, on a prim of `relative` sides
/// (RelativeScale), in units of the prim's largest side. The body runs from the top end (t = 0)
/// to the bottom end (t = 1): its angle about the z axis, helix radius, tube radius and height
/// move linearly from the top factors to the bottom ones while the angle turns through
/// pi * TotalCoils. Its cross-section is the circle, or the regular polygon of the shape (rotated
/// by half a side when asked; faceted or not, the same polygon), in the vertical plane through the
/// z axis; each end is closed by a flat cap, the filled cross-section of that end.
///
/// Pieces: the body, u = t, and the caps of the top and the bottom end, u from the cap's centre
/// (0) to its rim (1); for a circle one of each, v the angle of the cross-section from its top
/// (0 to 2 pi), for a polygon one of each for every side k, v along it from corner k (0) to corner
/// k + 1 (1).
class TCoilTube : public TParametricSurface {
 public:
  /// `settings` with its heights as ClampHeights leaves them (it clamps a copy); the coarse patches
  /// keep within `chord` of the tube where that takes no more than `mostPatches` of them on the
  /// body (the caps take a few more).
  TCoilTube(const TCoilSettings& settings, TVec relative, double chord, std::int32_t mostPatches);

  std::int32_t Pieces() const override { return 3 * segments_; }
  TParamRect Domain(std::int32_t piece) const override;
  std::array<std::int32_t, 2> Divisions(std::int32_t piece) const override;
  TVec Point(std::int32_t piece, double u, double v) const override;
  double ChordBound(std::int32_t piece, const TParamRect& rect) const override;
  double InterpolationBound(std::int32_t piece, const TParamRect& rect) const override;
  /// A circle's pieces close around v: the cross-section's angle.
  bool ClosesAroundV(std::int32_t piece) const override;

  /// The point, in the grid's units, at t along the body of the cross-section's point (a, b) for
  /// a tube of radius 1 (a across, b up): where the generator puts a body row's point.
  TVec GridPoint(double t, double a, double b) const;
  /// The settings as clamped.
  const TCoilSettings& Settings() const { return settings_; }

 private:
  struct TProfileSegment;
  struct TFrame;
  TProfileSegment Segment(std::int32_t segment) const;
  TFrame FrameAt(double t) const;
  // The largest second derivatives of a body point, in the grid's units, over t0 .. t1: by t
  // twice, by t and the cross-section's parameter, by that twice.
  struct TCurvature {
    double tt, tq, qq;
  };
  TCurvature CurvatureOf(const TProfileSegment& s, double t0, double t1) const;
  double BodyBound(const TProfileSegment& s, const TParamRect& rect) const;

  TCoilSettings settings_;
  TVec relative_;
  double Rt_, Rb_, Wt_, Wb_, Zt_, Zb_;  // the ends' helix radii, tube radii and heights
  double d_;                            // the winding direction
  double turn_;                         // the body's turn, d pi TotalCoils
  std::int32_t sides_;                  // of the polygon; 0 for the circle
  std::int32_t segments_;               // pieces of each kind: 1 for the circle, else sides_
  std::array<std::array<double, 2>, 9> corners_;  // corner k at (a, b); corner sides_ = corner 0
  std::array<std::int32_t, 2> bodyDivisions_, capDivisions_;
};

}  // namespace coil
