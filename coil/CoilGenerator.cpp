// GenerateCoil: the height clamps, the frame of every row along the helix, and the sweep.
#include "coil/CoilGenerator.h"

#include <cmath>
#include <numbers>

#include "coil/Profile.h"
#include "coil/Trig.h"

namespace coil {
namespace {

// The ends at full scale, as the clamped settings give them.
struct TEnds {
  double Rt, Rb;  // helix radii
  double Wt, Wb;  // tube radii
  double Zt, Zb;  // centre line heights
};

// Body row j of 0..N: the frame interpolated linearly from the top end to the bottom end while the
// helix turns through d * pi * T. With N = 0 (the 257 x 5 grid) the one body row has no interval
// to interpolate over: it takes the top end's factors at angle 0, and, being also the last body
// row, lends that angle to the bottom end rows. That keeps every value finite and divides by
// nothing.
TRowFrame BodyFrame(const TEnds& e, std::int32_t j, std::int32_t N, double d, std::int32_t T) {
  if (N == 0) return {0.0, e.Rt, e.Wt, e.Zt};
  return {d * std::numbers::pi * T * j / N, ((N - j) * e.Rt + j * e.Rb) / N,
          ((N - j) * e.Wt + j * e.Wb) / N, ((N - j) * e.Zt + j * e.Zb) / N};
}

// A ring ready to write: the sine and cosine of its angle, its centre's offsets from the z axis,
// its tube radius and height.
struct TRing {
  double c, s, cx, cy, w, h;
};

TRing MakeRing(const TRowFrame& f, double d) {
  const TSinCos sc = SinCos(f.theta);
  return {sc.cos, sc.sin, d * (sc.cos * f.rho), d * (sc.sin * f.rho), f.w, f.h};
}

// Writes ring v. In the two top rows theta is 0 and y is stored as positive zero.
void WriteRing(TSPCtrlState& CS, const TProfile& profile, std::int32_t profilePoints,
               std::int32_t v, const TRing& r, bool topRow) {
  for (std::int32_t u = 0; u < profilePoints; ++u) {
    const double wa = r.w * profile[u].a;
    float* p = CS.CP[u][v];
    p[0] = static_cast<float>(r.c * wa + r.cx);
    p[1] = topRow ? 0.0f : static_cast<float>(r.s * wa + r.cy);
    p[2] = static_cast<float>(r.w * profile[u].b + r.h);
  }
}

}  // namespace

void ClampHeights(TCoilSettings& s) {
  if (s.ZPosTop < s.WidthTop) s.ZPosTop = s.WidthTop;
  if (255 - s.WidthTop < s.ZPosTop) s.ZPosTop = 255 - s.WidthTop;
  if (s.ZPosBottom < s.WidthBottom) s.ZPosBottom = s.WidthBottom;
  if (255 - s.WidthBottom < s.ZPosBottom) s.ZPosBottom = 255 - s.WidthBottom;
}

void RowFrames(const TCoilSettings& settings, std::int32_t sizeCode, TRowFrames& frames) {
  const std::int32_t rows = GridSizeForCode(sizeCode).RowCount;
  const TEnds e{settings.DiameterTop / 2.0 / 127.0, settings.DiameterBottom / 2.0 / 127.0,
                settings.WidthTop / 2.0 / 127.0,    settings.WidthBottom / 2.0 / 127.0,
                (settings.ZPosTop - 127) / 127.0,   (settings.ZPosBottom - 127) / 127.0};
  const std::int32_t N = rows - 5;
  const double d = settings.Clockwize;
  const std::int32_t T = settings.TotalCoils;

  // Top cap: the centre point and a ring of half the tube radius, in the plane of the first body
  // ring.
  frames[0] = {0.0, e.Rt, 0.0, e.Zt};
  frames[1] = {0.0, e.Rt, e.Wt / 2, e.Zt};
  for (std::int32_t v = 2; v <= rows - 3; ++v) frames[v] = BodyFrame(e, v - 2, N, d, T);
  // Bottom cap, at exactly the angle of the last body row so that it lies in that ring's plane.
  const double lastTheta = BodyFrame(e, N, N, d, T).theta;
  frames[rows - 2] = {lastTheta, e.Rb, e.Wb / 2, e.Zb};
  frames[rows - 1] = {lastTheta, e.Rb, 0.0, e.Zb};
}

void GenerateCoil(TSPCtrlState& CS, TCoilSettings& settings, std::int32_t sizeCode) {
  CS.AR = sizeCode;
  const TGridSize grid = GridSizeForCode(sizeCode);
  const std::int32_t points = grid.ProfilePoints;
  const std::int32_t rows = grid.RowCount;

  ClampHeights(settings);
  TRowFrames frames;
  RowFrames(settings, sizeCode, frames);
  TProfile profile;
  BuildProfile(profile, points, settings.Shape, settings.ShapeRotated, settings.ShapeCrystallized);

  // Every ring first, then the stores: the rows' sines and cosines are independent, so computing
  // them in one loop lets them overlap instead of waiting on each other.
  const double d = settings.Clockwize;
  TRing rings[kGridSide];
  for (std::int32_t v = 0; v < rows; ++v) rings[v] = MakeRing(frames[v], d);

  WriteRing(CS, profile, points, 0, rings[0], true);
  WriteRing(CS, profile, points, 1, rings[1], true);
  for (std::int32_t v = 2; v <= rows - 3; ++v) WriteRing(CS, profile, points, v, rings[v], false);
  WriteRing(CS, profile, points, rows - 1, rings[rows - 1], false);
  WriteRing(CS, profile, points, rows - 2, rings[rows - 2], false);
}

void GenerateCoil(TSPCtrlState& CS) {
  GenerateCoil(CS, CoilSettings, SizeCode);
}

}  // namespace coil
