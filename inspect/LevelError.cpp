// A level's error is the larger of two searches (Hausdorff.h). From the tube to the level first:
// its distances, to the level's own triangles, are exact at once. Then from the level to the tube,
// looking only for points farther than that, and only where the map through the tube's parameters
// does not show that there are none (PartsBeyond). All of it within one budget of work.
#include "inspect/LevelError.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "inspect/Hausdorff.h"
#include "inspect/LevelSurface.h"
#include "inspect/PartsBeyond.h"

namespace coil {
namespace {

// Both ways the search settles within a fiftieth, then polishes its best places: the figures are
// said to three digits.
constexpr TFarthestTolerance kFromTube{0.02, 1e-9};
constexpr TFarthestTolerance kFromLevel{0.02, 1e-9};

bool OnScreen(TLevel level) {
  return level == TLevel::Medium || level == TLevel::Low || level == TLevel::Lowest;
}

std::optional<double> Measure(const TLevelMesh& mesh, const TCoilSurface& coil, double ceiling,
                              TLevelFeet& feet) {
  if (!mesh.Built()) return std::nullopt;
  TWorkBudget budget{kLevelWork};
  const double unit = coil.Unit();
  const double over = unit > 0 ? ceiling / unit : std::numeric_limits<double>::infinity();
  if (mesh.placeholder) {
    const double first =
        FarthestDistance(coil.CoarseTube(), coil.Placeholder(), 0, kFromTube, over, &budget);
    return FarthestDistance(coil.CoarsePlaceholder(), coil.Tube(), first, kFromLevel, over,
                            &budget) *
           unit;
  }
  const TTriangleSurface triangles = LevelTriangles(mesh, RelativeScale(coil.Scale()));
  const double first =
      FarthestDistance(coil.CoarseTube(), TPatchTree(triangles), 0, kFromTube, over, &budget);
  if (first >= over || budget.Spent()) return first * unit;
  const double limit = first * (1 + kFromLevel.relative) + kFromLevel.absolute;
  const TTriangleSurface beyond(
      PartsBeyond(mesh, triangles, coil.CoarseTube(), limit, feet, budget));
  if (beyond.Pieces() == 0) return first * unit;
  return FarthestDistance(TPatchTree(beyond), coil.Tube(), first, kFromLevel, over, &budget) * unit;
}

TLevelFigures FiguresOf(TLevel level, const TConsumerMeshes& meshes, const TCoilSurface& coil,
                        const TViewDistances& distances, TLevelFeet& feet) {
  TLevelFigures f;
  f.level = level;
  f.distances = RangeOf(distances, level);
  f.errorMetres = Measure(meshes.At(level), coil, std::numeric_limits<double>::infinity(), feet);
  if (OnScreen(level) && f.errorMetres && f.distances.Drawn() && f.distances.nearest > 0) {
    f.errorPixels = ScreenPixels(*f.errorMetres, f.distances.nearest);
  }
  return f;
}

}  // namespace

std::optional<double> LevelError(const TLevelMesh& mesh, const TCoilSurface& coil, double ceiling) {
  TLevelFeet feet;
  return Measure(mesh, coil, ceiling, feet);
}

TCoilFigures LevelFigures(const TConsumerMeshes& meshes, const TCoilSurface& coil,
                          double volumeDetail) {
  const TViewDistances distances = ViewDistances(coil.Scale(), volumeDetail);
  TCoilFigures figures;
  TLevelFeet feet;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    figures[i] = FiguresOf(static_cast<TLevel>(i + 1), meshes, coil, distances, feet);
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
  TLevelFeet feet;
  for (const TLevel level : {TLevel::Medium, TLevel::Low, TLevel::Lowest}) {
    const TLevelFigures f = FiguresOf(level, meshes, coil, distances, feet);
    if (f.errorPixels) worst = std::max(worst, *f.errorPixels);
  }
  return worst;
}

}  // namespace coil
