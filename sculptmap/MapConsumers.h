// The meshes that the programs which read sculpt maps build from a map: the viewer's at each of
// its levels of detail, and the simulator's physics shape. Each is given as a grid of points in
// the grid's own units and order, so that what draws, writes or measures a grid takes a level
// as it takes the grid.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coil/CoilSettings.h"
#include "sculpt/uSculptedPrim.h"
#include "sculptmap/Image.h"
#include "sculptmap/MeshCrossing.h"

namespace coil {

/// What is shown or written of a coil: its grid, or a consumer's mesh of its map; in the order of
/// kLevels.
enum class TLevel : std::int32_t { Grid, High, Medium, Low, Lowest, Physics };

/// A level and how its consumer builds it. Adding a level: a value of TLevel and a row of kLevels
/// in the same place; the preview's toggles and keys, coilgen's --as and --check follow the table.
struct TLevelInfo {
  TLevel level;
  std::string_view name;           // coilgen's --as NAME
  std::u16string_view title;       // as the preview names it
  std::u16string_view shortTitle;  // where the title has no room
  std::int32_t side;               // the consumer's side of detail L; 0: the grid itself
  bool physics;                    // built by the physics mesher, else by the viewer
  bool areaTested;  // the viewer draws its placeholder when the mesh's area is out of range
};

/// The levels in the order that the preview offers them: the grid, the viewer's from the highest
/// detail (near by) to the lowest (far away), then the physics shape at the default engine's side.
inline constexpr TLevelInfo kLevels[] = {
    {TLevel::Grid, "grid", u"Grid", u"Grid", 0, false, false},
    {TLevel::High, "high", u"High", u"High", 32, false, true},
    {TLevel::Medium, "medium", u"Medium", u"Med", 16, false, true},
    {TLevel::Low, "low", u"Low", u"Low", 8, false, true},
    // The viewer does not test the lowest level's area: old content shows at a distance.
    {TLevel::Lowest, "lowest", u"Lowest", u"Lwst", 6, false, false},
    {TLevel::Physics, "physics", u"Physics", u"Phys", 32, true, false},
};
inline constexpr std::int32_t kLevelCount = static_cast<std::int32_t>(std::size(kLevels));
static_assert(
    [] {
      for (std::int32_t i = 0; i < kLevelCount; ++i) {
        if (kLevels[i].level != static_cast<TLevel>(i)) return false;
      }
      return true;
    }(),
    "kLevels lists the levels in the order of TLevel");

const TLevelInfo& InfoOf(TLevel level);
/// The level of coilgen's name for it, if there is one.
std::optional<TLevel> LevelNamed(std::string_view name);
/// A level but the grid as messages and file headers name it: "medium level", "physics shape".
std::string LevelItem(TLevel level);

/// The viewer's placeholder sphere, in the map's units: its radius about the map's centre.
inline constexpr double kPlaceholderRadius = 0.3;

/// The smallest and the largest surface area, in the map's units, that the viewer shows as they
/// are; beyond either it shows its placeholder sphere.
inline constexpr double kViewerSmallestArea = 0.002;
inline constexpr double kViewerLargestArea = 384.0;
inline bool ViewerShowsPlaceholder(double area) {
  return area < kViewerSmallestArea || area > kViewerLargestArea;
}

/// A consumer's mesh of a map as a grid: point (u, v) is the consumer's vertex of column u and
/// row v, rows counted from the map's bottom (the physics mesher's, read from the top, turned
/// round), at c = (p - 127) / 127 of its pixel's channels p, so that it lies over the grid's coil;
/// the placeholder's points likewise.
struct TLevelMesh {
  TLevel level = TLevel::High;
  TGridSize grid{0, 0};  // columns x rows; 0 x 0 when the consumer's would not fit in 257 x 257
  struct TPoints {
    TControlPoints CP;  // [u][v]
  };
  std::unique_ptr<TPoints> points = std::make_unique<TPoints>();
  std::vector<TIntPoint> channels;    // the pixel that each point read, index u * RowCount + v
  std::vector<std::int32_t> mapRows;  // the map's row, from the bottom, that each row read
  std::vector<TIndexTriangle> faces;  // the consumer's triangles, front along dP/du x dP/dv
  /// The viewer's smooth normals, unit length, index u * RowCount + v; none for the physics shape.
  std::vector<std::array<float, 3>> normals;
  double area = 0;           // viewer: of the mesh that the map gives, in the map's units
  bool placeholder = false;  // the viewer draws its sphere instead of the map's mesh
  bool crosses = false;      // the map's mesh passes through itself (not looked at for a sphere)
  double volumeShare = 0;    // of the grid's, both cut into CellTriangles; NaN for a grid of none

  const TControlPoints& CP() const { return points->CP; }
  bool Built() const { return grid.ProfilePoints > 0; }
  std::int32_t Vertices() const { return grid.ProfilePoints * grid.RowCount; }
};

/// The consumers' meshes of one map, one for each level but the grid (which At does not take).
struct TConsumerMeshes {
  std::array<TLevelMesh, kLevelCount - 1> levels;

  TLevelMesh& At(TLevel level) { return levels[static_cast<std::size_t>(level) - 1]; }
  const TLevelMesh& At(TLevel level) const { return levels[static_cast<std::size_t>(level) - 1]; }
};

/// Builds into `meshes`, whose buffers it keeps, each consumer's mesh of `map` (rows top-down, as
/// SculptMapImage makes it), the volume shares of the grid of points 0 .. ProfilePoints - 1 of
/// rows 0 .. RowCount - 1 of `CP`, of which it is the map. Whether each crosses itself is looked
/// for unless `crossings` is false (then `crosses` stays false): that takes the most time, up to
/// milliseconds a level.
void BuildConsumerMeshes(const TImage& map, const TControlPoints& CP, const TGridSize& grid,
                         TConsumerMeshes& meshes, bool crossings = true);

/// Whether the map's mesh of a built level passes through itself, as TLevelMesh::crosses says.
bool Crosses(const std::vector<TIntPoint>& channels, const std::vector<TIndexTriangle>& faces);

/// The surface area that the viewer tests, in the map's units: over the cells of a grid of points
/// whose channels are `channels` (index u * RowCount + v), decoded to p / 255 - 0.5, the two
/// triangles on either side of the diagonal from (u + 1, v) to (u, v + 1).
double ViewerArea(const std::vector<TIntPoint>& channels, const TGridSize& grid);

}  // namespace coil
