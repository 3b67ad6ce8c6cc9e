// FindTurnOverlaps.
//
// Every ring of the tube lies in a vertical half plane that ends at the z axis, so two rings can
// meet in only two ways, and the check measures both:
//
// - Neighbouring turns: rings a whole turn apart share their half plane. The tube's width is
//   measured along the line between the two rings' centres: the reach of the first ring's outline
//   towards the second plus the reach of the second towards the first. The turns overlap where
//   that width is larger than the distance between the centres. For a circle this is exact; for a
//   polygon it is the test on one axis of separation, so it never misses an overlap and may warn
//   of polygons that pass corner by corner. Rings two or more turns apart need no test: centres
//   and widths change linearly along the coil, so such rings meet only where the turn between
//   them meets both.
// - The axis: a ring that reaches across the axis leaves its half plane, and there it crosses
//   the rings on either side of it. That is when the outline's reach towards the axis is larger
//   than the helix radius.
//
// The rings are the generator's own body rows; between two rows the tube's centre, height and
// width change linearly, as they do from row to row, so the check samples between the rows too.
#include "coil/OverlapCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "coil/CoilGenerator.h"
#include "coil/Profile.h"

namespace coil {
namespace {

constexpr int kSamplesPerRow = 4;

// How much wider than the distance the tube must be to overlap: less is touching. The generator
// writes each coordinate as a float, and every coordinate lies within 2 of the origin (helix
// radius up to 255/254, tube radius up to 1/2, centre heights within 128/127), where rounding to
// a float moves it by at most 2^-24 and a point by at most sqrt(3) 2^-24. So the written outlines
// of two rings can come nearer or part by up to 2 sqrt(3) 2^-24 = 3.5 2^-24 along any line, and
// the check's own double arithmetic adds some 1e-15. 2^-22, 3.0e-5 of a step, covers both; one
// step of 1/127 is 33,000 times as much, so an overlap of a step is never taken for touching.
constexpr double kTouching = 0x1p-22;

struct TTube {
  TProfile profile;
  std::int32_t points;
  TRowFrames frames;
  std::int32_t N;  // body intervals: the body rows are frames 2 .. N + 2
  double d;
};

// A ring in its half plane: s from the axis outwards, z up.
struct TBodyRing {
  double s;
  double z;
  double w;  // tube radius
};

// The ring at t = 0..1 of the body, between the rows it lies between.
TBodyRing RingAt(const TTube& tube, double t) {
  const double j = t * tube.N;
  const std::int32_t before = std::min(static_cast<std::int32_t>(j), tube.N - 1);
  const double f = j - before;
  const TRowFrame& a = tube.frames[2 + before];
  const TRowFrame& b = tube.frames[3 + before];
  return {(1 - f) * a.rho + f * b.rho, (1 - f) * a.h + f * b.h, (1 - f) * a.w + f * b.w};
}

// How far the ring's outline reaches from its centre in direction (ns, nz) of the half plane.
// The profile's a axis points away from the axis for d = 1 and towards it for d = -1.
double Reach(const TTube& tube, const TBodyRing& ring, double ns, double nz) {
  double reach = 0;
  for (std::int32_t u = 0; u < tube.points; ++u) {
    reach = std::max(reach, tube.d * tube.profile[u].a * ns + tube.profile[u].b * nz);
  }
  return ring.w * reach;
}

TOverlapMeasure BetweenTurns(const TTube& tube, const TBodyRing& first, const TBodyRing& next) {
  const double ds = next.s - first.s, dz = next.z - first.z;
  const double distance = std::hypot(ds, dz);
  if (distance == 0) return {first.w + next.w, 0};  // any tube at all overlaps on one centre
  return {Reach(tube, first, ds / distance, dz / distance) +
              Reach(tube, next, -ds / distance, -dz / distance),
          distance};
}

TOverlapMeasure TowardsAxis(const TTube& tube, const TBodyRing& ring) {
  return {Reach(tube, ring, -1, 0), ring.s};
}

}  // namespace

std::vector<TTurnOverlap> GatherOverlaps(
    TOverlapKind kind, std::int32_t samples, std::int32_t rings, double turns,
    const std::function<bool(std::int32_t, TOverlapMeasure&)>& measure) {
  std::vector<TTurnOverlap> overlaps;
  std::int32_t last = -1;  // the last sample that overlapped
  double deepest = 0;
  for (std::int32_t i = 0; i <= samples; ++i) {
    TOverlapMeasure m{};
    const bool overlapping = measure(i, m) && m.width - m.distance > kTouching;
    if (!overlapping) continue;
    const double turn = static_cast<double>(i) / samples * turns;
    // The mesh's faces are a ring long, so every face that reaches into a clear gap shorter
    // than a ring reaches an overlapping sample too: the stretches on either side are one.
    if (last < 0 || (std::int64_t{i} - last) * rings >= samples) {
      overlaps.push_back({kind, turn, turn, 0, 0});
      deepest = -1;
    }
    last = i;
    overlaps.back().toTurn = turn;
    if (m.width - m.distance > deepest) {
      deepest = m.width - m.distance;
      overlaps.back().width = m.width * 127.0;
      overlaps.back().distance = m.distance * 127.0;
    }
  }
  return overlaps;
}

std::vector<TTurnOverlap> FindTurnOverlaps(const TCoilSettings& settings, std::int32_t sizeCode) {
  const TGridSize grid = GridSizeForCode(sizeCode);
  const std::int32_t N = grid.RowCount - 5;
  const std::int32_t T = settings.TotalCoils;
  if (N <= 0 || T <= 0) return {};

  TTube tube;
  BuildProfile(tube.profile, grid.ProfilePoints, settings.Shape, settings.ShapeRotated,
               settings.ShapeCrystallized);
  tube.points = grid.ProfilePoints;
  RowFrames(settings, sizeCode, tube.frames);
  tube.N = N;
  tube.d = settings.Clockwize;

  // A multiple of T samples, so that a turn later (2 / T of the coil) is a sample too.
  const std::int32_t samples = T * ((kSamplesPerRow * N + T - 1) / T);
  const double turns = T / 2.0;
  const double oneTurn = 2.0 / T;
  std::vector<TTurnOverlap> overlaps = GatherOverlaps(
      TOverlapKind::NeighbouringTurns, samples, N, turns, [&](std::int32_t i, TOverlapMeasure& m) {
        const double t = static_cast<double>(i) / samples;
        if (t + oneTurn > 1.0 + 1e-12) return false;
        m = BetweenTurns(tube, RingAt(tube, t), RingAt(tube, std::min(t + oneTurn, 1.0)));
        return true;
      });
  const std::vector<TTurnOverlap> axis = GatherOverlaps(
      TOverlapKind::Axis, samples, N, turns, [&](std::int32_t i, TOverlapMeasure& m) {
        m = TowardsAxis(tube, RingAt(tube, static_cast<double>(i) / samples));
        return true;
      });
  overlaps.insert(overlaps.end(), axis.begin(), axis.end());
  return overlaps;
}

}  // namespace coil
