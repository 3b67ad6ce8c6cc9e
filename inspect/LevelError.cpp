// A level's error is the larger of two farthest distances, from the tube to the level and from the
// level to the tube, found within one budget of work.
#include "inspect/LevelError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "inspect/FarthestOverParts.h"
#include "inspect/Hausdorff.h"
#include "inspect/LevelMap.h"
#include "inspect/LevelSurface.h"

namespace coil {
namespace {

// Both ways the search settles within a fiftieth: the figures are said to three digits.
constexpr TFarthestTolerance kFromTube{0.02, 1e-9};
constexpr TFarthestTolerance kFromLevel{0.02, 1e-9};
// The points measured at most for the lower bound.
constexpr std::size_t kMostSamples = 256;

bool OnScreen(TLevel level) {
  return level == TLevel::Medium || level == TLevel::Low || level == TLevel::Lowest;
}

// A lower bound on the error: the largest distance from the level of the tube's points at the
// middles of the parameters of the faces and their sides. Each is no farther than from the point
// of the face that the map puts it at, so they are measured farthest first until that can no
// longer beat the best.
double SampledError(const TLevelMap& map, const TParametricSurface& tube, const TPatchTree& level,
                    double ceiling, TWorkBudget& budget) {
  struct TSample {
    double apart;
    TVec p;
  };
  std::vector<TSample> samples;
  const auto sample = [&](std::int32_t piece, const std::array<const TMapped*, 3>& w, double n) {
    TVec x{0, 0, 0};
    std::array<double, 2> at{0, 0};
    for (const TMapped* m : w) {
      if (!m) continue;
      x = x + (1 / n) * m->x;
      at = {at[0] + m->at[0] / n, at[1] + m->at[1] / n};
    }
    const TVec p = tube.Point(piece, at[0], at[1]);
    samples.push_back({std::sqrt(Dot(x - p, x - p)), p});
  };
  for (const TMappedPart& face : map.Faces()) {
    if (face.piece < 0) continue;
    const std::array<TMapped, 3>& c = face.corners;
    sample(face.piece, {&c[0], &c[1], &c[2]}, 3);
    for (std::size_t k = 0; k < 3; ++k) sample(face.piece, {&c[k], &c[(k + 1) % 3], nullptr}, 2);
  }
  budget.Spend(static_cast<std::int64_t>(samples.size()) * kPointWork);
  std::sort(samples.begin(), samples.end(),
            [](const TSample& a, const TSample& b) { return a.apart > b.apart; });
  double best = 0;
  for (std::size_t i = 0; i < std::min(samples.size(), kMostSamples); ++i) {
    if (samples[i].apart <= best || best >= ceiling || budget.Spent()) break;
    const TNearest near = level.Nearest(samples[i].p, level.CoarseWidth(), -1, &budget);
    best = std::max(best, near.distance.low);
  }
  return best;
}

// The viewer's sphere, both ways by the search over the whole of each.
double SphereError(const TCoilSurface& coil, double over, TWorkBudget& budget) {
  const double first =
      FarthestDistance(coil.CoarseTube(), coil.Placeholder(), 0, kFromTube, over, &budget);
  return FarthestDistance(coil.CoarsePlaceholder(), coil.Tube(), first, kFromLevel, over, &budget);
}

// A mesh: the map first (LevelMap.h). Where its faces' parameters cover the tube, the samples
// bound the error from below, and only the parts that the map does not keep within a fiftieth more
// are searched, both ways; elsewhere the search from the tube goes over the whole of it. From the
// level, what the map cannot settle is searched over the fine tube.
double MeshError(const TLevelMesh& mesh, const TCoilSurface& coil, double over, TLevelMap& map,
                 TWorkBudget& budget) {
  const TVec relative = RelativeScale(coil.Scale());
  const TTriangleSurface triangles = LevelTriangles(mesh, relative);
  const TPatchTree level(triangles);
  const TPatchTree& tube = coil.CoarseTube();
  map.Map(mesh, relative, tube, budget);
  double best = map.Covers() ? SampledError(map, tube.Surface(), level, over, budget)
                             : FarthestDistance(tube, level, 0, kFromTube, over, &budget);
  if (best >= over || budget.Spent()) return best;
  const double limit = best * (1 + kFromLevel.relative) + kFromLevel.absolute;
  std::vector<TMappedPart> beyond = PartsBeyond(map, tube.Surface(), limit, budget);
  if (beyond.empty()) return best;
  if (map.Covers()) {
    best = FarthestOverParts(beyond, tube.Surface(), level, best, kFromTube.relative, budget, over);
    if (best >= over) return best;
    std::vector<TMappedPart> unsettled;
    best = FarthestFromParts(beyond, tube, best, kFromLevel.relative, budget, unsettled);
    beyond = std::move(unsettled);
    if (beyond.empty()) return best;
  }
  std::vector<std::array<TVec, 3>> parts;
  parts.reserve(beyond.size());
  for (const TMappedPart& part : beyond) {
    parts.push_back({part.corners[0].x, part.corners[1].x, part.corners[2].x});
  }
  const TTriangleSurface unsettled(std::move(parts));
  return FarthestDistance(TPatchTree(unsettled), coil.Tube(), best, kFromLevel, over, &budget);
}

// The error, and whether it settled within the work: a search that runs out spends all of it.
struct TMeasured {
  double metres;
  bool settled;
};

std::optional<TMeasured> Measure(const TLevelMesh& mesh, const TCoilSurface& coil, double ceiling,
                                 std::int64_t work, TLevelMap& map) {
  if (!mesh.Built()) return std::nullopt;
  TWorkBudget budget{work};
  const double unit = coil.Unit();
  const double over = unit > 0 ? ceiling / unit : std::numeric_limits<double>::infinity();
  const double error =
      mesh.placeholder ? SphereError(coil, over, budget) : MeshError(mesh, coil, over, map, budget);
  return TMeasured{error * unit, !budget.Spent()};
}

TLevelFigures FiguresOf(TLevel level, const TConsumerMeshes& meshes, const TCoilSurface& coil,
                        const TViewDistances& distances, TLevelMap& map) {
  TLevelFigures f;
  f.level = level;
  f.distances = RangeOf(distances, level);
  const std::optional<TMeasured> measured =
      Measure(meshes.At(level), coil, std::numeric_limits<double>::infinity(), kLevelWork, map);
  if (measured) {
    f.errorMetres = measured->metres;
    f.errorSettled = measured->settled;
  }
  if (OnScreen(level) && f.errorMetres && f.distances.Drawn() && f.distances.nearest > 0) {
    f.errorPixels = ScreenPixels(*f.errorMetres, f.distances.nearest);
  }
  return f;
}

}  // namespace

std::optional<double> LevelError(const TLevelMesh& mesh, const TCoilSurface& coil, double ceiling,
                                 std::int64_t work) {
  TLevelMap map;
  const std::optional<TMeasured> measured = Measure(mesh, coil, ceiling, work, map);
  if (!measured) return std::nullopt;
  return measured->metres;
}

TCoilFigures LevelFigures(const TConsumerMeshes& meshes, const TCoilSurface& coil,
                          double volumeDetail) {
  const TViewDistances distances = ViewDistances(coil.Scale(), volumeDetail);
  TCoilFigures figures;
  TLevelMap map;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    figures[i] = FiguresOf(static_cast<TLevel>(i + 1), meshes, coil, distances, map);
  }
  return figures;
}

double WorstScreenError(const TCoilFigures& figures) {
  double worst = 0;
  for (const TLevelFigures& f : figures) {
    if (f.errorPixels) worst = std::max(worst, *f.errorPixels);
  }
  return worst;
}

double WorstScreenError(const TConsumerMeshes& meshes, const TCoilSurface& coil,
                        double volumeDetail) {
  const TViewDistances distances = ViewDistances(coil.Scale(), volumeDetail);
  double worst = 0;
  TLevelMap map;
  for (const TLevel level : {TLevel::Medium, TLevel::Low, TLevel::Lowest}) {
    const TLevelFigures f = FiguresOf(level, meshes, coil, distances, map);
    if (f.errorPixels) worst = std::max(worst, *f.errorPixels);
  }
  return worst;
}

}  // namespace coil
