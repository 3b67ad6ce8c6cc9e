#include "inspect/CoilInspection.h"

#include "coil/CoilGenerator.h"
#include "sculptmap/SculptMap.h"

namespace coil {
namespace {

std::optional<THeightMove> Moved(std::int32_t from, std::int32_t to, std::int32_t width) {
  if (from == to) return std::nullopt;
  return THeightMove{from, to, width};
}

// The closed mesh of what the outputs are written from: the grid with its shape's hard edges, a
// viewer's level smooth by the viewer's normals, the physics shape smooth around.
TCoilMesh MeshOf(const TSPCtrlState& record, const TCoilSettings& settings,
                 const TLevelMesh* level) {
  if (!level) return BuildCoilMesh(record, settings);
  if (InfoOf(level->level).physics) return BuildCoilMesh(level->CP(), level->grid, TProfileSides{});
  return BuildCoilMesh(level->CP(), level->grid, level->normals);
}

}  // namespace

const TLevelMesh* TCoilReport::AsLevel() const {
  return as == TLevel::Grid || !levels ? nullptr : &levels->At(as);
}

bool TCoilReport::ShownAsSphere() const {
  // The viewer's highest level is the grid's own points, the map at full detail.
  return levels && levels->At(TLevel::High).placeholder;
}

bool TCoilReport::HasFaults() const {
  return !overlaps.empty() || (fit && fit->Flattens()) || ShownAsSphere();
}

TCoilReport InspectCoil(const TShownCoil& asked, const TSPCtrlState& record,
                        const TInspectionRequest& request) {
  TCoilReport report;
  InspectCoil(asked, record, request, report);
  return report;
}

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
  if (request.map || request.levels || request.as != TLevel::Grid) {
    report.map = SculptMapImage(record.CP, report.grid);
    if (!report.levels) report.levels.emplace();
    BuildConsumerMeshes(*report.map, record.CP, report.grid, *report.levels, request.crossings);
  } else {
    report.map.reset();
    report.levels.reset();
  }
  const TLevelMesh* level = report.AsLevel();
  report.mesh.reset();
  if (request.mesh && (!level || level->Built())) report.mesh = MeshOf(record, report.used, level);
}

}  // namespace coil
