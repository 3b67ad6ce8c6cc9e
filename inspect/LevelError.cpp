// A level's error is the larger of two searches (Hausdorff.h). From the tube to the level first:
// its distances, to the level's own triangles, are exact at once. Then from the level to the tube,
// looking only for points farther than that, and only where the map through the tube's parameters
// does not show that there are none: a face's corners each have a point of the tube near them, and
// every point of the face lies within the farthest of its corners' distances from those points,
// plus the tube's interpolation bound over their parameters, of the tube's point at the same
// weights of their parameters; a face that this does not settle is cut into four, and so on.
#include "inspect/LevelError.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "inspect/Hausdorff.h"
#include "inspect/LevelSurface.h"

namespace coil {
namespace {

// From the tube the search settles within a tenth, then polishes its best places; from the level,
// where it only looks for more than that, within a fiftieth.
constexpr TFarthestTolerance kFromTube{0.1, 1e-9};
constexpr TFarthestTolerance kFromLevel{0.02, 1e-9};

bool OnScreen(TLevel level) {
  return level == TLevel::Medium || level == TLevel::Low || level == TLevel::Lowest;
}

// A point of a face, and the parameters on the tube that the map puts it at.
struct TMapped {
  TVec x;
  std::array<double, 2> at;
  double apart;  // from the tube's point there
};

// Sub-triangles of a face are halved on each side down to this depth at most.
constexpr std::int32_t kDeepestCut = 8;

// The parts of `level`'s faces that the map through the tube's parameters does not keep within
// `limit` of the tube: a face whose corners' points of the tube lie on different pieces whole, and
// otherwise the sub-triangles, each side halved as often as needed, that the map cannot keep.
std::vector<std::array<TVec, 3>> PartsBeyond(const TLevelMesh& mesh, const TTriangleSurface& level,
                                             const TPatchTree& tube, double limit) {
  const TParametricSurface& surface = tube.Surface();
  struct TCorner {
    std::int32_t piece;
    std::array<double, 2> at;
  };
  std::vector<std::optional<TCorner>> corners(mesh.channels.size());
  const auto cornerOf = [&](std::uint32_t index, TVec p) {
    std::optional<TCorner>& c = corners[index];
    if (!c) {
      const TNearest near = tube.Nearest(p, tube.CoarseWidth());
      c = TCorner{near.piece, NearParameters(p, near)};
    }
    return *c;
  };
  std::vector<std::array<TVec, 3>> beyond;
  std::vector<std::pair<std::array<TMapped, 3>, std::int32_t>> open;
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    const std::array<TVec, 3>& face = level.Triangle(static_cast<std::int32_t>(f));
    std::array<TCorner, 3> c;
    for (std::size_t k = 0; k < 3; ++k) c[k] = cornerOf(mesh.faces[f][k], face[k]);
    if (c[0].piece != c[1].piece || c[0].piece != c[2].piece) {
      beyond.push_back(face);
      continue;
    }
    const std::int32_t piece = c[0].piece;
    const auto mapped = [&](TVec x, std::array<double, 2> at) {
      const TVec q = surface.Point(piece, at[0], at[1]);
      return TMapped{x, at, std::sqrt(Dot(x - q, x - q))};
    };
    open.clear();
    open.push_back(
        {{mapped(face[0], c[0].at), mapped(face[1], c[1].at), mapped(face[2], c[2].at)}, 0});
    while (!open.empty()) {
      const auto [t, depth] = open.back();
      open.pop_back();
      const double apart = std::max({t[0].apart, t[1].apart, t[2].apart});
      const TParamRect rect{std::min({t[0].at[0], t[1].at[0], t[2].at[0]}),
                            std::max({t[0].at[0], t[1].at[0], t[2].at[0]}),
                            std::min({t[0].at[1], t[1].at[1], t[2].at[1]}),
                            std::max({t[0].at[1], t[1].at[1], t[2].at[1]})};
      if (apart + surface.InterpolationBound(piece, rect) <= limit) continue;
      if (apart > limit || depth == kDeepestCut) {
        beyond.push_back({t[0].x, t[1].x, t[2].x});
        continue;
      }
      const auto middle = [&](const TMapped& a, const TMapped& b) {
        return mapped(0.5 * (a.x + b.x), {0.5 * (a.at[0] + b.at[0]), 0.5 * (a.at[1] + b.at[1])});
      };
      const TMapped ab = middle(t[0], t[1]), bc = middle(t[1], t[2]), ca = middle(t[2], t[0]);
      open.push_back({{t[0], ab, ca}, depth + 1});
      open.push_back({{ab, t[1], bc}, depth + 1});
      open.push_back({{ca, bc, t[2]}, depth + 1});
      open.push_back({{ab, bc, ca}, depth + 1});
    }
  }
  return beyond;
}

}  // namespace

std::optional<double> LevelError(const TLevelMesh& mesh, const TCoilSurface& coil, double ceiling) {
  if (!mesh.Built()) return std::nullopt;
  const double unit = coil.Unit();
  const double over = unit > 0 ? ceiling / unit : std::numeric_limits<double>::infinity();
  if (mesh.placeholder) {
    const double first =
        FarthestDistance(coil.CoarseTube(), coil.Placeholder(), 0, kFromTube, over);
    return FarthestDistance(coil.CoarsePlaceholder(), coil.Tube(), first, kFromLevel, over) * unit;
  }
  const TTriangleSurface triangles = LevelTriangles(mesh, RelativeScale(coil.Scale()));
  const double first =
      FarthestDistance(coil.CoarseTube(), TPatchTree(triangles), 0, kFromTube, over);
  if (first >= over) return first * unit;
  const double limit = first * (1 + kFromLevel.relative) + kFromLevel.absolute;
  const TTriangleSurface beyond(PartsBeyond(mesh, triangles, coil.Tube(), limit));
  return FarthestDistance(TPatchTree(beyond), coil.Tube(), first, kFromLevel, over) * unit;
}

namespace {

TLevelFigures FiguresOf(TLevel level, const TConsumerMeshes& meshes, const TCoilSurface& coil,
                        const TViewDistances& distances) {
  TLevelFigures f;
  f.level = level;
  f.distances = RangeOf(distances, level);
  f.errorMetres = LevelError(meshes.At(level), coil);
  if (OnScreen(level) && f.errorMetres && f.distances.Drawn() && f.distances.nearest > 0) {
    f.errorPixels = ScreenPixels(*f.errorMetres, f.distances.nearest);
  }
  return f;
}

}  // namespace

TCoilFigures LevelFigures(const TConsumerMeshes& meshes, const TCoilSurface& coil,
                          double volumeDetail) {
  const TViewDistances distances = ViewDistances(coil.Scale(), volumeDetail);
  TCoilFigures figures;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    figures[i] = FiguresOf(static_cast<TLevel>(i + 1), meshes, coil, distances);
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
  for (const TLevel level : {TLevel::Medium, TLevel::Low, TLevel::Lowest}) {
    const TLevelFigures f = FiguresOf(level, meshes, coil, distances);
    if (f.errorPixels) worst = std::max(worst, *f.errorPixels);
  }
  return worst;
}

}  // namespace coil
