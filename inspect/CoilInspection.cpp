/*
 * Fills a report on a coil from its settings, its control points and a request that names the
 * parts wanted. Clamped settings and grid size come first because later steps read them back from
 * the report. The map image follows, then the level meshes built with it, then figures and advice
 * drawn from those levels, and last the one mesh to show. Warnings and faults are worked out from
 * the filled report when asked for, so a part left out of the request raises none.
 */
#include "inspect/CoilInspection.h"

#include <memory>

#include "coil/CoilGenerator.h"
#include "coil/Profile.h"
#include "sculptmap/SculptMap.h"

namespace coil {
namespace {

// Empty when clamping left the height alone: 30 to 24 at width 8 gives {30, 24, 8}, while 24 to 24
// gives nothing.
std::optional<THeightMove> Moved(std::int32_t from, std::int32_t to, std::int32_t width) {
  if (from == to) return std::nullopt;
  return THeightMove{from, to, width};
}

// The closed mesh of the grid of points 0 .. ProfilePoints - 1 of rows 0 .. RowCount - 1 of CP
// as its map holds them: each coordinate where its channel stands for it.
TCoilMesh MeshOfMapPoints(const TControlPoints& CP, const TGridSize& grid,
                          const TCoilSettings& settings) {
  const auto points = std::make_unique<TSPCtrlState>();
  for (std::int32_t u = 0; u < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < grid.RowCount; ++v) {
      for (int c = 0; c < 3; ++c) {
        // The trip to a channel and back gives the coordinate the map can hold, not the exact one
        // in CP.
        points->CP[u][v][c] = CoordinateOfChannel(ChannelFromCoordinate(CP[u][v][c]));
      }
    }
  }
  return BuildCoilMesh(points->CP, grid, ProfileSides(grid.ProfilePoints, settings.Shape));
}

// The closed mesh of what the outputs are written from: the grid with its shape's hard edges (of
// its map's points, `ofMap`), a viewer's level smooth by the viewer's normals, the physics shape
// smooth around.
TCoilMesh MeshOf(const TSPCtrlState& record, const TGridSize& grid, const TCoilSettings& settings,
                 const TLevelMesh* level, bool ofMap) {
  // `ofMap` counts only when no level is chosen; past the next line `level` is known not to be
  // null.
  if (!level && ofMap) return MeshOfMapPoints(record.CP, grid, settings);
  if (!level) return BuildCoilMesh(record, settings);
  if (InfoOf(level->level).physics) return BuildCoilMesh(level->CP(), level->grid, TProfileSides{});
  return BuildCoilMesh(level->CP(), level->grid, level->normals);
}

}  // namespace

// The pointer leads into this report's own `levels`, so it must not be kept across a refill.
const TLevelMesh* TCoilReport::AsLevel() const {
  return as == TLevel::Grid || !levels ? nullptr : &levels->At(as);
}

bool TCoilReport::ShownAsSphere() const {
  // The viewer's highest level is the grid's own points, the map at full detail.
  return levels && levels->At(TLevel::High).placeholder;
}

std::vector<TReportWarning> TCoilReport::Warnings() const {
  std::vector<TReportWarning> warnings;
  const auto warn = [&warnings](bool when, TReportWarning warning) {
    if (when) warnings.push_back(warning);
  };
  const TLevelMesh* level = AsLevel();
  warn(mesh && !overlaps.empty(), TReportWarning::MeshMeetsItself);
  warn(fit && fit->Flattens(), TReportWarning::MapFlattens);
  warn(fit && ShownAsSphere(), TReportWarning::MapIsSphere);
  warn(level && level->placeholder, TReportWarning::LevelIsSphere);
  warn(mesh && level && level->crosses, TReportWarning::LevelMeetsItself);
  warn(mesh && EnclosesNothing(*mesh), TReportWarning::MeshEmpty);
  return warnings;
}

// Overlaps count here even without a mesh, whereas Warnings() mentions them only when there is
// one.
bool TCoilReport::HasFaults() const {
  return !overlaps.empty() || (fit && fit->Flattens()) || ShownAsSphere();
}

TCoilReport InspectCoil(const TShownCoil& asked, const TSPCtrlState& record,
                        const TInspectionRequest& request) {
  TCoilReport report;
  InspectCoil(asked, record, request, report);
  return report;
}

// Each optional part is reset or overwritten, so a report can be reused without results of an
// earlier request showing through.
void InspectCoil(const TShownCoil& asked, const TSPCtrlState& record,
                 const TInspectionRequest& request, TCoilReport& report) {
  report.asked = asked;
  report.used = asked.settings;
  ClampHeights(report.used);
  report.grid = GridSizeForCode(asked.sizeCode);
  const TCoilSettings& given = asked.settings;
  report.topMoved = Moved(given.ZPosTop, report.used.ZPosTop, report.used.WidthTop);
  report.bottomMoved = Moved(given.ZPosBottom, report.used.ZPosBottom, report.used.WidthBottom);
  report.as = request.as;

  report.overlaps.clear();
  if (request.overlaps) report.overlaps = FindTurnOverlaps(report.used, asked.sizeCode);
  report.fit.reset();
  if (request.map) report.fit = SculptMapFit(record.CP, report.grid);
  // Figures or a chosen level need the level meshes, and those need the map image, so any of these
  // requests produces both.
  if (request.map || request.levels || request.figures || request.as != TLevel::Grid) {
    report.map = SculptMapImage(record.CP, report.grid);
    // An existing levels object is kept and built into again.
    if (!report.levels) report.levels.emplace();
    BuildConsumerMeshes(*report.map, record.CP, report.grid, *report.levels, request.crossings);
  } else {
    report.map.reset();
    report.levels.reset();
  }
  report.figures.reset();
  report.advice.reset();
  if (request.figures && report.levels) {
    const TCoilSurface surface(report.used, request.prim);
    report.figures = LevelFigures(*report.levels, surface, request.volumeDetail);
    // Advice starts from the figures, so requesting it without them yields nothing.
    if (request.advice) {
      report.advice =
          AdviseGridSize(surface, asked.sizeCode, *report.figures, request.volumeDetail);
    }
  }
  const TLevelMesh* level = report.AsLevel();
  report.mesh.reset();
  // A chosen level that was not built leaves the mesh empty, which also silences the warnings that
  // depend on a mesh.
  if (request.mesh && (!level || level->Built())) {
    report.mesh = MeshOf(record, report.grid, report.used, level, request.meshOfMap);
  }
}

}  // namespace coil
