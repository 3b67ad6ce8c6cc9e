// The chord bounds come from the second derivatives of the point by its two parameters: over a
// patch of sides du and dv, the triangles of its corners keep within
// (du^2 |P_uu| + 2 du dv |P_uv| + dv^2 |P_vv|) / 8 of the surface, the largest of each over the
// patch. On the body, with r = d rho + w a the signed distance from the z axis in the ring's
// plane and theta' the turn: |P_tt| = sqrt(theta'^4 r^2 + 4 theta'^2 r_t^2), |P_tq| <=
// |q'| sqrt(w'^2 + w^2 theta'^2) and |P_qq| = w |q''| for the cross-section's point q. A cap is
// flat: a polygon's patches are their triangles, a circle's stray from them by the sagitta of
// their outer arc.
#include "inspect/CoilTube.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "coil/CoilGenerator.h"
#include "coil/Trig.h"
#include "inspect/PrimScale.h"

namespace coil {

namespace {

constexpr std::int32_t kMostCapDivisions = 1024;
// Grid units to the prim's: 127 / 255 of a side.
constexpr double kGridToPrim = 127.0 / 255.0;
// The share of a body patch's chord bound that its length along the tube takes.
constexpr double kAlongShare = 0.75;

}  // namespace

// The cross-section's segment: the whole circle, or a side of the polygon.
struct TCoilTube::TProfileSegment {
  bool circle;
  std::array<double, 2> from, to;  // a side's corners

