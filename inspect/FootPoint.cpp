// Gauss-Newton on the squared distance: the surface's derivatives by forward differences, each
// step solved on the plane that they span; a parameter held at the end of its domain that a step
// would take beyond it stays there while the other moves. A step that does not come nearer is
// halved a few times before the search gives up.
#include "inspect/FootPoint.h"

#include <algorithm>
#include <cmath>

namespace coil {
namespace {

constexpr std::int32_t kMostSteps = 8;
constexpr std::int32_t kMostHalvings = 4;
// The forward differences' step, of the domain's width; steps below this share of it end the
// search.
constexpr double kDifference = 1e-7;
constexpr double kLeastStep = 1e-12;

}  // namespace

TFoot FootOnPiece(const TParametricSurface& surface, std::int32_t piece, TVec point,
                  std::array<double, 2> start, TWorkBudget* budget) {
  std::int64_t points = 1;
  const TParamRect d = surface.Domain(piece);
  const bool around = surface.ClosesAroundV(piece);
  const double wu = d.u1 - d.u0, wv = d.v1 - d.v0;
  double u = std::clamp(start[0], d.u0, d.u1);
  double v = around ? start[1] : std::clamp(start[1], d.v0, d.v1);
  TVec p = surface.Point(piece, u, v);
  double best = Dot(point - p, point - p);
  for (std::int32_t step = 0; step < kMostSteps && best > 0; ++step) {
    const double hu = u + kDifference * wu <= d.u1 ? kDifference * wu : -kDifference * wu;
    const double hv = around || v + kDifference * wv <= d.v1 ? kDifference * wv : -kDifference * wv;
    points += 2;
    const TVec pu = (1 / hu) * (surface.Point(piece, u + hu, v) - p);
    const TVec pv = (1 / hv) * (surface.Point(piece, u, v + hv) - p);
    const TVec r = point - p;
    const double a = Dot(pu, pu), b = Dot(pu, pv), c = Dot(pv, pv);
    const double gu = Dot(pu, r), gv = Dot(pv, r);
    // A parameter at an end of its domain that the gradient pushes past it is held.
    const bool holdU = (u <= d.u0 && gu < 0) || (u >= d.u1 && gu > 0);
    const bool holdV = !around && ((v <= d.v0 && gv < 0) || (v >= d.v1 && gv > 0));
    double du = 0, dv = 0;
    const double det = a * c - b * b;
    if (!holdU && !holdV && det > 1e-12 * a * c) {
      du = (c * gu - b * gv) / det;
      dv = (a * gv - b * gu) / det;
    } else if (!holdU && a > 0 && (holdV || a * std::fabs(gu) >= c * std::fabs(gv) || !(c > 0))) {
      du = gu / a;
    } else if (!holdV && c > 0) {
      dv = gv / c;
    } else {
      break;
    }
    bool nearer = false;
    for (std::int32_t halving = 0; halving < kMostHalvings && !nearer; ++halving) {
      const double tu = std::clamp(u + du, d.u0, d.u1);
      const double tv = around ? v + dv : std::clamp(v + dv, d.v0, d.v1);
      const TVec q = surface.Point(piece, tu, tv);
      ++points;
      const double distance = Dot(point - q, point - q);
      if (distance < best) {
        nearer = true;
        best = distance;
        du = tu - u;
        dv = tv - v;
        u = tu;
        v = tv;
        p = q;
      } else {
        du *= 0.5;
        dv *= 0.5;
      }
    }
    if (!nearer || (std::fabs(du) <= kLeastStep * wu && std::fabs(dv) <= kLeastStep * wv)) break;
  }
  if (budget) budget->Spend(points * kPointWork);
  return {{u, v}, std::sqrt(best)};
}

}  // namespace coil