  std::array<double, 2> At(double v) const {
    if (circle) {
      const TSinCos sc = SinCos(v);
      return {sc.sin, sc.cos};
    }
    return {from[0] + v * (to[0] - from[0]), from[1] + v * (to[1] - from[1])};
  }
  double Length() const { return circle ? 2 * kPi : 1.0; }
  double LargestA() const { return circle ? 1.0 : std::max(std::fabs(from[0]), std::fabs(to[0])); }
  double Speed() const { return circle ? 1.0 : std::hypot(to[0] - from[0], to[1] - from[1]); }
  double Bend() const { return circle ? 1.0 : 0.0; }
};

struct TCoilTube::TFrame {
  double theta, rho, w, h;
};

TCoilTube::TCoilTube(const TCoilSettings& settings, TVec relative, double chord,
                     std::int32_t mostPatches)
    : settings_(settings), relative_(relative) {
  ClampHeights(settings_);
  Rt_ = settings_.DiameterTop / 2.0 / 127.0;
  Rb_ = settings_.DiameterBottom / 2.0 / 127.0;
  Wt_ = settings_.WidthTop / 2.0 / 127.0;
  Wb_ = settings_.WidthBottom / 2.0 / 127.0;
  Zt_ = (settings_.ZPosTop - 127) / 127.0;
  Zb_ = (settings_.ZPosBottom - 127) / 127.0;
  d_ = settings_.Clockwize;
  turn_ = d_ * kPi * settings_.TotalCoils;
  const std::int32_t shape = settings_.Shape;
  sides_ = shape >= 1 && shape <= 6 ? shape + 2 : 0;
  segments_ = sides_ == 0 ? 1 : sides_;
  const double offset = sides_ > 0 && settings_.ShapeRotated ? kPi / sides_ : 0.0;
  for (std::int32_t k = 0; k <= sides_; ++k) {
    const TSinCos sc = SinCos(k % std::max(sides_, 1) * (2 * kPi) / std::max(sides_, 1) - offset);
    corners_[static_cast<std::size_t>(k)] = {sc.sin, sc.cos};
  }

  // The body: a cut of the turn for the first term, then of the cross-section for the other two,
  // from the largest factors over the whole body and every side. The turn takes most of the
  // bound: the patches are then long along the tube, as the levels' faces are, and few.
  const double toPrim = kGridToPrim * std::max({relative.x, relative.y, relative.z});
  TCurvature most{0, 0, 0};
  for (std::int32_t k = 0; k < segments_; ++k) {
    const TCurvature m = CurvatureOf(Segment(k), 0, 1);
    most = {std::max(most.tt, m.tt), std::max(most.tq, m.tq), std::max(most.qq, m.qq)};
  }
  const TProfileSegment s = Segment(0);
  const double w = std::max(Wt_, Wb_);
  const double target = chord / std::max(toPrim, 1e-300);
  const double dt =
      most.tt > 0 ? std::min(1.0, std::sqrt(8 * kAlongShare * target / most.tt)) : 1.0;
  // The largest dq with (dq^2 Mqq + 2 dt dq Mtq) / 8 within the rest of the bound.
  const double c = 8 * (1 - kAlongShare) * target;
  const double crossing = dt * most.tq;
  const double dq = c / (crossing + std::sqrt(crossing * crossing + most.qq * c));
  double nt = std::ceil(1 / dt), nq = std::ceil(s.Length() / std::min(dq, s.Length()));
  nq = std::max(nq, sides_ == 0 ? 4.0 : 1.0);
  const double allowed = 1.0 * mostPatches / segments_;
  if (!(nt * nq <= allowed)) {
    const double coarser = std::sqrt(nt * nq / allowed);
    nt = std::max(1.0, std::floor(nt / coarser));
    nq = std::max(1.0, std::floor(nq / coarser));
  }
  bodyDivisions_ = {static_cast<std::int32_t>(nt), static_cast<std::int32_t>(nq)};

  // A circle's cap: the outer arc's sagitta, 2 w sin^2(dphi / 4), within the bound; its rings
  // about as deep as the patches are wide at the rim.
  if (sides_ == 0) {
    const double share = w > 0 ? target / (2 * w) : 1.0;
    const double dphi = share >= 1 ? 2 * kPi : 4 * std::asin(std::sqrt(share));
    const auto around = static_cast<std::int32_t>(
        std::clamp(std::ceil(2 * kPi / dphi), 4.0, 1.0 * kMostCapDivisions));
    capDivisions_ = {static_cast<std::int32_t>(std::ceil(around / (2 * kPi))), around};
  } else {
    capDivisions_ = {bodyDivisions_[1], bodyDivisions_[1]};
  }
}

TCoilTube::TProfileSegment TCoilTube::Segment(std::int32_t segment) const {
  if (sides_ == 0) return {true, {}, {}};
  return {false, corners_[static_cast<std::size_t>(segment)],
          corners_[static_cast<std::size_t>(segment + 1)]};
}

TCoilTube::TFrame TCoilTube::FrameAt(double t) const {
  return {turn_ * t, Rt_ + (Rb_ - Rt_) * t, Wt_ + (Wb_ - Wt_) * t, Zt_ + (Zb_ - Zt_) * t};
}

TParamRect TCoilTube::Domain(std::int32_t piece) const {
  return {0, 1, 0, Segment(piece % segments_).Length()};
}

std::array<std::int32_t, 2> TCoilTube::Divisions(std::int32_t piece) const {
  return piece < segments_ ? bodyDivisions_ : capDivisions_;
}

TVec TCoilTube::GridPoint(double t, double a, double b) const {
  const TFrame f = FrameAt(t);
  const TSinCos sc = SinCos(f.theta);
  const double r = d_ * f.rho + f.w * a;
  return {r * sc.cos, r * sc.sin, f.h + f.w * b};
}

TVec TCoilTube::Point(std::int32_t piece, double u, double v) const {
  const std::int32_t kind = piece / segments_;
  const std::array<double, 2> q = Segment(piece % segments_).At(v);
  if (kind == 0) return GridPointOnPrim(GridPoint(u, q[0], q[1]), relative_);
  return GridPointOnPrim(GridPoint(kind == 1 ? 0.0 : 1.0, u * q[0], u * q[1]), relative_);
}

double TCoilTube::ChordBound(std::int32_t piece, const TParamRect& rect) const {
  const std::int32_t kind = piece / segments_;
  const TProfileSegment s = Segment(piece % segments_);
  if (kind == 0) return BodyBound(s, rect);
  // A cap is flat: a polygon's patches are the triangles of their corners; a circle's stray from
  // them by the sagitta of their outer arc.
  if (!s.circle) return 0;
  const double w = kind == 1 ? Wt_ : Wb_;
  const double sine = SinCos((rect.v1 - rect.v0) / 4).sin;
  return 2 * rect.u1 * w * sine * sine * kGridToPrim *
         std::max({relative_.x, relative_.y, relative_.z});
}

double TCoilTube::InterpolationBound(std::int32_t piece, const TParamRect& rect) const {
  const std::int32_t kind = piece / segments_;
  const TProfileSegment s = Segment(piece % segments_);
  if (kind == 0) return BodyBound(s, rect);
  // On a cap at u of the radius: P_uu = 0, |P_uv| = w |q'|, |P_vv| = u w |q''|.
  const double w = kind == 1 ? Wt_ : Wb_;
  const double du = rect.u1 - rect.u0, dv = rect.v1 - rect.v0;
  return (2 * du * dv * w * s.Speed() + dv * dv * rect.u1 * w * s.Bend()) / 8 * kGridToPrim *
         std::max({relative_.x, relative_.y, relative_.z});
}

bool TCoilTube::ClosesAroundV(std::int32_t) const {
  return sides_ == 0;
}

TCoilTube::TCurvature TCoilTube::CurvatureOf(const TProfileSegment& s, double t0, double t1) const {
  const TFrame f0 = FrameAt(t0), f1 = FrameAt(t1);
  const double rho = std::max(std::fabs(f0.rho), std::fabs(f1.rho));
  const double w = std::max(std::fabs(f0.w), std::fabs(f1.w));
  const double a = s.LargestA(), turn = std::fabs(turn_), dw = Wb_ - Wt_;
  const double r = std::fabs(d_) * rho + w * a;
  const double rt = std::fabs(d_) * std::fabs(Rb_ - Rt_) + std::fabs(dw) * a;
  return {std::sqrt(turn * turn * turn * turn * r * r + 4 * turn * turn * rt * rt),
          s.Speed() * std::sqrt(dw * dw + w * w * turn * turn), w * s.Bend()};
}

double TCoilTube::BodyBound(const TProfileSegment& s, const TParamRect& rect) const {
  const double toPrim = kGridToPrim * std::max({relative_.x, relative_.y, relative_.z});
  const TCurvature m = CurvatureOf(s, rect.u0, rect.u1);
  const double dt = rect.u1 - rect.u0, dv = rect.v1 - rect.v0;
  return (dt * dt * m.tt + 2 * dt * dv * m.tq + dv * dv * m.qq) / 8 * toPrim;
}

}  // namespace coil
